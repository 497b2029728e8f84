/*
 * Parses, reads and writes the on/off keys of [SYSTEM]. Parse keeps the raw text, reads an unknown
 * value as off and marks it as not recognised. Write always stores ON or OFF.
 */
#include "settings/SwitchSetting.h"

#include "settings/ProfileAccess.h"
#include "settings/ValueSyntax.h"

namespace SwitchSetting {

Reading Parse(std::string_view value) {
    Reading r;
    r.value = std::string(value);
    const std::optional<bool> on = ValueSyntax::ParseSwitch(value);
    r.on = on.value_or(false);
    r.recognised = on.has_value();
    return r;
}

Reading Read(const std::filesystem::path& styleFile, const char* key) {
    return Parse(ProfileAccess::ReadProfileValue(styleFile, "SYSTEM", key));
}

Result<> Write(const std::filesystem::path& styleFile, const char* key, bool on) {
    return ProfileAccess::WriteProfileValue(styleFile, "SYSTEM", key, on ? "ON" : "OFF");
}

} // namespace SwitchSetting
