/*
 * Reads and writes FILLSCREEN of [SYSTEM] in the style file; Parse keeps the value as written and
 * leaves its syntax to ValueSyntax::ParseSwitch.
 */
#include "settings/FillScreenSetting.h"

#include "settings/ProfileAccess.h"
#include "settings/ValueSyntax.h"

namespace FillScreenSetting {

Reading Parse(std::string_view value) {
    Reading r;
    r.value = std::string(value);
    const std::optional<bool> on = ValueSyntax::ParseSwitch(value);
    // A value ParseSwitch rejects reads as off, and recognised tells it apart from a real off.
    r.on = on.value_or(false);
    r.recognised = on.has_value();
    return r;
}

Reading Read(const std::filesystem::path& styleFile) {
    return Parse(ProfileAccess::ReadProfileValue(styleFile, "SYSTEM", "FILLSCREEN"));
}

Result<> Write(const std::filesystem::path& styleFile, bool on) {
    return ProfileAccess::WriteProfileValue(styleFile, "SYSTEM", "FILLSCREEN", on ? "1" : "0");
}

} // namespace FillScreenSetting
