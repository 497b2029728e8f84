#pragma once

#include "base/Result.h"

#include <filesystem>
#include <string>

// Which screen the show goes on when the computer has more than one: SCREEN
// of [SYSTEM] in zanvor.ini. Empty or missing (the template writes no such
// key) keeps the show where it has always gone, on the primary screen. The
// settings sheet writes the name the system gives the screen ("HDMI-1",
// "\\.\DISPLAY2"); a number N written by hand is the Nth screen from the left.
namespace ShowScreenSetting {

inline constexpr char kKey[] = "SCREEN";

// SCREEN of [SYSTEM] of the style file, as written (blanks around it dropped).
std::string Read(const std::filesystem::path& styleFile);

// Writes SCREEN, keeping every other line of the file; empty means the primary screen.
Result<> Write(const std::filesystem::path& styleFile, const std::string& value);

} // namespace ShowScreenSetting
