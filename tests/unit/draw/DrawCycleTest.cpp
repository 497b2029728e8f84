/*
 * Tests the draw cycle of a name-drawing show against real files in a temporary folder. The
 * fixture writes a show folder (prize settings, name list, style settings) and starts a DrawRig on
 * it. Each test then drives the cycle through OnDraw, OnExtraDraw and RollTick. It checks the
 * host's recorded events, messages and pictures together with the bytes left in the list, winners,
 * prize and run-log files. Expected names are read through the draw order with nameAt and namesAt,
 * so expectations follow whatever order the shuffle produced; Without and Prefixed build the
 * expected list and winners-file contents.
 */
#include "DrawRig.h"
#include "TempFolder.h"
#include "base/FileIo.h"
#include "base/Gbk.h"
#include "base/TurnJournal.h"
#include "draw/CLineFile.h"
#include "settings/ProfileAccess.h"
#include "settings/Templates.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <memory>
#include <numeric>
#include <set>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// Each test gets its own temporary folder and at most one live rig; open rewrites all three show
// files before starting, while reopen starts again on whatever the folder holds.
class DrawCycleTest : public ::testing::Test {
protected:
    // A show of these prizes and names, started; the start-up calls forgotten.
    DrawRig& open(const std::string& prizeIni, const Strings& names) {
        // The list is written from the names through ListText, so the tests can later compare the
        // list file byte for byte against ListText of the names still in the pool.
        WriteShow(dir.path(), prizeIni, ListText(names), Templates::StyleTemplate());
        return reopen();
    }

    // The program started again on the folder as it is.
    DrawRig& reopen() {
        // The old rig is destroyed before the new one is constructed on the same folder, so two
        // rigs never exist at once.
        rig.reset();
        rig = std::make_unique<DrawRig>(dir.path());
        // EXPECT rather than ASSERT because the method returns a reference: a failed start is
        // recorded but the rig is still handed back.
        EXPECT_TRUE(rig->start());
        // Start-up events are dropped so a test's event checks see only what its own commands
        // caused.
        rig->host.clearEvents();
        return *rig;
    }

    // The name at a position of the draw order, as shown.
    std::string nameAt(int position) const {
        // drawOrder maps a position to an index into the pool. Pool entries keep a trailing
        // newline except the list's last line, so the name is cut at the first '\n'. For example
        // "张三\n" gives "张三", and "王五" has no '\n', so find returns npos and the whole entry is
        // kept.
        const std::string& entry = rig->cycle.pool()[rig->cycle.drawOrder()[position]];
        return entry.substr(0, entry.find('\n'));
    }
    // Positions are read in the order given, so a test can ask for a backward run such as {96, 95,
    // 94, 93, 92}.
    Strings namesAt(std::initializer_list<int> positions) const {
        Strings names;
        for (int p : positions) {
            names.push_back(nameAt(p));
        }
        return names;
    }

    // Reads a raw value from the prize file on disk, not from the in-memory table, so results are
    // strings such as "5".
    std::string prizeValue(const char* section, const char* key) const {
        return ProfileAccess::ReadProfileValue(PrizeFile(dir.path()), section, key);
    }

    // Declared before rig, so the rig is destroyed first and the folder outlives every rig that
    // uses it.
    TempFolder dir;
    std::unique_ptr<DrawRig> rig;
};

// Takes the names by value and removes every occurrence of any drawn name; a name listed twice
// would lose both copies.
Strings Without(Strings names, const Strings& drawn) {
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const std::string& n) {
                                   return std::find(drawn.begin(), drawn.end(), n) != drawn.end();
                               }),
                names.end());
    return names;
}

// Builds expected winners-file lines: each name after a bracketed prize label.
Strings Prefixed(const std::string& prefix, const Strings& names) {
    Strings lines;
    for (const std::string& n : names) {
        lines.push_back(prefix + n);
    }
    return lines;
}

// ---- start-up ----

TEST_F(DrawCycleTest, StartUpTakesEveryNameLineAndGivesTheSameFirstOrderAtEveryStart) {
    // Lines of nothing but blanks (and the GBK full-width space) name nobody;
    // a name twice is two people.
    WriteShow(dir.path(), Templates::PrizeTemplate(),
              G("张三\r\n\r\n  \r\n\t\r\n　\r\n李四\n张三\r\n \n王五"), Templates::StyleTemplate());
    // A rig on the stack, not the fixture's, so two starts on the same folder can be compared side
    // by side.
    DrawRig first(dir.path());
    ASSERT_TRUE(first.start());
    // Both "\r\n" and "\n" line ends become a single "\n" in the pool, blank and space-only lines
    // are dropped, the repeated name stays twice, and the last line keeps no line end because the
    // text has none.
    EXPECT_EQ(first.cycle.pool(), (Strings{G("张三\n"), G("李四\n"), G("张三\n"), G("王五")}));
    // A fresh start rolls from position 0 over the whole pool: 4 entries give a roll length of 4.
    EXPECT_EQ(first.cycle.rollCursor(), 0);
    EXPECT_EQ(first.cycle.rollLength(), 4);
    // Four participants for 77 places: the start-up check tells it, in the
    // one start-up message; loading the list shows no box of its own.
    EXPECT_TRUE(first.host.messages.empty());
    EXPECT_FALSE(first.host.closed);

    // The classic shuffle after 300 values of the generator happens to keep
    // four names in place (a longer list is checked just below).
    EXPECT_EQ(first.cycle.drawOrder(), (std::vector<std::uint32_t>{0, 1, 2, 3}));

    // The second start builds the same order as the first, so the shuffle depends only on the list
    // and not on when the program starts.
    DrawRig second(dir.path());
    ASSERT_TRUE(second.start());
    EXPECT_EQ(second.cycle.drawOrder(), first.cycle.drawOrder());
    EXPECT_EQ(second.cycle.promptText(), G("准备开始抽奖"));
}

TEST_F(DrawCycleTest, TheFirstOrderComesAfterThreeHundredValuesOfTheGenerator) {
    // Ten generated names, so the order check below can show a shuffle that moves names.
    WriteShow(dir.path(), Templates::PrizeTemplate(), ListText(Names(10)),
              Templates::StyleTemplate());
    DrawRig rig(dir.path());
    ASSERT_TRUE(rig.start());
    // Worked out by hand from the generator: values 301 to 310, each modulo
    // the names still to place. Without the 300 values skipped the order
    // would be 1, 9, 8, 2, 0, 4, 3, 7, 6, 5.
    EXPECT_EQ(rig.cycle.drawOrder(), (std::vector<std::uint32_t>{6, 1, 2, 9, 3, 5, 8, 0, 4, 7}));
}

