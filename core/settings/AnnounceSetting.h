#pragma once

#include "base/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

// Whether the show speaks on its own: ANNOUNCE of [SYSTEM] in zanvor.ini. On,
// draws started by keys announce the prize as voice-started draws do, and the
// stop reads the winners' names after "获奖人员名单如下：". The style template
// does not write the key, so a new show speaks only when told by voice.
namespace AnnounceSetting {

struct Reading {
    bool on = false;
    bool recognised = true; // false: an unknown value, read as off
    std::string value;      // as written (GBK)
};

// ON / YES / TRUE / 1 in any case is on; OFF / NO / FALSE / 0 and empty are
// off; anything else is off and not recognised.
Reading Parse(std::string_view value);

// ANNOUNCE of [SYSTEM] of the style file.
Reading Read(const std::filesystem::path& styleFile);

// Writes ANNOUNCE (ON or OFF), keeping every other line of the file.
Result<> Write(const std::filesystem::path& styleFile, bool on);

} // namespace AnnounceSetting
