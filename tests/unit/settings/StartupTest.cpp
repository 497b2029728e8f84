#include "AppTestSupport.h"
#include "base/FileIo.h"
#include "base/SingleInstanceGuard.h"
#include "base/TurnJournal.h"
#include "settings/BuiltInSounds.h"
#include "settings/ShowSnapshot.h"
#include "settings/Templates.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kNormalStart = {"splash 3000", "main window"};

class StartupTest : public AppFolderTest {
protected:
    void put(const FolderSnapshot& files) {
        for (const auto& [name, bytes] : files) {
            WriteBytes(folder() / std::filesystem::u8path(name), bytes);
        }
    }
    FakeShell start() {
        FakeShell shell;
        CLotteryApp app(folder());
        const bool ran = app.InitInstance(shell);
        // Start-up says the show ran exactly when its main window did.
        EXPECT_EQ(ran, shell.reachedMainWindow());
        problems = app.startupProblems();
        return shell;
    }
    // What the last start() left for the one start-up message (UTF-8).
    std::vector<std::string> problems;
};

const std::string S = Templates::StyleTemplate();
const std::string P = Templates::PrizeTemplate();
const std::string W = "\xD5\xC5\xC8\xFD\r\n"; // a winner's line
const std::string kExhausted = "[SYSTEM]\r\nCOUNT=0\r\nMAXPERCOUNT=6\r\n";
const std::string kRunning =
    "[SYSTEM]\r\nCOUNT=1\r\nMAXPERCOUNT=6\r\n[NO1]\r\nNAME=A\r\nTOTALCOUNT=5\r\nPERCOUNT=1\r\n";

// The sounds start-up writes from the program's own copies where they are missing.
FolderSnapshot withSounds(FolderSnapshot files) {
    for (const BuiltInSounds::File& sound : BuiltInSounds::All()) {
        files.emplace(sound.name, std::string(sound.bytes));
    }
    return files;
}

struct StartCase {
    const char* what;
    FolderSnapshot before;
    FolderSnapshot after;
};

} // namespace

