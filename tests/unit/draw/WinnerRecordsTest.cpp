/*
 * Checks how a draw's results reach disk: the winners file, which gains raw lines after those of
 * earlier runs, and the run log, which is named once from the clock at its first successful line
 * and numbers each entry with a timestamp. Every write goes through Record, which puts the appends
 * into a TurnJournal, returns each file's Result, and reports a run log write to WinnerRecords
 * only after it succeeded. A FakeClock fixes the time, so file names and stamps can be compared
 * exactly. The parameterised cases check how the WINNERFILE setting picks both names, and that any
 * name leaving the show folder falls back to the default.
 */
#include "draw/WinnerRecords.h"

#include "DrawRig.h"
#include "TempFolder.h"
#include "base/TurnJournal.h"
#include "settings/ShowFolder.h"
#include "settings/Templates.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

using Strings = std::vector<std::string>;

// What one draw wrote to each record.
struct Recorded {
    // Left as constructed when the draw had no winner lines; only a file that was written carries
    // a real result.
    Result<> winners;
    Result<> runLog;
};

// Records a draw's lines the way the show does: both appends go into a turn
// journal, which is committed, applied and finished. An empty list of lines
// leaves that file alone.
Recorded Record(const fs::path& folder, WinnerRecords& records, const Strings& winners,
                const Strings& logLines) {
    // The journal is used in its order: add, commit, apply, finish. apply returns one Result per
    // added write, in the order the writes were added.
    TurnJournal turn(folder);
    const bool hasWinners = !winners.empty();
    const bool hasLog = !logLines.empty();
    // Index 0 is a placeholder that is never read, because written[] is indexed only under
    // hasWinners.
    const std::size_t winnersIndex = hasWinners ? turn.add(records.WinnersWrite(winners)) : 0;
    // Prepared even for an empty list, but added to the journal only when there are lines.
    const WinnerRecords::RunLogWrite log = records.PrepareRunLog(logLines);
    const std::size_t logIndex = hasLog ? turn.add(log.write) : 0;
    EXPECT_TRUE(turn.commit());
    const std::vector<Result<>> written = turn.apply();
    Recorded recorded;
    if (hasWinners) {
        recorded.winners = written[winnersIndex];
    }
    if (hasLog) {
        recorded.runLog = written[logIndex];
        // Only a successful write is reported back, so a failed first line leaves the run log
        // unnamed and the sequence at 0, which the blocked-name test relies on.
        if (recorded.runLog) {
            records.RunLogWritten(log);
        }
    }
    EXPECT_TRUE(turn.finish());
    return recorded;
}

class WinnerRecordsTest : public ::testing::Test {
protected:
    // Each fixture test starts from the template style file, so the file names are the default
    // ones checked below.
    WinnerRecordsTest() { WriteBytes(StyleFilePath(dir.path()), Templates::StyleTemplate()); }

    Result<> log(const Strings& lines) { return Record(dir.path(), records, {}, lines).runLog; }
    Result<> winners(const Strings& lines) {
        return Record(dir.path(), records, lines, {}).winners;
    }

    TempFolder dir;
    ShowFolder folder{dir.path()};
    // 2014-12-31 20:30:00 gives the run log name suffix 20141231203000, year down to second.
    FakeClock clock{2014, 12, 31, 20, 30, 0};
    WinnerRecords records{folder, clock};
};

TEST_F(WinnerRecordsTest, RunLogIsNamedAfterTheFirstWinnerAndNumbersEveryLine) {
    ASSERT_TRUE(log({G("鼓励奖第1个是:张三\n")}));
    // Sixty-five seconds later the stamps read 20:31:05, but the name stays the one taken from the
    // first line.
    clock.advanceSeconds(65);
    ASSERT_TRUE(log({G("鼓励奖第2个是:李四\n"), G("鼓励奖第3个是:王五\n")}));

    const fs::path log = dir / std::filesystem::u8path("中奖结果_20141231203000.txt");
    EXPECT_EQ(records.runLogFile(), log);
    EXPECT_EQ(ReadBytes(log), G("0: 2014-12-31 20:30:00 鼓励奖第1个是:张三\r\n"
                                "1: 2014-12-31 20:31:05 鼓励奖第2个是:李四\r\n"
                                "2: 2014-12-31 20:31:05 鼓励奖第3个是:王五\r\n"));
    EXPECT_EQ(RunLogFiles(dir.path()).size(), 1u); // the later time does not rename the file
}

