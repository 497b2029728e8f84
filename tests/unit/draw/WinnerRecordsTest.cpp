#include "draw/WinnerRecords.h"

#include "DrawRig.h"
#include "TempFolder.h"
#include "settings/CLotteryApp.h"
#include "settings/Templates.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

class WinnerRecordsTest : public ::testing::Test {
protected:
    WinnerRecordsTest() { WriteBytes(StyleFilePath(dir.path()), Templates::StyleTemplate()); }

    TempFolder dir;
    CLotteryApp app{dir.path()};
    FakeClock clock{2014, 12, 31, 20, 30, 0};
    WinnerRecords records{app, clock};
};

TEST_F(WinnerRecordsTest, RunLogIsNamedAfterTheFirstWinnerAndNumbersEveryLine) {
    ASSERT_EQ(records.AppendRunLog(G("鼓励奖第1个是:张三\n")), 1);
    clock.advanceSeconds(65);
    ASSERT_EQ(records.AppendRunLog({G("鼓励奖第2个是:李四\n"), G("鼓励奖第3个是:王五\n")}), 1);

    const fs::path log = dir / "中奖结果_20141231203000.txt";
    EXPECT_EQ(records.runLogFile(), log);
    EXPECT_EQ(ReadBytes(log), G("0: 2014-12-31 20:30:00 鼓励奖第1个是:张三\r\n"
                                "1: 2014-12-31 20:31:05 鼓励奖第2个是:李四\r\n"
                                "2: 2014-12-31 20:31:05 鼓励奖第3个是:王五\r\n"));
    EXPECT_EQ(RunLogFiles(dir.path()).size(), 1u); // the later time does not rename the file
}

TEST_F(WinnerRecordsTest, RunLogEndsAnEntryWithoutLineEndSoTheNextRecordHasItsOwnLine) {
    ASSERT_EQ(records.AppendRunLog("A1:last"), 1);
    ASSERT_EQ(records.AppendRunLog("A2:next\n"), 1);
    EXPECT_EQ(ReadBytes(records.runLogFile()),
              "0: 2014-12-31 20:30:00 A1:last\r\n1: 2014-12-31 20:30:00 A2:next\r\n");
}

TEST_F(WinnerRecordsTest, WinnersAreAppendedAsRawLinesToTheFileOfEarlierRuns) {
    WriteBytes(dir / "中奖结果.txt", G("(鼓励奖)老王\n"));
    ASSERT_EQ(records.AppendWinners({G("(三等奖)张三\n"), G("(三等奖)last")}), 1);
    ASSERT_EQ(records.AppendWinner("(x)\x81\x30\0\n"s), 1);
    EXPECT_EQ(ReadBytes(dir / "中奖结果.txt"),
              G("(鼓励奖)老王\n(三等奖)张三\n(三等奖)last\n") + "(x)\x81\x30\0\n"s);
    EXPECT_EQ(records.LoadWinnersForScroller(),
              (std::vector<std::string>{G("(鼓励奖)老王"), G("(三等奖)张三"), G("(三等奖)last"),
                                        "(x)\x81\x30\0"s}));
}

TEST_F(WinnerRecordsTest, ALineCutShortByACrashDoesNotSwallowTheNextRecord) {
    WriteBytes(dir / "中奖结果.txt", G("(鼓励奖)张三\n(鼓励"));
    ASSERT_EQ(records.AppendWinner(G("(鼓励奖)李四\n")), 1);
    EXPECT_EQ(Lines(ReadBytes(dir / "中奖结果.txt")),
              (std::vector<std::string>{G("(鼓励奖)张三"), G("(鼓励"), G("(鼓励奖)李四")}));
}

TEST_F(WinnerRecordsTest, AMissingWinnersFileGivesTheScrollerNoLines) {
    EXPECT_TRUE(records.LoadWinnersForScroller().empty());
}

TEST_F(WinnerRecordsTest, AWinnersFileThatCannotBeWrittenIsReportedAndLeftAlone) {
    fs::create_directory(dir / "中奖结果.txt");
    EXPECT_EQ(records.AppendWinner("(a)b\n"), 0);
    EXPECT_NE(records.lastError().find("Is a directory"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir / "中奖结果.txt"));
    EXPECT_TRUE(fs::is_empty(dir / "中奖结果.txt"));
}

TEST_F(WinnerRecordsTest, AFailedFirstRunLogLineLeavesTheNameOpenForTheNextWinner) {
    fs::create_directory(dir / "中奖结果_20141231203000.txt");
    EXPECT_EQ(records.AppendRunLog("a\n"), 0);
    EXPECT_EQ(records.runLogSequence(), 0);
    clock.advanceSeconds(1);
    ASSERT_EQ(records.AppendRunLog("b\n"), 1);
    EXPECT_EQ(ReadBytes(dir / "中奖结果_20141231203001.txt"), "0: 2014-12-31 20:30:01 b\r\n");
}

// The winners file and the run log are named by WINNERFILE, read afresh at
// every write; a name that would lead out of the program folder is not used.
struct WinnerFileCase {
    const char* value; // UTF-8, as typed into zanvor.ini
    const char* winnersFile;
    const char* runLog;
};

class WinnerFileName : public ::testing::TestWithParam<WinnerFileCase> {};

TEST_P(WinnerFileName, DecidesWhereWinnersAreWritten) {
    TempFolder outer;
    const fs::path folder = outer / "show";
    fs::create_directories(folder / "sub");
    WriteBytes(StyleFilePath(folder), G("[SYSTEM]\r\nWINNERFILE=") + G(GetParam().value) + "\r\n");
    CLotteryApp app(folder);
    FakeClock clock(2014, 12, 31, 20, 30, 0);
    WinnerRecords records(app, clock);

    ASSERT_EQ(records.AppendWinner("(a)b\n"), 1) << records.lastError();
    ASSERT_EQ(records.AppendRunLog("a\n"), 1) << records.lastError();
    EXPECT_EQ(ReadBytes(folder / GetParam().winnersFile), "(a)b\n");
    EXPECT_EQ(records.runLogFile().lexically_normal(), (folder / GetParam().runLog));
    EXPECT_TRUE(fs::is_regular_file(folder / GetParam().runLog));
    // Nothing was written beside the program folder.
    std::vector<fs::path> outside;
    for (const auto& item : fs::directory_iterator(outer.path())) {
        outside.push_back(item.path().filename());
    }
    EXPECT_EQ(outside, std::vector<fs::path>{"show"});
}

INSTANTIATE_TEST_SUITE_P(
    Values, WinnerFileName,
    ::testing::Values(
        WinnerFileCase{"", "中奖结果.txt", "中奖结果_20141231203000.txt"},
        WinnerFileCase{"获奖", "获奖.txt", "获奖_20141231203000.txt"},
        WinnerFileCase{"sub\\获奖", "sub/获奖.txt", "sub/获奖_20141231203000.txt"},
        WinnerFileCase{"sub/../获奖", "获奖.txt", "获奖_20141231203000.txt"},
        WinnerFileCase{"..\\evil", "中奖结果.txt", "中奖结果_20141231203000.txt"},
        WinnerFileCase{"../../evil", "中奖结果.txt", "中奖结果_20141231203000.txt"},
        WinnerFileCase{"sub\\..\\..\\evil", "中奖结果.txt", "中奖结果_20141231203000.txt"},
        WinnerFileCase{"/show/../../evil", "中奖结果.txt", "中奖结果_20141231203000.txt"}));

} // namespace
