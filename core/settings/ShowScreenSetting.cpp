/*
 * Reads and writes SCREEN of [SYSTEM] through ProfileAccess, so a write changes only that key and
 * a missing file reads as empty.
 */
#include "settings/ShowScreenSetting.h"

#include "settings/ProfileAccess.h"

namespace ShowScreenSetting {

std::string Read(const std::filesystem::path& styleFile) {
    return ProfileAccess::ReadProfileValue(styleFile, "SYSTEM", kKey);
}

Result<> Write(const std::filesystem::path& styleFile, const std::string& value) {
    return ProfileAccess::WriteProfileValue(styleFile, "SYSTEM", kKey, value);
}

} // namespace ShowScreenSetting
