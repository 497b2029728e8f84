#pragma once

#include "base/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

// Whether the show fills its screen: FILLSCREEN of [SYSTEM] in zanvor.ini. On,
// the scene laid out for 1024 x 768 (every position of zanvor.ini keeps its
// meaning) is scaled uniformly to the screen, whatever its size and shape.
// Off, and when the key is missing (the style template does not write it), the
// window keeps the layout the show has always had, so old files look as before.
namespace FillScreenSetting {

struct Reading {
    bool on = false;
    bool recognised = true; // false: an unknown value, read as off
    std::string value;      // as written (GBK)
};

// 1 / ON / YES / TRUE in any case is on; 0 / OFF / NO / FALSE and empty are
// off; anything else is off and not recognised.
Reading Parse(std::string_view value);

// FILLSCREEN of [SYSTEM] of the style file.
Reading Read(const std::filesystem::path& styleFile);

// Writes FILLSCREEN (1 or 0), keeping every other line of the file.
Result<> Write(const std::filesystem::path& styleFile, bool on);

} // namespace FillScreenSetting
