#include "draw/RecordLine.h"

#include "base/Gbk.h"
#include "draw/DrawTexts.h"

namespace RecordLine {

namespace {

// Offsets where `pattern` starts on a character boundary of the GBK text, so
// the trail byte of one character and the lead byte of the next never match.
std::vector<std::size_t> findAll(const std::string& text, const std::string& pattern) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, pattern.size(), pattern) == 0) {
            found.push_back(i);
        }
        i += Gbk::isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    return found;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "<n>: YYYY-mm-dd HH:MM:SS " at the start of a run log line; its length, or 0.
std::size_t runLogPrefix(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && isDigit(line[i])) {
        ++i;
    }
    if (i == 0) {
        return 0;
    }
    static const char shape[] = ": dddd-dd-dd dd:dd:dd ";
    for (const char* s = shape; *s; ++s, ++i) {
        if (i >= line.size() || (*s == 'd' ? !isDigit(line[i]) : line[i] != *s)) {
            return 0;
        }
    }
    return i;
}

// Every "第<n><suffix>" of a line (a prize name may itself hold 第 and
// digits): where 第 stands, the number, and where the entry after it starts.
struct PlaceMatch {
    std::size_t at = 0;
    long long place = 0;
    std::size_t entryStart = 0;
};

std::vector<PlaceMatch> placesFollowedBy(const std::string& line, const std::string& suffix) {
    static const std::string place = Gbk::fromUtf8("第");
    std::vector<PlaceMatch> matches;
    for (std::size_t at : findAll(line, place)) {
        const std::size_t digits = at + place.size();
        std::size_t end = digits;
        while (end < line.size() && isDigit(line[end]) && end - digits < 18) {
            ++end;
        }
        if (end == digits || line.compare(end, suffix.size(), suffix) != 0) {
            continue;
        }
        matches.push_back({at, std::stoll(line.substr(digits, end - digits)), end + suffix.size()});
    }
    return matches;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// "<prize>第<n>个是:<entry>" (a main draw), "补抽<prize>第<n>个是:<entry>" (a
// place drawn again), "加抽<prize>第<n>个是:<entry>" or "<prize>一名是:<entry>"
// (extra draws).
std::vector<Reading> winnerReadings(const std::string& text) {
    static const std::string is = Gbk::fromUtf8("个是:");
    static const std::string onlyOne = Gbk::fromUtf8("一名是:");
    static const std::string extra = Gbk::fromUtf8("加抽");
    static const std::string redraw = Gbk::fromUtf8("补抽");
    std::vector<Reading> readings;
    std::vector<Reading> prizesNamedSo; // a prize whose own name starts with 加抽 or 补抽
    for (const PlaceMatch& match : placesFollowedBy(text, is)) {
        Reading r;
        r.prize = text.substr(0, match.at);
        r.place = match.place;
        r.entry = text.substr(match.entryStart);
        if (startsWith(r.prize, redraw) || startsWith(r.prize, extra)) {
            prizesNamedSo.push_back(r);
        }
        if (startsWith(r.prize, redraw)) {
            r.kind = Kind::Redrawn;
            r.prize.erase(0, redraw.size());
        } else if (startsWith(r.prize, extra)) {
            r.kind = Kind::Extra;
            r.prize.erase(0, extra.size());
            if (r.prize.empty()) {
                r.prize = DrawTexts::ExtraPrize();
            }
        }
        readings.push_back(std::move(r));
    }
    for (std::size_t at : findAll(text, onlyOne)) {
        readings.push_back({Kind::Extra, text.substr(0, at), text.substr(at + onlyOne.size()), 0});
    }
    readings.insert(readings.end(), prizesNamedSo.begin(), prizesNamedSo.end());
    return readings;
}

std::vector<Reading> absenceReadings(const std::string& text) {
    static const std::string absent = Gbk::fromUtf8("名缺席:");
    std::vector<Reading> readings;
    for (const PlaceMatch& match : placesFollowedBy(text, absent)) {
        readings.push_back(
            {Kind::Absent, text.substr(0, match.at), text.substr(match.entryStart), match.place});
    }
    return readings;
}

} // namespace

std::vector<Reading> WinnerRecord(const std::string& line) {
    std::vector<Reading> readings;
    if (line.empty() || line[0] != '(') {
        return readings;
    }
    for (std::size_t close : findAll(line, ")")) {
        readings.push_back({Kind::Won, line.substr(1, close - 1), line.substr(close + 1), 0});
    }
    return readings;
}

std::optional<RunLogLine> RunLog(const std::string& line) {
    const std::size_t prefix = runLogPrefix(line);
    if (prefix == 0) {
        return std::nullopt;
    }
    // The time stands between "<n>: " and the blank that ends the prefix.
    constexpr std::size_t kTimeLength = 19;
    RunLogLine parsed;
    parsed.time = line.substr(prefix - 1 - kTimeLength, kTimeLength);
    const std::string text = line.substr(prefix);
    parsed.readings = winnerReadings(text);
    if (parsed.readings.empty()) {
        parsed.readings = absenceReadings(text);
    }
    if (parsed.readings.empty()) {
        return std::nullopt;
    }
    return parsed;
}

} // namespace RecordLine
