// The lines the draw records, read back: each kind of run-log line, its time,
// and the readings a line with a ")" or a "第<n>个是:" in a name allows.
#include "draw/RecordLine.h"

#include "base/Gbk.h"

#include <gtest/gtest.h>

namespace {

using RecordLine::Kind;

// line is converted to GBK before parsing, while prize and entry are converted back to UTF-8 to
// compare. place is the number after 第, or 0 when the line carries none.
struct RunLogCase {
    const char* name;
    const char* line; // UTF-8
    Kind kind;
    const char* prize;
    long long place;
    const char* entry;
};

void PrintTo(const RunLogCase& c, std::ostream* os) {
    *os << c.name;
}

class RunLogLine : public testing::TestWithParam<RunLogCase> {};

// Every case uses the same time, so the time is checked against one constant, and only the first
// reading is compared.
TEST_P(RunLogLine, GivesTimeKindPrizePlaceAndEntry) {
    const RunLogCase& c = GetParam();
    const std::optional<RecordLine::RunLogLine> parsed = RecordLine::RunLog(Gbk::fromUtf8(c.line));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->time, "2026-12-13 20:05:09");
    ASSERT_FALSE(parsed->readings.empty());
    const RecordLine::Reading& r = parsed->readings.front();
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(Gbk::toUtf8(r.prize), c.prize);
    EXPECT_EQ(r.place, c.place);
    EXPECT_EQ(Gbk::toUtf8(r.entry), c.entry);
}

// An extra draw written without a prize name is expected to read as 追加奖, and the results-style
// extra line has no place number, so place is 0.
INSTANTIATE_TEST_SUITE_P(
    Forms, RunLogLine,
    testing::Values(RunLogCase{"won", "3: 2026-12-13 20:05:09 一等奖第2个是:1001 张三", Kind::Won,
                               "一等奖", 2, "1001 张三"},
                    RunLogCase{"extra", "12: 2026-12-13 20:05:09 加抽一等奖第1个是:李四",
                               Kind::Extra, "一等奖", 1, "李四"},
                    RunLogCase{"extraBeforeAnyPrize", "1: 2026-12-13 20:05:09 加抽第1个是:李四",
                               Kind::Extra, "追加奖", 1, "李四"},
                    RunLogCase{"extraAfterResults", "1: 2026-12-13 20:05:09 追加奖一名是:王五",
                               Kind::Extra, "追加奖", 0, "王五"},
                    RunLogCase{"absent", "7: 2026-12-13 20:05:09 三等奖第10名缺席:赵六",
                               Kind::Absent, "三等奖", 10, "赵六"},
                    RunLogCase{"redrawn", "8: 2026-12-13 20:05:09 补抽三等奖第10个是:钱七",
                               Kind::Redrawn, "三等奖", 10, "钱七"}),
    [](const testing::TestParamInfo<RunLogCase>& info) { return std::string(info.param.name); });

// An empty line, a line with no leading "n: " counter, a time without seconds, and a text with no
// 第n个是: part all give no result.
TEST(RunLogLine, LinesTheDrawNeverWritesAreNone) {
    for (const char* line : {"", "一等奖第1个是:张三", "3: 2026-12-13 20:05 一等奖第1个是:张三",
                             "3: 2026-12-13 20:05:09 一等奖抽完了"}) {
        EXPECT_FALSE(RecordLine::RunLog(Gbk::fromUtf8(line))) << line;
    }
}

// RunLog returns a reading for each marker the line could split at; the later split puts the first
// marker into the prize. 加抽奖 reads both as an extra draw of 奖 and as a win of a prize with that
// name, and the extra draw comes first. WinnerRecord splits the bracketed prize at either ")", and
// a line with no bracketed prize gives no readings.
TEST(RecordLines, EveryWayToSplitIsOffered) {
    // A name holding "第1个是:" and a prize holding ")" can be split two ways.
    const auto parsed =
        RecordLine::RunLog(Gbk::fromUtf8("1: 2026-12-13 20:05:09 一等奖第1个是:第2个是:x"));
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->readings.size(), 2u);
    EXPECT_EQ(Gbk::toUtf8(parsed->readings[1].prize), "一等奖第1个是:");
    EXPECT_EQ(Gbk::toUtf8(parsed->readings[1].entry), "x");

    // A prize may itself be named 加抽…: that reading comes after the extra draw's.
    const auto named = RecordLine::RunLog(Gbk::fromUtf8("1: 2026-12-13 20:05:09 加抽奖第1个是:x"));
    ASSERT_TRUE(named);
    ASSERT_EQ(named->readings.size(), 2u);
    EXPECT_EQ(named->readings[0].kind, Kind::Extra);
    EXPECT_EQ(Gbk::toUtf8(named->readings[0].prize), "奖");
    EXPECT_EQ(named->readings[1].kind, Kind::Won);
    EXPECT_EQ(Gbk::toUtf8(named->readings[1].prize), "加抽奖");

    const std::vector<RecordLine::Reading> record =
        RecordLine::WinnerRecord(Gbk::fromUtf8("(幸运奖(上))李雷"));
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(Gbk::toUtf8(record[0].prize), "幸运奖(上");
    EXPECT_EQ(Gbk::toUtf8(record[1].prize), "幸运奖(上)");
    EXPECT_EQ(Gbk::toUtf8(record[1].entry), "李雷");
    EXPECT_TRUE(RecordLine::WinnerRecord(Gbk::fromUtf8("李雷")).empty());
}

} // namespace
