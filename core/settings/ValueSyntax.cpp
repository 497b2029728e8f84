/*
 * Parses and formats the numbers, switches and colours of the settings files. ParseInt follows
 * atoi but saturates instead of overflowing, and IsWholeNumber is the stricter check for the same
 * shape. ParseColor and FormatColor convert between "r,g,b" and a packed colour through ParseInt,
 * FormatInt and the header's Rgb accessors.
 */
#include "settings/ValueSyntax.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace ValueSyntax {

int ParseInt(std::string_view text) {
    std::size_t i = 0;
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < text.size() && space(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 rather than INT_MAX lets "-2147483648" come out as exactly
        // INT_MIN, while ClampToInt cuts the positive case back down: "99999999999" gives
        // 2147483647.
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1; // keep saturating, never overflow
        }
    }
    return ClampToInt(negative ? -value : value);
}

std::optional<bool> ParseSwitch(std::string_view text) {
    std::string upper(text);
    // All white space is dropped, including inside the value, so " o n " reads as on.
    upper.erase(std::remove_if(upper.begin(), upper.end(),
                               [](unsigned char c) { return std::isspace(c) != 0; }),
                upper.end());
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper == "ON" || upper == "YES" || upper == "TRUE" || upper == "1") {
        return true;
    }
    if (upper.empty() || upper == "OFF" || upper == "NO" || upper == "FALSE" || upper == "0") {
        return false;
    }
    return std::nullopt;
}

bool IsWholeNumber(std::string_view text) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && space(text[begin])) {
        ++begin;
    }
    while (end > begin && space(text[end - 1])) {
        --end;
    }
    // A sign on its own is not a number: "+" leaves begin equal to end, and the check below then
    // fails.
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        ++begin;
    }
    if (begin == end) {
        return false;
    }
    for (std::size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

std::string FormatInt(long long value) { return std::to_string(value); }

std::uint32_t ParseColor(std::string_view text) {
    int fields[3] = {0, 0, 0};
    for (int f = 0; f < 3; ++f) {
        const std::size_t comma = text.find(',');
        // The substring stops at the next comma, or takes the rest of the text when there is none.
        // A fourth field is never read, so "1,2,3,4" gives 1, 2 and 3. Rgb keeps only the low 8
        // bits, so "256,-1,0" gives red 0 and green 255.
        fields[f] = ParseInt(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    return Rgb(fields[0], fields[1], fields[2]);
}

std::string FormatColor(std::uint32_t color) {
    return FormatInt(Red(color)) + "," + FormatInt(Green(color)) + "," + FormatInt(Blue(color));
}

int ClampToInt(long long value) {
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace ValueSyntax