TEST_F(WinnerRecordsTest, RunLogEndsAnEntryWithoutLineEndSoTheNextRecordHasItsOwnLine) {
    // An entry without a trailing newline still ends in CRLF, and one ending in \n gets CRLF
    // rather than an extra blank line.
    ASSERT_TRUE(log({"A1:last"}));
    ASSERT_TRUE(log({"A2:next\n"}));
    EXPECT_EQ(ReadBytes(records.runLogFile()),
              "0: 2014-12-31 20:30:00 A1:last\r\n1: 2014-12-31 20:30:00 A2:next\r\n");
}

TEST_F(WinnerRecordsTest, WinnersAreAppendedAsRawLinesToTheFileOfEarlierRuns) {
    WriteBytes(dir / std::filesystem::u8path("中奖结果.txt"), G("(鼓励奖)老王\n"));
    // Winner lines keep their bare \n; the line ending in last has none, so \n is added after it.
    ASSERT_TRUE(winners({G("(三等奖)张三\n"), G("(三等奖)last")}));
    // Raw bytes, a NUL among them, are written unchanged; the s suffix keeps the NUL inside the
    // string.
    ASSERT_TRUE(winners({"(x)\x81\x30\0\n"s}));
    EXPECT_EQ(ReadBytes(dir / std::filesystem::u8path("中奖结果.txt")),
              G("(鼓励奖)老王\n(三等奖)张三\n(三等奖)last\n") + "(x)\x81\x30\0\n"s);
    // The scroller gets one entry per line in file order, earlier runs first, with line ends
    // stripped.
    EXPECT_EQ(records.LoadWinnersForScroller(),
              (std::vector<std::string>{G("(鼓励奖)老王"), G("(三等奖)张三"), G("(三等奖)last"),
                                        "(x)\x81\x30\0"s}));
}

TEST_F(WinnerRecordsTest, ALineCutShortByACrashDoesNotSwallowTheNextRecord) {
    // The file ends in a fragment with no line end. The append starts a new line first, so the
    // fragment stays a line of its own.
    WriteBytes(dir / std::filesystem::u8path("中奖结果.txt"), G("(鼓励奖)张三\n(鼓励"));
    ASSERT_TRUE(winners({G("(鼓励奖)李四\n")}));
    EXPECT_EQ(Lines(ReadBytes(dir / std::filesystem::u8path("中奖结果.txt"))),
              (std::vector<std::string>{G("(鼓励奖)张三"), G("(鼓励"), G("(鼓励奖)李四")}));
}

TEST_F(WinnerRecordsTest, AMissingWinnersFileGivesTheScrollerNoLines) {
    EXPECT_TRUE(records.LoadWinnersForScroller().empty());
}

TEST_F(WinnerRecordsTest, AWinnersFileThatCannotBeWrittenIsReportedAndLeftAlone) {
    // A directory where the winners file should be makes the append fail with the system's error
    // text.
    fs::create_directory(dir / std::filesystem::u8path("中奖结果.txt"));
    const Result<> written = winners({"(a)b\n"});
    EXPECT_FALSE(written);
    EXPECT_NE(written.error().find("Is a directory"), std::string::npos) << written.error();
    EXPECT_TRUE(fs::is_directory(dir / std::filesystem::u8path("中奖结果.txt")));
    EXPECT_TRUE(fs::is_empty(dir / std::filesystem::u8path("中奖结果.txt")));
}