TEST_F(StartupTest, SettingsFilesAreCreatedOrResetAsTheShowRequires) {
    const std::string winnerName = gbk("获奖");
    const StartCase cases[] = {
        {"first start in an empty folder", {}, {{"zanvor.ini", S}, {"lottery.ini", P}}},
        {"exhausted prize file: reset, winners go, run logs stay",
         {{"zanvor.ini", S},
          {"lottery.ini", kExhausted},
          {"中奖结果.txt", W},
          {"中奖结果_2026-01-01.txt", W}},
         {{"zanvor.ini", S}, {"lottery.ini", P}, {"中奖结果_2026-01-01.txt", W}}},
        {"blanks around 0 are dropped by the reader",
         {{"zanvor.ini", S}, {"lottery.ini", "[system]\r\ncount = 0 \r\n"}, {"中奖结果.txt", W}},
         {{"zanvor.ini", S}, {"lottery.ini", P}}},
        {"COUNT 00 reads as zero: the show is over",
         {{"zanvor.ini", S}, {"lottery.ini", "[SYSTEM]\r\nCOUNT=00\r\n"}, {"中奖结果.txt", W}},
         {{"zanvor.ini", S}, {"lottery.ini", P}}},
        {"COUNT +0 reads as zero: the show is over",
         {{"zanvor.ini", S}, {"lottery.ini", "[SYSTEM]\r\nCOUNT=+0\r\n"}, {"中奖结果.txt", W}},
         {{"zanvor.ini", S}, {"lottery.ini", P}}},
        {"COUNT ten is no number: nothing is reset",
         {{"zanvor.ini", S}, {"lottery.ini", "[SYSTEM]\r\nCOUNT=ten\r\n"}, {"中奖结果.txt", W}},
         {{"zanvor.ini", S}, {"lottery.ini", "[SYSTEM]\r\nCOUNT=ten\r\n"}, {"中奖结果.txt", W}}},
        {"COUNT 0x is no number: nothing is reset",
         {{"zanvor.ini", S}, {"lottery.ini", "[SYSTEM]\r\nCOUNT=0x\r\n"}, {"中奖结果.txt", W}},
         {{"zanvor.ini", S}, {"lottery.ini", "[SYSTEM]\r\nCOUNT=0x\r\n"}, {"中奖结果.txt", W}}},
        {"empty COUNT is not 0",
         {{"zanvor.ini", S}, {"lottery.ini", "[SYSTEM]\r\nCOUNT=\r\n"}, {"中奖结果.txt", W}},
         {{"zanvor.ini", S}, {"lottery.ini", "[SYSTEM]\r\nCOUNT=\r\n"}, {"中奖结果.txt", W}}},
        {"missing COUNT is not 0",
         {{"zanvor.ini", S}, {"lottery.ini", "[NO1]\r\nCOUNT=0\r\n"}, {"中奖结果.txt", W}},
         {{"zanvor.ini", S}, {"lottery.ini", "[NO1]\r\nCOUNT=0\r\n"}, {"中奖结果.txt", W}}},
        {"a show under way is left alone",
         {{"zanvor.ini", S}, {"lottery.ini", kRunning}, {"中奖结果.txt", W}},
         {{"zanvor.ini", S}, {"lottery.ini", kRunning}, {"中奖结果.txt", W}}},
        {"missing prize file: template, winners go",
         {{"zanvor.ini", S}, {"中奖结果.txt", W}},
         {{"zanvor.ini", S}, {"lottery.ini", P}}},
        {"existing style file is never rewritten",
         {{"zanvor.ini", "\xFF\xFE garbage\n[SYSTEM\n="}, {"lottery.ini", kRunning}},
         {{"zanvor.ini", "\xFF\xFE garbage\n[SYSTEM\n="}, {"lottery.ini", kRunning}}},
        {"empty style file is never rewritten",
         {{"zanvor.ini", ""}},
         {{"zanvor.ini", ""}, {"lottery.ini", P}}},
        {"WINNERFILE names the winners file",
         {{"zanvor.ini", "[SYSTEM]\r\nWINNERFILE=" + winnerName + "\r\n"},
          {"lottery.ini", kExhausted},
          {"获奖.txt", W},
          {"中奖结果.txt", W}},
         {{"zanvor.ini", "[SYSTEM]\r\nWINNERFILE=" + winnerName + "\r\n"},
          {"lottery.ini", P},
          {"中奖结果.txt", W}}},
        {"empty WINNERFILE means 中奖结果",
         {{"zanvor.ini", "[SYSTEM]\r\nWINNERFILE=\r\n"},
          {"lottery.ini", kExhausted},
          {"中奖结果.txt", W}},
         {{"zanvor.ini", "[SYSTEM]\r\nWINNERFILE=\r\n"}, {"lottery.ini", P}}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            std::filesystem::remove_all(entry.path());
        }
        put(c.before);
        const FakeShell shell = start();
        EXPECT_EQ(shell.calls, kNormalStart);
        EXPECT_EQ(shell.filesAtMainWindow, withSounds(c.after));
        EXPECT_EQ(Snapshot(folder()), withSounds(c.after));
        EXPECT_EQ(problems, std::vector<std::string>{});
    }
}

