#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The number and colour syntax of the settings files.
namespace ValueSyntax {

// atoi: leading white space, an optional sign, digits up to the first other
// character; no digits gives 0. A number beyond the 32-bit range saturates
// instead of overflowing.
int ParseInt(std::string_view text);

// A whole number as the program writes it or a person would type it: blanks
// around it, an optional sign, digits, and nothing else. "5x", "ten" and an
// empty text are not, though ParseInt reads them (as 5, 0 and 0).
bool IsWholeNumber(std::string_view text);

// A switch of [SYSTEM] (ANNOUNCE, FILLSCREEN): ON, YES, TRUE or 1 in any case,
// blanks ignored, is on; OFF, NO, FALSE, 0 and an empty value are off;
// anything else is nothing, so that the caller can say it was not understood.
std::optional<bool> ParseSwitch(std::string_view text);

// "%d"
std::string FormatInt(long long value);

// A colour 0x00BBGGRR from "r,g,b": each comma-separated field read with
// ParseInt and cut to its low 8 bits; a missing field counts as 0.
std::uint32_t ParseColor(std::string_view text);

// "%d,%d,%d" of red, green and blue.
std::string FormatColor(std::uint32_t color);

constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r & 0xFF) | static_cast<std::uint32_t>(g & 0xFF) << 8 |
           static_cast<std::uint32_t>(b & 0xFF) << 16;
}
constexpr int Red(std::uint32_t c) { return static_cast<int>(c & 0xFF); }
constexpr int Green(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int Blue(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }

// Saturating conversion of a wide intermediate result to int.
int ClampToInt(long long value);

} // namespace ValueSyntax
