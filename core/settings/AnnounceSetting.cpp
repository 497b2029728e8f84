/*
 * Reads and writes ANNOUNCE of [SYSTEM] in the style file as an on/off switch.
 */
#include "settings/AnnounceSetting.h"

#include "settings/ProfileAccess.h"
#include "settings/ValueSyntax.h"

namespace AnnounceSetting {

Reading Parse(std::string_view value) {
    Reading r;
    r.value = std::string(value);
    // An unrecognised value reads as off, and recognised is false, so callers can tell it from an
    // explicit off.
    const std::optional<bool> on = ValueSyntax::ParseSwitch(value);
    r.on = on.value_or(false);
    r.recognised = on.has_value();
    return r;
}

Reading Read(const std::filesystem::path& styleFile) {
    return Parse(ProfileAccess::ReadProfileValue(styleFile, "SYSTEM", "ANNOUNCE"));
}

Result<> Write(const std::filesystem::path& styleFile, bool on) {
    return ProfileAccess::WriteProfileValue(styleFile, "SYSTEM", "ANNOUNCE", on ? "ON" : "OFF");
}

} // namespace AnnounceSetting
