#pragma once

#include "base/Result.h"
#include "settings/SwitchSetting.h"

#include <filesystem>
#include <string_view>

// Whether the show speaks on its own: ANNOUNCE of [SYSTEM] in zanvor.ini. On,
// draws started by keys announce the prize as voice-started draws do, and the
// stop reads the winners' names after "获奖人员名单如下：". The style template
// does not write the key, so a new show speaks only when told by voice.
namespace AnnounceSetting {

using Reading = SwitchSetting::Reading;

// ON / YES / TRUE / 1 in any case is on; OFF / NO / FALSE / 0 and empty are
// off; anything else is off and not recognised.
inline Reading Parse(std::string_view value) {
    return SwitchSetting::Parse(value);
}

// ANNOUNCE of [SYSTEM] of the style file.
inline Reading Read(const std::filesystem::path& styleFile) {
    return SwitchSetting::Read(styleFile, SwitchSetting::kAnnounce);
}

// Writes ANNOUNCE (ON or OFF), keeping every other line of the file.
inline Result<> Write(const std::filesystem::path& styleFile, bool on) {
    return SwitchSetting::Write(styleFile, SwitchSetting::kAnnounce, on);
}

} // namespace AnnounceSetting