// What start-up cannot do it does not leave unsaid, nor half done: each
// problem is one entry of the start-up message the main window shows (no box
// of its own), and a finished show whose winners file cannot be removed is not
// reset, so no fresh prize table stands beside the old show's winners.
TEST_F(StartupTest, WhatStartUpCannotWriteOrRemoveIsToldInTheStartUpMessage) {
    const std::string kFolder = "<folder>"; // Snapshot's mark for a folder
    struct ProblemCase {
        const char* what;
        FolderSnapshot before; // kFolder makes a folder
        FolderSnapshot after;
        std::vector<std::string> told; // how each problem begins (UTF-8)
    };
    const ProblemCase cases[] = {
        {"the style template cannot be written",
         {{".zanvor.ini.saving", kFolder}},
         {{".zanvor.ini.saving", kFolder}, {"lottery.ini", P}},
         {"样式文件 " + (folder() / "zanvor.ini").u8string() +
          " 不存在，也无法写入默认内容（不是普通文件（"}},
        {"the prize template cannot be written at the first start",
         {{"zanvor.ini", S}, {".lottery.ini.saving", kFolder}},
         {{"zanvor.ini", S}, {".lottery.ini.saving", kFolder}},
         {"奖项文件不存在，默认奖项也无法写入 " + (folder() / "lottery.ini").u8string() +
          "（不是普通文件（"}},
        {"the prize template cannot be written after a finished show",
         {{"zanvor.ini", S},
          {"lottery.ini", kExhausted},
          {"中奖结果.txt", W},
          {".lottery.ini.saving", kFolder}},
         {{"zanvor.ini", S}, {"lottery.ini", kExhausted}, {".lottery.ini.saving", kFolder}},
         {"上一场的奖项已全部抽完，但新的默认奖项无法写入 "}},
        {"the old winners cannot be removed after a finished show",
         {{"zanvor.ini", S}, {"lottery.ini", kExhausted}, {"中奖结果.txt", kFolder}},
         {{"zanvor.ini", S}, {"lottery.ini", kExhausted}, {"中奖结果.txt", kFolder}},
         {"上一场的中奖结果文件 " +
          (folder() / std::filesystem::u8path("中奖结果.txt")).u8string() +
          " 无法删除（不是普通文件（"}},
        {"the old winners cannot be removed with no prize file",
         {{"zanvor.ini", S}, {"中奖结果.txt", kFolder}},
         {{"zanvor.ini", S}, {"中奖结果.txt", kFolder}},
         {"上一场的中奖结果文件 "}},
        {"the list cannot be kept at the show's start",
         {{"zanvor.ini", S}, {"抽奖名单.txt", W}, {".zanfor-start-list.txt.saving", kFolder}},
         {{"zanvor.ini", S},
          {"抽奖名单.txt", W},
          {".zanfor-start-list.txt.saving", kFolder},
          {"lottery.ini", P}},
         {"无法保存本场开始时的抽奖名单"}},
    };
    for (const ProblemCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            std::filesystem::remove_all(entry.path());
        }
        for (const auto& [name, bytes] : c.before) {
            if (bytes == kFolder) {
                std::filesystem::create_directories(folder() / std::filesystem::u8path(name) /
                                                    "inside");
            } else {
                WriteBytes(folder() / std::filesystem::u8path(name), bytes);
            }
        }
        const FakeShell shell = start();
        EXPECT_EQ(shell.calls, kNormalStart); // no box of its own
        EXPECT_EQ(shell.filesAtMainWindow, withSounds(c.after));
        ASSERT_EQ(problems.size(), c.told.size());
        for (std::size_t i = 0; i < problems.size(); ++i) {
            const std::string text = Gbk::toUtf8(problems[i]);
            EXPECT_EQ(text.rfind(c.told[i], 0), 0u) << text;
        }
    }
}

