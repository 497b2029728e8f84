#pragma once

#include "base/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

// How the draw order is shuffled: DRAWMODE of [SYSTEM] in zanvor.ini. The
// style template does not write the key, so a new show draws fair.
enum class DrawMode {
    Fair,    // missing or empty (or FAIR): unbiased and unpredictable
    Classic, // CLASSIC: the old unseeded 15-bit shuffle, to replay an old show
};

namespace DrawModeSetting {

struct Reading {
    DrawMode mode = DrawMode::Fair;
    bool recognised = true; // false: an unknown value, read as the fair draw
    std::string value;      // as written (GBK)
};

// CLASSIC or FAIR in any case; empty is fair; anything else is fair and not
// recognised, so that start-up can say so instead of guessing.
Reading Parse(std::string_view value);

// DRAWMODE of [SYSTEM] of the style file.
Reading Read(const std::filesystem::path& styleFile);

// Writes DRAWMODE (FAIR or CLASSIC), keeping every other line of the file.
Result<> Write(const std::filesystem::path& styleFile, DrawMode mode);

} // namespace DrawModeSetting
