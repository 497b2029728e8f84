#pragma once

#include <optional>
#include <string>
#include <vector>

// Reads back the lines the draw records (DrawTexts): a winners-file record
// "(prize)entry" and a run-log line "<n>: <YYYY-mm-dd HH:MM:SS> <text>".
// A prize name or an entry may itself hold ")" or "第<n>个是:", so a line can
// be split more than one way: every way is returned, in the order the split
// points stand, and the caller picks the one it can confirm (a name the list
// held, a record of the winners file). All texts are GBK.
namespace RecordLine {

enum class Kind {
    Won,     // "<prize>第<n>个是:<entry>": a place of the prize's own draw
    Extra,   // "加抽<prize>第<n>个是:" or "<prize>一名是:": an extra draw
    Redrawn, // "补抽<prize>第<n>个是:": the place of an absent winner drawn again
    Absent,  // "<prize>第<n>名缺席:<entry>": that place's winner was absent
};

struct Reading {
    Kind kind = Kind::Won;
    // The prize as the winners file records it: an extra draw before any
    // prize is recorded as 追加奖.
    std::string prize;
    std::string entry;
    long long place = 0; // 0 for an extra draw after the results ("一名是:")
};

// The splits of a winners-file record "(prize)entry" (kind Won, place 0);
// none when the line does not start with "(".
std::vector<Reading> WinnerRecord(const std::string& line);

struct RunLogLine {
    std::string time; // "YYYY-mm-dd HH:MM:SS"
    // Winner readings when the text reads as a winner line, else absence readings.
    std::vector<Reading> readings;
};

// Nothing when the line has no time prefix or its text reads no known way.
std::optional<RunLogLine> RunLog(const std::string& line);

} // namespace RecordLine