// One start-up failure: how the list is named, what else is put in the folder, and how the single
// message must begin.
struct StartUpCase {
    const char* name;
    // An empty value still leads to a message naming ListFile(folder), the list path the start-up
    // uses when no name is set.
    const char* lotteryFile; // LOTTERYFILE value (UTF-8)
    void (*prepare)(const fs::path& folder);
    const char* messageStart; // UTF-8
    bool namesPath;           // the message names the full path of the list
};

// Lets gtest print a case by its name and list setting in failure output instead of raw bytes.
void PrintTo(const StartUpCase& c, std::ostream* os) {
    *os << c.name << " (LOTTERYFILE=\"" << c.lotteryFile << "\")";
}

class StartUpFailure : public ::testing::TestWithParam<StartUpCase> {};

// The show lives one level down inside outer, so "..\\outside.txt" points at a real file beside
// it. The last check proves that file was neither read into the pool nor written.
TEST_P(StartUpFailure, TellsTheOperatorAndEndsTheProgramWithoutTouchingTheFile) {
    const StartUpCase& c = GetParam();
    TempFolder outer;
    const fs::path folder = outer / "show";
    fs::create_directory(folder);
    // A style file holding only the list setting; G turns the UTF-8 case text into the bytes the
    // program reads.
    WriteBytes(StyleFilePath(folder), G("[SYSTEM]\r\nLOTTERYFILE=") + G(c.lotteryFile) + "\r\n");
    WriteBytes(PrizeFile(folder), Templates::PrizeTemplate());
    WriteBytes(outer / "outside.txt", "A\r\nB\r\n");
    c.prepare(folder);

    DrawRig rig(folder);
    EXPECT_FALSE(rig.start());
    EXPECT_TRUE(rig.host.closed);
    ASSERT_EQ(rig.host.messages.size(), 1u);
    const RecordingHost::Message& m = rig.host.messages[0];
    // rfind(prefix, 0) == 0 is a starts-with check; on failure the text is printed as UTF-8.
    EXPECT_EQ(m.text.rfind(G(c.messageStart), 0), 0u) << Gbk::toUtf8(m.text);
    EXPECT_EQ(m.caption, G("提示"));
    EXPECT_EQ(m.icon, MessageIcon::Exclamation);
    if (c.namesPath) {
        // Only the missing and unreadable cases name the list's full path; the empty-pool message
        // does not.
        EXPECT_NE(m.text.find(FileIo::ToGbkText(ListFile(folder))), std::string::npos);
    }
    // A failed start leaves the pool empty, even when the list had lines.
    EXPECT_TRUE(rig.cycle.pool().empty());
    EXPECT_EQ(ReadBytes(outer / "outside.txt"), "A\r\nB\r\n");
}

void nothing(const fs::path&) {}
void emptyList(const fs::path& folder) {
    WriteBytes(ListFile(folder), "");
}
void folderList(const fs::path& folder) {
    fs::create_directory(ListFile(folder));
}
void blankLines(const fs::path& folder) {
    WriteBytes(ListFile(folder), " \r\n\r\n\t\n\n");
}
// kMaxLines + 1 empty lines: the file is refused by the line limit before any blank-line
// filtering, so this case gives the unreadable message and not the empty-pool one.
void hugeList(const fs::path& folder) {
    WriteBytes(ListFile(folder), std::string(CLineFile::kMaxLines + 1, '\n'));
}

