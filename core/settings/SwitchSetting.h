#pragma once

#include "base/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

// A setting of [SYSTEM] in zanvor.ini that is on or off (ANNOUNCE, CLICKER,
// FILLSCREEN).
// The style template writes none of them, so each is off in a new show.
namespace SwitchSetting {

// Whether the show speaks on its own.
inline constexpr char kAnnounce[] = "ANNOUNCE";
// Whether a presentation clicker's keys draw while the show has the focus.
inline constexpr char kClicker[] = "CLICKER";
// Whether the show fills its screen: on, the scene laid out for 1024 x 768
// (every position of zanvor.ini keeps its meaning) is scaled uniformly to the
// screen, whatever its size and shape; off, the window keeps the layout the
// show has always had, so old files look as before.
inline constexpr char kFillScreen[] = "FILLSCREEN";

struct Reading {
    bool on = false;
    bool recognised = true; // false: an unknown value, read as off
    std::string value;      // as written (GBK)
};

// ON / YES / TRUE / 1 in any case is on; OFF / NO / FALSE / 0 and empty are
// off; anything else is off and not recognised, so that start-up can say so
// instead of guessing.
Reading Parse(std::string_view value);

// The key of [SYSTEM] of the style file.
Reading Read(const std::filesystem::path& styleFile, const char* key);

// Writes the key (ON or OFF), keeping every other line of the file.
Result<> Write(const std::filesystem::path& styleFile, const char* key, bool on);

} // namespace SwitchSetting