TEST_F(WinnerRecordsTest, AFailedFirstRunLogLineLeavesTheNameOpenForTheNextWinner) {
    // A directory takes the name the first log line would use, so that write fails.
    fs::create_directory(dir / std::filesystem::u8path("中奖结果_20141231203000.txt"));
    EXPECT_FALSE(log({"a\n"}));
    EXPECT_EQ(records.runLogSequence(), 0);
    // One second later the name comes from the new time, and numbering starts again at 0.
    clock.advanceSeconds(1);
    ASSERT_TRUE(log({"b\n"}));
    EXPECT_EQ(ReadBytes(dir / std::filesystem::u8path("中奖结果_20141231203001.txt")),
              "0: 2014-12-31 20:30:01 b\r\n");
}

// The winners file and the run log are named by WINNERFILE, read afresh at
// every write; a name that would lead out of the program folder is not used.
struct WinnerFileCase {
    const char* label;
    const char* value; // UTF-8, as typed into zanvor.ini
    const char* winnersFile;
    const char* runLog;
};

void PrintTo(const WinnerFileCase& c, std::ostream* os) {
    *os << "WINNERFILE=\"" << c.value << "\" writes " << c.winnersFile;
}

class WinnerFileName : public ::testing::TestWithParam<WinnerFileCase> {};

TEST_P(WinnerFileName, DecidesWhereWinnersAreWritten) {
    TempFolder outer;
    const fs::path folder = outer / "show";
    fs::create_directories(folder / "sub");
    WriteBytes(StyleFilePath(folder), G("[SYSTEM]\r\nWINNERFILE=") + G(GetParam().value) + "\r\n");
    const ShowFolder show(folder);
    FakeClock clock(2014, 12, 31, 20, 30, 0);
    WinnerRecords records(show, clock);

    const Recorded recorded = Record(folder, records, {"(a)b\n"}, {"a\n"});
    ASSERT_TRUE(recorded.winners) << recorded.winners.error();
    ASSERT_TRUE(recorded.runLog) << recorded.runLog.error();
    EXPECT_EQ(ReadBytes(folder / fs::u8path(GetParam().winnersFile)), "(a)b\n");
    // The returned path may still hold sub/../ steps, so it is normalised before comparing.
    EXPECT_EQ(records.runLogFile().lexically_normal(), (folder / fs::u8path(GetParam().runLog)));
    EXPECT_TRUE(fs::is_regular_file(folder / fs::u8path(GetParam().runLog)));
    // Nothing was written beside the program folder.
    std::vector<fs::path> outside;
    // Only the show folder may sit in the outer temp folder; a file written through a name that
    // escaped would show up here.
    for (const auto& item : fs::directory_iterator(outer.path())) {
        outside.push_back(item.path().filename());
    }
    EXPECT_EQ(outside, std::vector<fs::path>{"show"});
}

// Backslashes count as separators and .. steps are resolved within the name. Any name that ends up
// outside the folder, absolute ones included, falls back to the default.
INSTANTIATE_TEST_SUITE_P(
    Values, WinnerFileName,
    ::testing::Values(
        WinnerFileCase{"empty", "", "中奖结果.txt", "中奖结果_20141231203000.txt"},
        WinnerFileCase{"chinese", "获奖", "获奖.txt", "获奖_20141231203000.txt"},
        WinnerFileCase{"subfolder", "sub\\获奖", "sub/获奖.txt", "sub/获奖_20141231203000.txt"},
        WinnerFileCase{"subfolderAndBack", "sub/../获奖", "获奖.txt", "获奖_20141231203000.txt"},
        WinnerFileCase{"parentBackslash", "..\\evil", "中奖结果.txt",
                       "中奖结果_20141231203000.txt"},
        WinnerFileCase{"parentSlashes", "../../evil", "中奖结果.txt",
                       "中奖结果_20141231203000.txt"},
        WinnerFileCase{"outOfSubfolder", "sub\\..\\..\\evil", "中奖结果.txt",
                       "中奖结果_20141231203000.txt"},
        WinnerFileCase{"absolute", "/show/../../evil", "中奖结果.txt",
                       "中奖结果_20141231203000.txt"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