// A folder holding nothing but the program gets the roll and stop sounds
// from the program's own copies, as it gets the settings templates: whole
// WAV files, written before the main window runs. Sounds the operator put
// there, even broken ones (the start-up check tells of those), stay as they
// are; a sound that cannot be written is told with why.
TEST_F(StartupTest, MissingSoundsAreWrittenFromTheProgramsOwnCopies) {
    ASSERT_EQ(BuiltInSounds::All().size(), 2u);
    for (const BuiltInSounds::File& sound : BuiltInSounds::All()) {
        SCOPED_TRACE(sound.name);
        ASSERT_GT(sound.bytes.size(), 44u * 1000);
        EXPECT_EQ(sound.bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(sound.bytes.substr(8, 8), "WAVEfmt ");
    }
    const std::string ownDrum = "RIFF....WAVE the operator's own";
    const struct {
        const char* what;
        FolderSnapshot before;
        FolderSnapshot sounds; // drum.wav and gong.wav at the main window
        std::vector<std::string> told;
    } cases[] = {
        {"an empty folder", {}, withSounds({}), {}},
        {"the operator's own drum and a broken gong stay",
         {{"drum.wav", ownDrum}, {"gong.wav", ""}},
         {{"drum.wav", ownDrum}, {"gong.wav", ""}},
         {}},
        {"only the gong is missing",
         {{"drum.wav", ownDrum}},
         {{"drum.wav", ownDrum}, {"gong.wav", std::string(BuiltInSounds::All()[1].bytes)}},
         {}},
        {"the drum cannot be written",
         {{".drum.wav.saving", "<folder>"}},
         {{"gong.wav", std::string(BuiltInSounds::All()[1].bytes)}},
         {"声音文件 " + (folder() / "drum.wav").u8string() +
          " 不存在，也无法写入程序自带的声音（不是普通文件（"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            std::filesystem::remove_all(entry.path());
        }
        for (const auto& [name, bytes] : c.before) {
            if (bytes == "<folder>") {
                std::filesystem::create_directories(folder() / name / "inside");
            } else {
                WriteBytes(folder() / name, bytes);
            }
        }
        const FakeShell shell = start();
        EXPECT_EQ(shell.calls, kNormalStart);
        FolderSnapshot sounds;
        for (const char* name : {"drum.wav", "gong.wav"}) {
            if (const auto it = shell.filesAtMainWindow.find(name);
                it != shell.filesAtMainWindow.end()) {
                sounds.insert(*it);
            }
        }
        EXPECT_EQ(sounds, c.sounds);
        ASSERT_EQ(problems.size(), c.told.size());
        for (std::size_t i = 0; i < problems.size(); ++i) {
            const std::string text = Gbk::toUtf8(problems[i]);
            EXPECT_EQ(text.rfind(c.told[i], 0), 0u) << text;
        }
    }
}

TEST_F(StartupTest, SecondInstanceIsToldAndTouchesNothing) {
    SingleInstanceGuard running("zanfor");
    ASSERT_EQ(running.acquire(), SingleInstanceGuard::Result::Acquired);
    for (const FolderSnapshot& files :
         {FolderSnapshot{}, FolderSnapshot{{"lottery.ini", kExhausted}, {"中奖结果.txt", W}}}) {
        put(files);
        const FakeShell shell = start();
        EXPECT_EQ(shell.calls, std::vector<std::string>{"message"});
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_EQ(shell.messages[0].text, "APP is running");
        EXPECT_EQ(shell.messages[0].icon, MessageIcon::Stop);
        EXPECT_EQ(Snapshot(folder()), files);
    }
}

TEST_F(StartupTest, WholeShowFromFirstStartToTheNextFreshTable) {
    // First start: templates. The main window draws every prize, appending each
    // winner to the winners file as the draw does.
    FakeShell first;
    first.whileMainWindowRuns = [](CLotteryApp& app) {
        app.LoadDisplaySettings();
        PrizeTable& table = app.prizeTable();
        int guard = 0;
        while (!table.empty() && ++guard < 100) {
            const PrizeRecord current = table.records().front();
            ASSERT_TRUE(FileIo::AppendFile(app.folder().winnersFile(), current.name + "\r\n"));
            ASSERT_TRUE(
                table.saveProgress(current.perCount, current.drawnCount + current.perCount));
            table.load();
        }
    };
    {
        CLotteryApp app(folder());
        app.InitInstance(first);
    }
    EXPECT_EQ(first.calls, kNormalStart);
    EXPECT_EQ(ReadBytes(file("lottery.ini")), kExhausted);
    EXPECT_EQ(ReadBytes(file("中奖结果.txt")).size(), 18u * 8); // 18 turns of "NNNNNN\r\n"

    // The next start sets up a fresh show.
    const FakeShell second = start();
    EXPECT_EQ(second.calls, kNormalStart);
    EXPECT_EQ(Snapshot(folder()),
              withSounds(FolderSnapshot{{"zanvor.ini", S}, {"lottery.ini", P}}));
}

// A main window that could not start the show (its participant list is
// missing, empty or unreadable) makes start-up report a refusal, so the
// program ends with a failure status.
TEST_F(StartupTest, AShowTheMainWindowRefusedIsAFailedStart) {
    FakeShell shell;
    shell.showRuns = false;
    CLotteryApp app(folder());
    EXPECT_FALSE(app.InitInstance(shell));
    EXPECT_TRUE(shell.reachedMainWindow());
}

// A turn of the draw cut short by a crash is dealt with before anything else
// reads the files: a committed turn is finished first, so that the prize file
// it leaves decides whether a new show begins; one never committed is dropped.
TEST_F(StartupTest, AnInterruptedTurnIsFinishedBeforeTheShowMayBeReset) {
    const std::string added = "(A)x\n";
    const std::string kRunningLater =
        "[SYSTEM]\r\nCOUNT=1\r\nMAXPERCOUNT=6\r\n[NO1]\r\nNAME=A\r\nTOTALCOUNT=4\r\nPERCOUNT=1\r\n";
    const auto journal = [&](const std::string& prizesAfter) {
        TurnJournal turn(folder());
        turn.add(TurnJournal::Write::append(folder() / std::filesystem::u8path("中奖结果.txt"),
                                            W.size(), added));
        turn.add(
            TurnJournal::Write::replace(folder() / std::filesystem::u8path("名单.txt"), "y\r\n"));
        turn.add(TurnJournal::Write::replace(folder() / "lottery.ini", prizesAfter));
        return turn.encode().value();
    };
    const FolderSnapshot midShow = {{"zanvor.ini", S},
                                    {"lottery.ini", kRunning},
                                    {"中奖结果.txt", W},
                                    {"名单.txt", "x\r\ny\r\n"}};
    const auto with = [](FolderSnapshot files, const std::string& name, const std::string& bytes) {
        files[name] = bytes;
        return files;
    };
    const std::string lastTurn = journal(kExhausted);
    const FolderSnapshot freshShow = {{"zanvor.ini", S}, {"lottery.ini", P}, {"名单.txt", "y\r\n"}};
    const StartCase cases[] = {
        {"the last turn of a show, committed, nothing applied",
         with(midShow, TurnJournal::kFileName, lastTurn), freshShow},
        {"the last turn of a show, applied, its journal not yet removed",
         with(with(with(midShow, "lottery.ini", kExhausted), "中奖结果.txt", W + added),
              TurnJournal::kFileName, lastTurn),
         freshShow},
        {"a turn in the middle of a show",
         with(midShow, TurnJournal::kFileName, journal(kRunningLater)),
         {{"zanvor.ini", S},
          {"lottery.ini", kRunningLater},
          {"中奖结果.txt", W + added},
          {"名单.txt", "y\r\n"}}},
        {"a journal never committed",
         with(midShow, TurnJournal::TempFilePath({}).filename().u8string(), lastTurn), midShow},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : std::filesystem::directory_iterator(folder())) {
            std::filesystem::remove_all(entry.path());
        }
        put(c.before);
        const FakeShell shell = start();
        EXPECT_EQ(shell.calls, kNormalStart);
        EXPECT_EQ(shell.filesAtMainWindow, withSounds(c.after));
    }
}

TEST_F(StartupTest, AnInterruptedTurnThatCannotBeFinishedStopsTheStartAndKeepsItsJournal) {
    std::filesystem::create_directory(file("中奖结果.txt")); // where the winners file should be
    TurnJournal turn(folder());
    turn.add(TurnJournal::Write::append(file("中奖结果.txt"), 0, "(A)x\n"));
    turn.add(TurnJournal::Write::replace(file("lottery.ini"), kExhausted));
    const std::string journal = turn.encode().value();
    put({{"zanvor.ini", S}, {"lottery.ini", kRunning}, {TurnJournal::kFileName, journal}});

    const FakeShell shell = start();
    EXPECT_EQ(shell.calls, std::vector<std::string>{"message"});
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].caption, gbk("警告"));
    EXPECT_EQ(shell.messages[0].icon, MessageIcon::Exclamation);
    const std::string text = Gbk::toUtf8(shell.messages[0].text);
    EXPECT_EQ(text.rfind("上次中断的一轮抽奖结果无法补写完成（"), 0u) << text;
    EXPECT_NE(text.find("中奖结果.txt: Is a directory"), std::string::npos) << text;
    EXPECT_NE(text.find(TurnJournal::kFileName), std::string::npos) << text;
    // The journal waits for the next start; the finished show was not reset.
    EXPECT_EQ(ReadBytes(folder() / TurnJournal::kFileName), journal);
    EXPECT_EQ(ReadBytes(file("lottery.ini")), kExhausted);
}

