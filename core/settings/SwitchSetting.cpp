#include "settings/SwitchSetting.h"

#include "settings/ProfileAccess.h"

#include <algorithm>
#include <cctype>

namespace SwitchSetting {

Reading Parse(std::string_view value) {
    Reading r;
    r.value = std::string(value);
    std::string upper = r.value;
    upper.erase(std::remove_if(upper.begin(), upper.end(),
                               [](unsigned char c) { return std::isspace(c) != 0; }),
                upper.end());
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    r.on = upper == "ON" || upper == "YES" || upper == "TRUE" || upper == "1";
    r.recognised = r.on || upper.empty() || upper == "OFF" || upper == "NO" || upper == "FALSE" ||
                   upper == "0";
    return r;
}

Reading Read(const std::filesystem::path& styleFile, const char* key) {
    return Parse(ProfileAccess::ReadProfileValue(styleFile, "SYSTEM", key));
}

Result<> Write(const std::filesystem::path& styleFile, const char* key, bool on) {
    return ProfileAccess::WriteProfileValue(styleFile, "SYSTEM", key, on ? "ON" : "OFF");
}

} // namespace SwitchSetting