// The lambda names each instance after its case, so every name must be unique and a valid
// test-name identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpFailure,
    ::testing::Values(StartUpCase{"missing", "", nothing, "抽奖名单文件", true},
                      StartUpCase{"missingNamed", "抽奖名单.txt", nothing, "抽奖名单文件", true},
                      // A name leading out of the program folder is not followed.
                      StartUpCase{"outside", "..\\outside.txt", nothing, "抽奖名单文件", true},
                      StartUpCase{"empty", "", emptyList,
                                  "抽奖人员池已经为空，程序即将退出，请检查配置文件。", false},
                      // Lines of blanks name nobody: the pool is empty.
                      StartUpCase{"onlyBlankLines", "", blankLines,
                                  "抽奖人员池已经为空，程序即将退出，请检查配置文件。", false},
                      StartUpCase{"folder", "", folderList, "无法读取抽奖名单文件", true},
                      StartUpCase{"tooManyLines", "", hugeList, "无法读取抽奖名单文件", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The original text first; then, for an operator whose folder holds nothing
// but the program, the folder the list goes in, its name and how to make one.
TEST_F(DrawCycleTest, MissingListMessageIsTheOriginalTextThenWhereTheListGoes) {
    // Style and prize files only, so the list named by the style template does not exist.
    WriteBytes(StyleFilePath(dir.path()), Templates::StyleTemplate());
    WriteBytes(PrizeFile(dir.path()), Templates::PrizeTemplate());
    DrawRig rig(dir.path());
    EXPECT_FALSE(rig.start());
    ASSERT_EQ(rig.host.messages.size(), 1u);
    // The message's opening part is built with the folder path converted to GBK, matching the
    // bytes handed to the host.
    const std::string original = G("抽奖名单文件") + FileIo::ToGbkText(ListFile(dir.path())) +
                                 G("不存在。程序即将退出，请检查配置文件。");
    const std::string& text = rig.host.messages[0].text;
    ASSERT_EQ(text.rfind(original, 0), 0u) << Gbk::toUtf8(text);
    // The rest is compared as UTF-8 so the expected folder can be written with u8string.
    const std::string after = Gbk::toUtf8(text.substr(original.size()));
    EXPECT_EQ(after.rfind("\n\n名单放在这个文件夹：" + dir.path().u8string() +
                              "\n文件名：抽奖名单.txt（zanvor.ini 中的 LOTTERYFILE）",
                          0),
              0u)
        << after;
    EXPECT_NE(after.find("每行写一个人"), std::string::npos) << after;
    EXPECT_NE(after.find("Alt+F11"), std::string::npos) << after;
    EXPECT_NE(after.find("导入抽奖名单"), std::string::npos) << after;
}

// Why a list cannot be read is ours to say: the kind's phrase, the platform's
// detail in brackets after it.
TEST_F(DrawCycleTest, AnUnreadableListIsToldInTheShowsWords) {
    struct Case {
        const char* what;
        void (*prepare)(const fs::path& folder);
        std::string reason; // UTF-8
    };
    // The list path in UTF-8, as it appears inside the reasons once the message is converted back.
    const std::string list = ListFile(dir.path()).u8string();
    const Case cases[] = {
        {"a folder", folderList, "不是普通文件（" + list + ": Is a directory）"},
        {"too many lines", hugeList, "文件过大（超过 2000000 行）"},
    };
    WriteBytes(StyleFilePath(dir.path()), Templates::StyleTemplate());
    WriteBytes(PrizeFile(dir.path()), Templates::PrizeTemplate());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the previous case left, whether a folder or a file, so each case
        // prepares its list from nothing.
        fs::remove_all(ListFile(dir.path()));
        c.prepare(dir.path());
        DrawRig rig(dir.path());
        EXPECT_FALSE(rig.start());
        ASSERT_EQ(rig.host.messages.size(), 1u);
        // The full message: the fixed phrase, the path, a full-width colon, the kind's reason, and
        // the closing sentence.
        EXPECT_EQ(Gbk::toUtf8(rig.host.messages[0].text), "无法读取抽奖名单文件" + list + "：" +
                                                              c.reason +
                                                              "。程序即将退出，请检查配置文件。");
    }
}

// The style file is changed between two turns of a running show; names are read again when the
// second turn writes.
TEST_F(DrawCycleTest, FileNamesChangedDuringTheShowTakeEffectAtTheNextWrite) {
    const Strings names = Names(100);
    DrawRig& r = open(Templates::PrizeTemplate(), names);
    r.drawTurnAt(0);
    const Strings firstTurn = r.cycle.shownNames();

    // The whole style file is replaced, so only these two keys remain in it.
    WriteBytes(StyleFilePath(dir.path()), G("[SYSTEM]\r\nLOTTERYFILE=新名单.txt\r\n"
                                            "WINNERFILE=新结果\r\n"));
    r.drawTurnAt(0);
    const Strings secondTurn = r.cycle.shownNames();

    // The pool as it is now goes to the new list; the old one stays as it was.
    EXPECT_EQ(r.app.folder().listFileName(), G("新名单.txt"));
    // The new list gets the pool as it stands after both turns; the old list keeps the state
    // written after the first turn.
    EXPECT_EQ(ReadBytes(dir / std::filesystem::u8path("新名单.txt")),
              ListText(Without(Without(names, firstTurn), secondTurn)));
    EXPECT_EQ(ReadBytes(ListFile(dir.path())), ListText(Without(names, firstTurn)));
    EXPECT_EQ(Lines(ReadBytes(dir / std::filesystem::u8path("新结果.txt"))),
              Prefixed(G("(鼓励奖)"), secondTurn));
    EXPECT_EQ(Lines(ReadBytes(WinnersFile(dir.path()))), Prefixed(G("(鼓励奖)"), firstTurn));
    // The run log keeps the name it took with the first winner of the run.
    EXPECT_EQ(Lines(ReadBytes(dir / std::filesystem::u8path("中奖结果_20141231203000.txt"))).size(),
              10u);
}

// ---- the roll ----

TEST_F(DrawCycleTest, RollTickShowsPerCountNamesFromTheCursorAndMovesOn) {
    DrawRig& r = open(Templates::PrizeTemplate(), Names(100));
    // Starting the roll with OnDraw; the start-up events are then cleared so only the tick's
    // events remain.
    r.cycle.OnDraw(false);
    r.host.clearEvents();

    r.cycle.setRollCursor(10);
    r.cycle.RollTick();
    // With five places a turn (the template's prize), a tick at cursor 10 shows positions 10 to 14
    // and moves the cursor on by one, not by five.
    EXPECT_EQ(r.cycle.shownNames(), namesAt({10, 11, 12, 13, 14}));
    EXPECT_EQ(r.cycle.rollCursor(), 11);
    EXPECT_EQ(r.host.events, Strings{"invalidateRows 6"}); // never the prompt

    // Near the end of the order fewer names show; the cursor wraps.
    r.cycle.setRollCursor(97);
    r.cycle.RollTick();
    EXPECT_EQ(r.cycle.shownNames(), namesAt({97, 98, 99}));
    r.cycle.setRollCursor(99);
    r.cycle.RollTick();
    EXPECT_EQ(r.cycle.rollCursor(), 0);
}

TEST_F(DrawCycleTest, AStartedTurnNamesThePrizeShowsItsPictureAndRolls) {
    DrawRig& r = open(Templates::PrizeTemplate(), Names(100));
    // The picture is placed under prize/ in the show folder, the only place a prize picture is
    // looked for.
    fs::create_directory(dir / "prize");
    WriteBytes(dir / "prize" / std::filesystem::u8path("蓝牙耳机.png"), "png");

    r.cycle.OnDraw(false);
    EXPECT_TRUE(r.cycle.rolling());
    EXPECT_EQ(r.cycle.promptText(), G("抽取鼓励奖"));
    EXPECT_EQ(r.cycle.currentPrizeName(), G("鼓励奖"));
    // The timer starts before the picture and the looping sound, and the rows are redrawn before
    // the prompt.
    EXPECT_EQ(r.host.events,
              (Strings{"startRollTimer", "pictureVisible 1", "showPicture", "sound drum.wav loop",
                       "invalidateRows 6", "invalidatePrompt"}));
    EXPECT_EQ(r.host.pictures,
              std::vector<fs::path>{dir / "prize" / std::filesystem::u8path("蓝牙耳机.png")});
}

// No picture rather than a wrong one: an empty name, a missing file and a
// name that climbs out of prize/ (even to a file that exists) all hide it.
TEST_F(DrawCycleTest, APrizeWithoutAPictureOfItsOwnShowsNone) {
    std::filesystem::create_directory(dir / "prize");
    WriteBytes(dir / "prize" / "a.png", "png");
    WriteBytes(dir / "outside.png", "png");
    // A's picture exists; B's does not; C and D climb out of prize/ to a file that does exist; E
    // names no file.
    DrawRig& r = open(PrizeIni({{"A", 5, 5, 0, "a.png"},
                                {"B", 5, 5, 0, "无.png"},
                                {"C", 5, 5, 0, "..\\outside.png"},
                                {"D", 5, 5, 0, "sub/../../outside.png"},
                                {"E", 5, 5, 0, ""}}),
                      Names(100));
    r.cycle.OnDraw(false);
    EXPECT_EQ(r.host.pictures, std::vector<std::filesystem::path>{dir / "prize" / "a.png"});
    EXPECT_TRUE(r.host.pictureVisible);
    // A has five places and five a turn, so this stop uses A up and the loop below starts with B.
    r.cycle.OnDraw(false); // A is used up
    for (const char* prize : {"B", "C", "D", "E"}) {
        SCOPED_TRACE(prize);
        r.host.clearEvents();
        r.cycle.OnDraw(false);
        EXPECT_EQ(r.cycle.promptText(), G("抽取") + prize);
        EXPECT_FALSE(r.host.pictureVisible);
        EXPECT_FALSE(r.host.saw("showPicture"));
        // Stops each prize's turn so the next iteration starts the following prize.
        r.cycle.OnDraw(false);
    }
}

// ---- the stop ----

TEST_F(DrawCycleTest, AStopRecordsTheWinnersForwardFromTheCursorEverywhere) {
    const Strings names = Names(100);
    DrawRig& r = open(Templates::PrizeTemplate(), names);
    r.cycle.OnDraw(false);
    // The cursor is set after the roll starts, so the stop takes the five names forward from
    // position 10.
    r.cycle.setRollCursor(10);
    const Strings winners = namesAt({10, 11, 12, 13, 14});
    r.host.clearEvents();
    r.cycle.OnDraw(false);

    EXPECT_FALSE(r.cycle.rolling());
    EXPECT_EQ(r.cycle.promptText(), G("鼓励奖第1-5名"));
    EXPECT_EQ(r.cycle.shownNames(), winners);
    // The gong plays before the timer stops; the rows and prompt are redrawn once for the stop and
    // once more after the show data changes.
    EXPECT_EQ(r.host.events, (Strings{"sound gong.wav once", "stopRollTimer", "pictureVisible 0",
                                      "invalidateRows 6", "invalidatePrompt", "showDataChanged",
                                      "invalidateRows 6", "invalidatePrompt"}));

    EXPECT_EQ(Lines(ReadBytes(WinnersFile(dir.path()))), Prefixed(G("(鼓励奖)"), winners));
    Strings log;
    for (int i = 0; i < 5; ++i) {
        // Run-log lines are numbered from 0 while the place in the text counts from 1, and each
        // ends with "\r\n".
        log.push_back(std::to_string(i) + ": 2014-12-31 20:30:00 " + G("鼓励奖第") +
                      std::to_string(i + 1) + G("个是:") + winners[i] + "\r\n");
    }
    EXPECT_EQ(ReadBytes(dir / std::filesystem::u8path("中奖结果_20141231203000.txt")),
              std::accumulate(log.begin(), log.end(), std::string()));
    EXPECT_EQ(ReadBytes(ListFile(dir.path())), ListText(Without(names, winners)));

    // The template's first prize had 30 places: after this turn 25 remain, five were drawn, and
    // the second prize is untouched; 72 places remain over the whole table.
    EXPECT_EQ(prizeValue("SYSTEM", "COUNT"), "5");
    EXPECT_EQ(prizeValue("NO1", "TOTALCOUNT"), "25");
    EXPECT_EQ(prizeValue("NO1", "CURINDEX"), "5");
    EXPECT_EQ(prizeValue("NO2", "CURINDEX"), "0");
    EXPECT_EQ(r.app.prizeTable().totalRemaining(), 72);
    EXPECT_EQ(r.cycle.pool().size(), 95u);
    EXPECT_EQ(r.cycle.rollLength(), 95);

    // The next turn of the prize goes on counting.
    r.drawTurnAt(0);
    // The second turn of the same prize counts on from 6, and the run log continues at index 5.
    EXPECT_EQ(r.cycle.promptText(), G("鼓励奖第6-10名"));
    const Strings logLines =
        Lines(ReadBytes(dir / std::filesystem::u8path("中奖结果_20141231203000.txt")));
    ASSERT_EQ(logLines.size(), 10u);
    EXPECT_EQ(logLines[5].rfind("5: 2014-12-31 20:30:00 " + G("鼓励奖第6个是:"), 0), 0u);
}

TEST_F(DrawCycleTest, AStopNearTheEndOfTheOrderTakesTheWinnersBackward) {
    DrawRig& r = open(Templates::PrizeTemplate(), Names(100));
    r.cycle.OnDraw(false);
    // From 96 only four positions lie ahead (96 to 99), fewer than five places, so the stop counts
    // backward: 96, 95, 94, 93, 92.
    r.cycle.setRollCursor(96);
    const Strings winners = namesAt({96, 95, 94, 93, 92});
    r.cycle.OnDraw(false);
    EXPECT_EQ(r.cycle.shownNames(), winners);
    EXPECT_EQ(Lines(ReadBytes(WinnersFile(dir.path()))), Prefixed(G("(鼓励奖)"), winners));
}

TEST_F(DrawCycleTest, WinnersAreTheNamesTheNextTickWouldHaveShown) {
    DrawRig& r = open(Templates::PrizeTemplate(), Names(100));
    r.cycle.OnDraw(false);
    r.cycle.setRollCursor(20);
    // The tick shows 20 to 24 and moves the cursor to 21; the stop then takes 21 to 25, the names
    // the next tick would have shown.
    r.cycle.RollTick();
    EXPECT_EQ(r.cycle.shownNames(), namesAt({20, 21, 22, 23, 24}));
    const Strings next = namesAt({21, 22, 23, 24, 25});
    r.cycle.OnDraw(false);
    EXPECT_EQ(r.cycle.shownNames(), next);
}

TEST_F(DrawCycleTest, OneWinnerPerTurnIsNamedByItsPlace) {
    // Two places, one a turn: each prompt names a single place instead of a range.
    DrawRig& r = open(PrizeIni({{"特等奖", 2, 1}}), Names(10));
    r.drawTurnAt(3);
    EXPECT_EQ(r.cycle.promptText(), G("特等奖第1名"));
    r.drawTurnAt(3);
    EXPECT_EQ(r.cycle.promptText(), G("特等奖第2名"));
    const Strings log =
        Lines(ReadBytes(dir / std::filesystem::u8path("中奖结果_20141231203000.txt")));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find(G("特等奖第2个是:")), std::string::npos);
    // After the second turn the prize is used up, so the table's count drops to 0.
    EXPECT_EQ(prizeValue("SYSTEM", "COUNT"), "0");
}