// The list as it stood when the show began is kept beside it, with its
// SHA-256, at every start until the first winner is recorded; after that the
// kept list stays, until a fresh prize table begins the next show.
TEST_F(StartupTest, TheListIsKeptAtTheShowsStartUntilTheFirstWinner) {
    const std::string list = gbk("张三\r\n李四\r\n王五\r\n");
    const std::string sha = "SHA256=" + ShowSnapshot::Sha256Hex(list) + "\r\n";
    put({{"zanvor.ini", S}, {"抽奖名单.txt", gbk("张三\r\n")}});
    start();
    put({{"抽奖名单.txt", list}}); // corrected before the first draw
    EXPECT_EQ(start().calls, kNormalStart);
    EXPECT_EQ(ReadBytes(file("zanfor-start-list.txt")), list);
    const std::string record = ReadBytes(file("zanfor-start.ini"));
    EXPECT_NE(record.find(sha), std::string::npos) << record;
    EXPECT_NE(record.find("LISTFILE=" + gbk("抽奖名单.txt") + "\r\n"), std::string::npos);

    // A winner is recorded: later starts keep the show's first list.
    put({{"lottery.ini", kRunning},
         {"中奖结果.txt", W},
         {"抽奖名单.txt", gbk("李四\r\n王五\r\n")}});
    start();
    EXPECT_EQ(ReadBytes(file("zanfor-start-list.txt")), list);
    EXPECT_EQ(ReadBytes(file("zanfor-start.ini")), record);

    // The show is over: the next start sets up a new one and keeps its list.
    put({{"lottery.ini", kExhausted}});
    start();
    EXPECT_EQ(ReadBytes(file("zanfor-start-list.txt")), gbk("李四\r\n王五\r\n"));
}

// A show folder named on the command line (--folder) that is not there is
// said to be missing, and nothing is made.
TEST_F(StartupTest, AFolderThatIsNotThereIsToldAndNotMade) {
    FakeShell shell;
    CLotteryApp app(folder() / "missing");
    EXPECT_FALSE(app.InitInstance(shell));
    EXPECT_EQ(shell.calls, std::vector<std::string>{"message"});
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(Gbk::toUtf8(shell.messages[0].text),
              "抽奖文件夹" + (folder() / "missing").u8string() + "不存在。程序即将退出。");
    EXPECT_FALSE(std::filesystem::exists(folder() / "missing"));
}
