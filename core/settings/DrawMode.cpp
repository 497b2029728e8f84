/*
 * Reads and writes DRAWMODE of [SYSTEM] in the style file through ProfileAccess: Read hands the
 * raw value to Parse, which keeps it as written and matches it without regard to case, and Write
 * stores only the word CLASSIC or FAIR.
 */
#include "settings/DrawMode.h"

#include "settings/ProfileAccess.h"

#include <algorithm>
#include <cctype>

namespace DrawModeSetting {

Reading Parse(std::string_view value) {
    Reading r;
    r.value = std::string(value);
    std::string upper = r.value;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper == "CLASSIC") {
        r.mode = DrawMode::Classic;
    } else {
        r.mode = DrawMode::Fair;
        // Empty and FAIR are recognised. Any other value, say "RANDOM", still draws fair but
        // leaves recognised false, so start-up can name it.
        r.recognised = upper.empty() || upper == "FAIR";
    }
    return r;
}

Reading Read(const std::filesystem::path& styleFile) {
    return Parse(ProfileAccess::ReadProfileValue(styleFile, "SYSTEM", "DRAWMODE"));
}

Result<> Write(const std::filesystem::path& styleFile, DrawMode mode) {
    return ProfileAccess::WriteProfileValue(styleFile, "SYSTEM", "DRAWMODE",
                                            mode == DrawMode::Classic ? "CLASSIC" : "FAIR");
}

} // namespace DrawModeSetting