// A turn gives min(PERCOUNT, places left, people left) places, each to a
// different person; the prize loses exactly those places and the prompt names
// them.
struct PlacesCase {
    const char* name;
    int total;             // TOTALCOUNT at the turn
    int per;               // PERCOUNT
    int drawn;             // CURINDEX at the turn
    int people;            // participants left
    int cursor;            // where the roll stops
    int given;             // places given
    const char* prompt;    // UTF-8
    const char* totalLeft; // TOTALCOUNT afterwards; empty: the prize is used up
};

void PrintTo(const PlacesCase& c, std::ostream* os) {
    *os << c.name << ": " << c.total << " places left, " << c.per << " a turn, " << c.people
        << " people";
}

// Joins the fixture with the parameter interface so each case can use open and the name helpers.
class Places : public DrawCycleTest, public ::testing::WithParamInterface<PlacesCase> {};

TEST_P(Places, ATurnGivesTheFewestOfPerTurnPlacesLeftAndPeopleLeft) {
    const PlacesCase& c = GetParam();
    // One prize named "奖", which is why the prompts and log lines below start with that character.
    DrawRig& r = open(PrizeIni({{"奖", c.total, c.per, c.drawn}}), Names(c.people));
    r.drawTurnAt(c.cursor);
    EXPECT_EQ(r.cycle.promptText(), G(c.prompt));
    // given is min(per, total, people): fullTurn gives min(5, 30, 100) = 5, lastTwoOfSeven min(5,
    // 2, 100) = 2, fewerPeopleThanPlacesLeft min(10, 3, 2) = 2.
    ASSERT_EQ(r.cycle.shownNames().size(), std::size_t(c.given));
    const std::set<std::string> distinct(r.cycle.shownNames().begin(), r.cycle.shownNames().end());
    // Checked through a set, so a name drawn twice in one turn would shrink the count.
    EXPECT_EQ(distinct.size(), std::size_t(c.given)) << "a person won twice";
    EXPECT_EQ(Lines(ReadBytes(WinnersFile(dir.path()))).size(), std::size_t(c.given));
    EXPECT_EQ(r.cycle.pool().size(), std::size_t(c.people - c.given));
    if (*c.totalLeft) {
        EXPECT_EQ(prizeValue("NO1", "TOTALCOUNT"), c.totalLeft);
        // CURINDEX moves on by exactly the places given: lastTwoOfSeven goes from 5 to 7, and the
        // prompt reads 6-7.
        EXPECT_EQ(prizeValue("NO1", "CURINDEX"), std::to_string(c.drawn + c.given));
        EXPECT_EQ(r.app.prizeTable().records().at(0).totalCount, std::stoi(c.totalLeft));
    } else {
        EXPECT_EQ(prizeValue("SYSTEM", "COUNT"), "0");
        EXPECT_TRUE(r.app.prizeTable().empty());
    }
    // The run log numbers the places given, one by one.
    const Strings log =
        Lines(ReadBytes(dir / std::filesystem::u8path("中奖结果_20141231203000.txt")));
    ASSERT_EQ(log.size(), std::size_t(c.given));
    // The last log line names place drawn + given, the prize's running count after the turn.
    EXPECT_NE(log.back().find(G("奖第") + std::to_string(c.drawn + c.given) + G("个是:")),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Places,
    ::testing::Values(PlacesCase{"fullTurn", 30, 5, 0, 100, 10, 5, "奖第1-5名", "25"},
                      PlacesCase{"lastTwoOfSeven", 2, 5, 5, 100, 10, 2, "奖第6-7名", ""},
                      PlacesCase{"lastOneOfAPrize", 1, 5, 4, 100, 10, 1, "奖第5名", ""},
                      PlacesCase{"threePeopleCursorAtEnd", 10, 5, 0, 3, 2, 3, "奖第1-3名", "7"},
                      PlacesCase{"threePeopleCursorInMiddle", 10, 5, 0, 3, 1, 3, "奖第1-3名", "7"},
                      PlacesCase{"threePeopleCursorAtStart", 10, 5, 0, 3, 0, 3, "奖第1-3名", "7"},
                      PlacesCase{"fewerPeopleThanPlacesLeft", 3, 10, 0, 2, 1, 2, "奖第1-2名", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawCycleTest, AStopWithTheCursorOutsideTheOrderDrawsNobodyAndKeepsTheTable) {
    // Ten names, so positions run 0 to 9 and a cursor of 10 lies outside the order.
    DrawRig& r = open(PrizeIni({{"奖", 10, 5}}), Names(10));
    const std::string prizeBefore = ReadBytes(PrizeFile(dir.path()));
    r.drawTurnAt(10);
    EXPECT_FALSE(r.cycle.rolling());
    EXPECT_TRUE(r.cycle.shownNames().empty());
    EXPECT_EQ(r.cycle.pool().size(), 10u);
    EXPECT_FALSE(fs::exists(WinnersFile(dir.path())));
    // Neither a winners file is created nor a byte of the prize file changed.
    EXPECT_EQ(ReadBytes(PrizeFile(dir.path())), prizeBefore);
}

TEST_F(DrawCycleTest, AnnouncementsAreMadeOnlyWhenAskedAndPauseAfterwards) {
    DrawRig& r = open(Templates::PrizeTemplate(), Names(100));
    // The turn without announcements; it also moves the show to the prize's next turn for the
    // checks below.
    r.drawTurnAt(0, false);
    EXPECT_TRUE(r.host.announcements.empty());
    r.host.clearEvents();

    r.cycle.OnDraw(true);
    EXPECT_EQ(r.host.announcements, Strings{G("即将抽取的奖项是鼓励奖")});
    const auto announced = std::find(r.host.events.begin(), r.host.events.end(), "announce");
    ASSERT_NE(announced, r.host.events.end());
    // Each announcement is followed straight away by a 3000 pause, and it comes before the drum
    // sound starts.
    EXPECT_EQ(*(announced + 1), "pause 3000");
    EXPECT_LT(announced - r.host.events.begin(),
              std::find(r.host.events.begin(), r.host.events.end(), "sound drum.wav loop") -
                  r.host.events.begin());
    r.host.clearEvents();

    r.cycle.OnDraw(true);
    EXPECT_TRUE(r.host.announcements.empty());
    // std::filesystem::u8path("获奖人员名单如下：") goes with the winners shown, for a host that
    // reads them.
    ASSERT_EQ(r.host.announcedWinners.size(), 1u);
    EXPECT_EQ(r.host.announcedWinners.front(), r.cycle.shownNames());
    EXPECT_FALSE(r.cycle.shownNames().empty());
    // The stop's last event is a pause of 100.
    EXPECT_EQ(r.host.events.back(), "pause 100");
}

// ---- the end of the show ----

TEST_F(DrawCycleTest, AfterTheLastPrizeTheDrawShowsTheWinnersOnceAndThenOnlyAgain) {
    // Two places, two a turn: one turn empties the table.
    DrawRig& r = open(PrizeIni({{"头奖", 2, 2}}), Names(10));
    r.drawTurnAt(0);
    EXPECT_EQ(prizeValue("SYSTEM", "COUNT"), "0"); // the next start sets up a fresh table
    EXPECT_TRUE(r.app.prizeTable().empty());
    const Strings winners = Lines(ReadBytes(WinnersFile(dir.path())));
    r.host.clearEvents();

    r.cycle.OnDraw(true);
    EXPECT_TRUE(r.cycle.resultsShown());
    EXPECT_EQ(r.cycle.promptText(), G("完 获奖名单如下"));
    EXPECT_EQ(r.cycle.currentPrizeName(), G("头奖"));
    // The first draw after the end shows the scroller, announces, pauses 1000, loads the winners
    // file's lines and sets the scroller running with step 2.
    EXPECT_EQ(r.host.events, (Strings{"scrollerVisible 1", "startScroller", "invalidatePrompt",
                                      "announce", "pause 1000", "scrollerLines", "scrollerStep 2",
                                      "scrollerVisible 1", "pictureVisible 0", "startScroller"}));
    EXPECT_EQ(r.host.announcements, Strings{G("抽奖完毕。获奖名单如下：")});
    EXPECT_EQ(r.host.scrollerLines, winners);

    // Later draw commands show the scroller again without reloading its lines.
    WriteBytes(WinnersFile(dir.path()), "(x)late\n");
    r.host.clearEvents();
    r.cycle.OnDraw(false);
    EXPECT_EQ(r.host.events,
              (Strings{"scrollerVisible 1", "startScroller", "invalidatePrompt", "stopRollTimer"}));
    EXPECT_EQ(r.host.scrollerLines, winners);
}

TEST_F(DrawCycleTest, AnEmptyPoolAsksWhetherToEnd) {
    struct Case {
        bool extraDraw;
        bool yes;
    };
    // Every pairing of command (draw or extra draw) with answer (yes or no).
    for (Case c : {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(std::to_string(c.extraDraw) + std::to_string(c.yes));
        // Two people for a prize of ten, two a turn: the first turn empties the pool.
        DrawRig& r = open(PrizeIni({{"奖", 10, 2}}), Names(2));
        r.drawTurnAt(0);
        ASSERT_TRUE(r.cycle.pool().empty());
        r.host.clearEvents();
        r.host.answerYes = c.yes;

        c.extraDraw ? r.cycle.OnExtraDraw() : r.cycle.OnDraw(false);
        ASSERT_EQ(r.host.questions.size(), 1u);
        EXPECT_EQ(r.host.questions[0].text, G("抽奖人员池已经为空，程序即将退出。确定?"));
        EXPECT_EQ(r.host.questions[0].caption, G("提示"));
        EXPECT_TRUE(r.host.messages.empty()); // no pool-size warning before it
        // Yes closes the program; no shows the results instead.
        EXPECT_EQ(r.host.closed, c.yes);
        EXPECT_EQ(r.cycle.resultsShown(), !c.yes);
        // Only the draw command hides the prize picture with the results.
        EXPECT_EQ(r.host.saw("pictureVisible 0"), !c.yes && !c.extraDraw);
        EXPECT_TRUE(r.host.announcements.empty());
    }
}

// Fewer people than places: every draw command, main or extra, warns before
// it starts, and the draw goes on once the box is answered.
TEST_F(DrawCycleTest, EveryDrawCommandWarnsWhenThePoolIsSmallerThanThePlaces) {
    // Five people against ten places gives the first warning; after the draw's turn takes two,
    // three people against eight places gives the second.
    DrawRig& r = open(PrizeIni({{"奖", 10, 2}}), Names(5));
    ASSERT_TRUE(r.host.messages.empty());
    struct Command {
        bool extra;
        const char* warning;
    };
    // The turn of the draw takes two people and two places.
    for (const Command c : {Command{false, "警告：抽奖名单总人数5小于设定的获奖的总人数10"},
                            Command{true, "警告：抽奖名单总人数3小于设定的获奖的总人数8"}}) {
        const bool extra = c.extra;
        SCOPED_TRACE(extra ? "extra draw" : "draw");
        r.host.messages.clear();
        extra ? r.cycle.OnExtraDraw() : r.cycle.OnDraw(false);
        ASSERT_EQ(r.host.messages.size(), 1u);
        EXPECT_EQ(r.host.messages[0].text, G(c.warning));
        EXPECT_EQ(r.host.messages[0].caption, G("警告"));
        EXPECT_EQ(r.host.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_TRUE(extra ? r.cycle.extraRolling() : r.cycle.rolling());
        // A second call of the same command stops the roll it started.
        extra ? r.cycle.OnExtraDraw() : r.cycle.OnDraw(false); // stop
    }
}

// ---- extra draws ----

TEST_F(DrawCycleTest, AnExtraDrawBeforeAnyDrawUsesAnEmptyNameAndLeavesThePrizes) {
    const Strings names = Names(100);
    DrawRig& r = open(Templates::PrizeTemplate(), names);
    const std::string prizeBefore = ReadBytes(PrizeFile(dir.path()));

    // Before any draw there is no current prize, so the prompt holds the fixed word with an empty
    // prize name.
    r.cycle.OnExtraDraw();
    EXPECT_TRUE(r.cycle.extraRolling());
    EXPECT_EQ(r.cycle.promptText(), G("抽取"));
    EXPECT_EQ(r.host.events, (Strings{"startRollTimer", "sound drum.wav loop", "invalidateRows 6",
                                      "invalidatePrompt"}));
    r.cycle.setRollCursor(5);
    r.cycle.RollTick();
    // An extra draw shows one name per tick.
    EXPECT_EQ(r.cycle.shownNames(), namesAt({5}));

    // The tick moved the cursor to 6, so the stop draws position 6.
    const std::string winner = nameAt(6);
    r.cycle.OnExtraDraw();
    EXPECT_FALSE(r.cycle.extraRolling());
    EXPECT_EQ(r.cycle.promptText(), G("加抽第1名"));
    EXPECT_EQ(r.cycle.shownNames(), Strings{winner});
    EXPECT_EQ(r.cycle.extraDrawCount(), 1);
    EXPECT_EQ(ReadBytes(WinnersFile(dir.path())), G("(追加奖)") + winner + "\n");
    EXPECT_EQ(ReadBytes(dir / std::filesystem::u8path("中奖结果_20141231203000.txt")),
              "0: 2014-12-31 20:30:00 " + G("加抽第1个是:") + winner + "\r\n");
    EXPECT_EQ(ReadBytes(ListFile(dir.path())), ListText(Without(names, {winner})));
    // Extra draws take names from the pool and list but leave the prize settings untouched.
    EXPECT_EQ(ReadBytes(PrizeFile(dir.path())), prizeBefore);
}

TEST_F(DrawCycleTest, AnExtraDrawAfterTheResultsHidesThemAndDrawsAnAddedPrize) {
    DrawRig& r = open(PrizeIni({{"头奖", 1, 1}}), Names(10));
    // One place, one a turn: this turn empties the table, and the next OnDraw shows the results.
    r.drawTurnAt(0);
    r.cycle.OnDraw(false); // the results
    ASSERT_TRUE(r.cycle.resultsShown());
    r.host.clearEvents();

    r.cycle.OnExtraDraw();
    EXPECT_FALSE(r.host.scrollerVisible);
    EXPECT_FALSE(r.host.scrollerTimerRunning);
    EXPECT_EQ(r.cycle.promptText(), G("抽取追加奖"));
    r.cycle.setRollCursor(2);
    const std::string winner = nameAt(2);
    r.cycle.OnExtraDraw();
    // After the results the extra prize is counted without a place word, and its run-log line uses
    // a different phrase.
    EXPECT_EQ(r.cycle.promptText(), G("追加奖1名"));
    const Strings log =
        Lines(ReadBytes(dir / std::filesystem::u8path("中奖结果_20141231203000.txt")));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "1: 2014-12-31 20:30:00 " + G("追加奖一名是:") + winner);
    EXPECT_EQ(Lines(ReadBytes(WinnersFile(dir.path()))).back(), G("(追加奖)") + winner);
    // The results stay marked as shown after the extra winner is recorded.
    EXPECT_TRUE(r.cycle.resultsShown());
}

TEST_F(DrawCycleTest, TheExtraDrawCountRestartsWhenThePrizeChanges) {
    DrawRig& r = open(PrizeIni({{"A", 5, 5}, {"B", 8, 4}}), Names(40));
    // A's five places go in one turn, but extra draws stay under A's name until B's first turn.
    r.drawTurnAt(0); // A is used up with this turn
    r.cycle.OnExtraDraw();
    r.cycle.OnExtraDraw();
    EXPECT_EQ(r.cycle.promptText(), G("加抽A第1名"));
    r.cycle.OnExtraDraw();
    r.cycle.OnExtraDraw();
    EXPECT_EQ(r.cycle.promptText(), G("加抽A第2名"));
    EXPECT_EQ(Lines(ReadBytes(WinnersFile(dir.path()))).back().rfind("(A)", 0), 0u);

    r.drawTurnAt(0); // the first turn of B
    EXPECT_EQ(r.cycle.currentPrizeName(), "B");
    // Starting B resets the extra count to 0, so B's first extra winner is number 1.
    EXPECT_EQ(r.cycle.extraDrawCount(), 0);
    r.cycle.OnExtraDraw();
    r.cycle.OnExtraDraw();
    EXPECT_EQ(r.cycle.promptText(), G("加抽B第1名"));
}

TEST_F(DrawCycleTest, EachCommandIsIgnoredWhileTheOtherRolls) {
    DrawRig& r = open(Templates::PrizeTemplate(), Names(20));
    r.cycle.OnDraw(false);
    r.host.clearEvents();
    // While the main roll runs, an extra-draw command produces no events and changes no state; the
    // reverse holds below.
    r.cycle.OnExtraDraw();
    EXPECT_TRUE(r.host.events.empty());
    EXPECT_TRUE(r.cycle.rolling());
    EXPECT_FALSE(r.cycle.extraRolling());
    r.cycle.OnDraw(false); // stop

    r.cycle.OnExtraDraw();
    r.host.clearEvents();
    r.cycle.OnDraw(false);
    EXPECT_TRUE(r.host.events.empty());
    EXPECT_TRUE(r.cycle.extraRolling());
    EXPECT_FALSE(r.cycle.rolling());
}

// ---- prizes that cannot be drawn ----

TEST_F(DrawCycleTest, APrizeWithNothingToDrawEmptiesThePromptAndSaysWhy) {
    // Nothing to draw in three ways: no places a turn, no places left, and a negative total paired
    // with the largest per-turn count.
    for (const TestPrize& prize : {TestPrize{"奖", 10, 0}, TestPrize{"奖", 0, 5},
                                   TestPrize{"奖", -2147483647 - 1, 2147483647}}) {
        DrawRig& r = open(PrizeIni({prize}), Names(10));
        r.cycle.OnDraw(false);
        EXPECT_FALSE(r.cycle.rolling());
        // The prompt is cleared to empty rather than left on the previous text.
        EXPECT_EQ(r.cycle.promptText(), "");
        ASSERT_EQ(r.host.messages.size(), 1u);
        EXPECT_EQ(r.host.messages[0].text, G("警告：抽奖已经完成或者每次抽取人数为0"));
        EXPECT_EQ(r.host.messages[0].caption, G("警告"));
        EXPECT_TRUE(r.host.saw("invalidatePrompt"));
    }
}

TEST_F(DrawCycleTest, ARollWhosePrizeTableWasEmptiedMeanwhileStopsAndShowsTheResults) {
    DrawRig& r = open(Templates::PrizeTemplate(), Names(20));
    r.cycle.OnDraw(false);
    // The table is emptied directly, behind the running roll.
    r.app.prizeTable().records().clear(); // the prize settings page removed every prize
    r.cycle.OnDraw(false);
    EXPECT_FALSE(r.cycle.rolling());
    EXPECT_FALSE(r.host.rollTimerRunning);
    EXPECT_TRUE(r.cycle.resultsShown());
    EXPECT_EQ(r.cycle.pool().size(), 20u);
    // The stopped roll no longer blocks the other command.
    r.cycle.OnExtraDraw(); // not blocked by a forgotten roll
    EXPECT_TRUE(r.cycle.extraRolling());
}

TEST_F(DrawCycleTest, ARollWhosePrizeLostItsPerTurnCountMeanwhileStops) {
    DrawRig& r = open(Templates::PrizeTemplate(), Names(20));
    r.cycle.OnDraw(false);
    // The per-turn count of the rolling prize is set to 0 mid-roll.
    r.app.prizeTable().records().front().perCount = 0;
    r.cycle.RollTick();
    // With no places a turn, a tick shows nobody.
    EXPECT_TRUE(r.cycle.shownNames().empty());
    r.cycle.OnDraw(false);
    EXPECT_FALSE(r.cycle.rolling());
    EXPECT_FALSE(r.host.rollTimerRunning);
    EXPECT_EQ(r.cycle.pool().size(), 20u);
}

// ---- files that cannot be written ----

// Once its journal is written a turn has happened: a file that cannot be
// written keeps the journal, the screen says results are waiting, and no new
// turn starts before they are written; then the next one finishes them first.
TEST_F(DrawCycleTest, AFileThatCannotBeWrittenKeepsTheTurnWaitingUntilItIs) {
    const Strings names = Names(20);
    DrawRig& r = open(PrizeIni({{"鼓励奖", 10, 5}}), names);
    // A folder where the winners file should be, so writing it fails.
    fs::create_directory(WinnersFile(dir.path())); // a folder where the file should be
    r.cycle.OnDraw(false);
    r.cycle.setRollCursor(0);
    const Strings winners = namesAt({0, 1, 2, 3, 4});
    r.cycle.OnDraw(false);

    ASSERT_EQ(r.host.messages.size(), 1u);
    EXPECT_EQ(r.host.messages[0].caption, G("警告"));
    const std::string& text = r.host.messages[0].text;
    // The message says the turn was drawn and recorded for recovery, and carries the platform's
    // reason in brackets.
    EXPECT_EQ(text.rfind(G("警告：本轮中奖结果已抽出并记入恢复记录")), 0u) << Gbk::toUtf8(text);
    EXPECT_NE(text.find(G("中奖结果文件无法写入（")), std::string::npos);
    EXPECT_NE(text.find("Is a directory"), std::string::npos);
    EXPECT_TRUE(r.cycle.resultsWaiting());
    EXPECT_TRUE(fs::exists(TurnJournal::FilePath(dir.path())));
    EXPECT_EQ(r.cycle.shownNames(), winners);
    // Memory has already moved on: five names left the pool, and the prize holds 5 places left and
    // 5 drawn.
    EXPECT_EQ(r.cycle.pool().size(), 15u);
    EXPECT_EQ(r.app.prizeTable().records().at(0).totalCount, 5);
    EXPECT_EQ(r.app.prizeTable().records().at(0).drawnCount, 5);

    // Still blocked: the next turn does not start.
    r.host.clearEvents();
    r.cycle.OnDraw(false);
    EXPECT_FALSE(r.cycle.rolling());
    ASSERT_EQ(r.host.messages.size(), 1u);
    // A new turn is refused with a warning as long as the earlier results still cannot be saved;
    // the journal stays.
    EXPECT_EQ(r.host.messages[0].text.rfind(G("警告：上一轮的中奖结果仍无法保存（")), 0u);
    EXPECT_TRUE(fs::exists(TurnJournal::FilePath(dir.path())));

    // Unblocked: the next turn writes the waiting results first, then rolls.
    fs::remove(WinnersFile(dir.path()));
    r.host.clearEvents();
    r.cycle.OnDraw(false);
    // The waiting results are written and the journal removed before this turn starts rolling.
    EXPECT_TRUE(r.cycle.rolling());
    EXPECT_TRUE(r.host.messages.empty());
    EXPECT_FALSE(r.cycle.resultsWaiting());
    EXPECT_FALSE(fs::exists(TurnJournal::FilePath(dir.path())));
    EXPECT_EQ(Lines(ReadBytes(WinnersFile(dir.path()))), Prefixed(G("(鼓励奖)"), winners));
    EXPECT_EQ(ReadBytes(ListFile(dir.path())), ListText(Without(names, winners)));
    EXPECT_EQ(prizeValue("NO1", "CURINDEX"), "5");
    // Stopping this turn gives the prize's last five places, making ten winners and emptying the
    // table.
    r.cycle.OnDraw(false);
    EXPECT_EQ(Lines(ReadBytes(WinnersFile(dir.path()))).size(), 10u);
    EXPECT_EQ(prizeValue("SYSTEM", "COUNT"), "0");
}

// ---- the turn journal ----

std::set<std::string> FileNamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) {
        names.insert(item.path().filename().u8string());
    }
    return names;
}

TEST_F(DrawCycleTest, ATurnAndAnExtraDrawLeaveTheirFilesAndNoJournal) {
    DrawRig& r = open(Templates::PrizeTemplate(), Names(100));
    r.drawTurnAt(3);
    r.cycle.OnExtraDraw();
    r.cycle.OnExtraDraw();
    EXPECT_TRUE(r.host.messages.empty());
    EXPECT_EQ(Lines(ReadBytes(WinnersFile(dir.path()))).size(), 6u);
    // Exactly the show's own files plus the winners file and run log; no journal or temporary file
    // is left.
    EXPECT_EQ(FileNamesIn(dir.path()),
              (std::set<std::string>{"zanvor.ini", "lottery.ini", "抽奖名单.txt", "中奖结果.txt",
                                     "中奖结果_20141231203000.txt"}));
}

// A turn whose journal cannot be written does not happen: nobody is drawn,
// the names stay in the pool and the list, the prize does not move, and the
// operator is told why.
TEST_F(DrawCycleTest, AJournalThatCannotBeWrittenMeansNoTurn) {
    const Strings names = Names(20);
    DrawRig& r = open(PrizeIni({{"鼓励奖", 10, 5}}), names);
    const std::string prizesBefore = ReadBytes(PrizeFile(dir.path()));
    // A folder where the journal is first written.
    fs::create_directory(TurnJournal::TempFilePath(dir.path()));
    r.cycle.OnDraw(false);
    r.cycle.setRollCursor(0);
    r.cycle.OnDraw(false);

    ASSERT_EQ(r.host.messages.size(), 1u);
    EXPECT_EQ(r.host.messages[0].caption, G("警告"));
    EXPECT_EQ(r.host.messages[0].text.rfind(G("警告：本轮结果无法保存（")), 0u);
    // The message says that nobody was drawn this turn, with the platform's reason.
    EXPECT_NE(r.host.messages[0].text.find(G("本轮没有抽出任何人")), std::string::npos);
    EXPECT_NE(r.host.messages[0].text.find("Is a directory"), std::string::npos);
    EXPECT_FALSE(r.cycle.rolling());
    EXPECT_TRUE(r.cycle.shownNames().empty());
    // The prompt returns to the text a fresh start shows.
    EXPECT_EQ(r.cycle.promptText(), G("准备开始抽奖"));
    EXPECT_EQ(r.cycle.pool().size(), 20u);
    EXPECT_EQ(r.app.prizeTable().records().at(0).totalCount, 10);
    EXPECT_EQ(r.app.prizeTable().records().at(0).drawnCount, 0);
    EXPECT_FALSE(fs::exists(WinnersFile(dir.path())));
    // No run log is created when the turn does not happen.
    EXPECT_TRUE(RunLogFiles(dir.path()).empty());
    EXPECT_EQ(ReadBytes(ListFile(dir.path())), ListText(names));
    EXPECT_EQ(ReadBytes(PrizeFile(dir.path())), prizesBefore);
    EXPECT_FALSE(fs::exists(TurnJournal::FilePath(dir.path())));

    // Once the journal can be written, the same places are drawn.
    fs::remove(TurnJournal::TempFilePath(dir.path()));
    r.host.clearEvents();
    r.drawTurnAt(0);
    EXPECT_TRUE(r.host.messages.empty());
    EXPECT_EQ(r.cycle.promptText(), G("鼓励奖第1-5名"));
    EXPECT_EQ(Lines(ReadBytes(WinnersFile(dir.path()))).size(), 5u);
}

} // namespace
