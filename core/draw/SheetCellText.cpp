/*
 * Turns stored workbook numbers into the text a cell would show. Date converts serials to civil
 * dates through civilFromDays and falls back to Number outside 0 … 9999-12-31. IsDateFormat tells
 * a reader when to call Date instead of Number.
 */
#include "draw/SheetCellText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace SheetCellText {

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(long long days, int& year, int& month, int& day) {
    // Shifting the epoch to 0000-03-01 puts each leap day at the end of its year; 146097 is the
    // day count of a 400-year Gregorian cycle.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

} // namespace

std::string Number(double value) {
    char text[64];
    if (!std::isfinite(value)) {
        return "#NUM!";
    }
    // Fractions and magnitudes of 1e21 or more keep %.15g: 3.5 gives "3.5", and 1e21 gives
    // "1e+21".
    if (value != std::floor(value) || std::fabs(value) >= 1e21) {
        std::snprintf(text, sizeof text, "%.15g", value);
        return text;
    }
    if (std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    // 15 significant digits, then zeros up to the units.
    std::snprintf(text, sizeof text, "%.14e", value);
    const std::string scientific(text);
    const std::size_t e = scientific.find('e');
    const int exponent = std::stoi(scientific.substr(e + 1));
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (scientific[i] >= '0' && scientific[i] <= '9') {
            digits.push_back(scientific[i]);
        }
    }
    // For 110101199001011234, "%.14e" gives 1.10101199001011e+17. Its 15 digits are padded to
    // exponent + 1 = 18 places, giving 110101199001011000. The sign was dropped with the
    // non-digits and is put back below.
    digits.resize(static_cast<std::size_t>(exponent) + 1, '0');
    return (value < 0 ? "-" : "") + digits;
}

std::optional<double> ParseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    // std::from_chars accepts a leading minus but not a plus, so one plus is skipped here; any
    // trailing character makes the text no number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string Date(double serial, bool date1904) {
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465.0) { // past 9999-12-31
        return Number(serial);
    }
    // Rounding to whole seconds first lets a serial just under midnight carry into the next day.
    // 43831.5 gives day 43831 and 43200 seconds, 12:00:00, and 43831 − 25569 = 18262 days after
    // 1970-01-01 is 2020-01-01.
    long long seconds = std::llround(serial * 86400.0);
    long long days = seconds / 86400;
    seconds %= 86400;
    char text[32];
    char time[16];
    std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    if (days == 0 && !date1904) {
        return time;
    }
    if (date1904) {
        days += 1462; // 1904-01-01 is serial 1462 of the 1900 system
    } else if (days < 60) {
        days += 1; // the 1900 system counts a 29 February 1900 that never was
    }
    int year = 0;
    int month = 0;
    int day = 0;
    civilFromDays(days - 25569, year, month, day); // serial 25569 is 1970-01-01
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return seconds == 0 ? std::string(text) : std::string(text) + " " + time;
}

bool IsDateFormat(int formatId, std::string_view code) {
    if ((formatId >= 14 && formatId <= 22) || (formatId >= 27 && formatId <= 36) ||
        (formatId >= 45 && formatId <= 47) || (formatId >= 50 && formatId <= 58)) {
        return true;
    }
    bool quoted = false;
    bool bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i; // an escaped or padding character
        } else if (c == '[') {
            bracket = true;
        } else if (c == ']') {
            bracket = false;
        } else if (!bracket && std::string_view("yYmMdDhHsS").find(c) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace SheetCellText
