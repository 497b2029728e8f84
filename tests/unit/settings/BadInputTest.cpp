/*
 * Feeds the program settings and surroundings it cannot use as meant, and checks that loading and
 * start-up stay within bounds and leave the folder's files as they were. PrizeTable and
 * ProfileAccess clamp or refuse oversized counts, values and files, and garbage files give
 * defaults. An unreadable settings file, a read-only folder or a lock that cannot be opened stops
 * start-up with a single warning before the splash. Checks that need a process of their own, peak
 * memory and running without root, run in a forked child that reports back through its exit status
 * or a pipe.
 */
#include "AppTestSupport.h"
#include "settings/BuiltInSounds.h"
#include "settings/PrizeTable.h"
#include "settings/ProfileAccess.h"
#include "settings/ProfileDocument.h"
#include "settings/Templates.h"

#include <chrono>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class BadInputTest : public AppFolderTest {
protected:
    // Starts the app with a FakeShell that loads the display settings while the main window runs.
    FakeShell start() {
        FakeShell shell;
        shell.whileMainWindowRuns = [](CLotteryApp& app) { app.LoadDisplaySettings(); };
        CLotteryApp app(folder());
        const bool ran = app.InitInstance(shell);
        // Start-up says the show ran exactly when its main window did.
        EXPECT_EQ(ran, shell.reachedMainWindow());
        return shell;
    }
};

// The shell calls of a start that met no problem: a 3000 ms splash, then the main window, and no
// message.
const std::vector<std::string> kNormalStart = {"splash 3000", "main window"};

// Bytes that look like nothing, line ends and brackets included.
std::string garbage(std::size_t size) {
    std::string out(size, '\0');
    // Fixed seed, so every call of a given size gives the same bytes and a failure repeats.
    std::uint32_t x = 12345;
    for (char& c : out) {
        x = x * 1103515245u + 12345u;
        // Takes bits 23 and up of the state; the cast keeps 8 of them, so any byte value can
        // occur, NUL, CR, LF and brackets included.
        c = static_cast<char>(x >> 23);
    }
    return out;
}

} // namespace

TEST_F(BadInputTest, HugeCountIsBounded) {
    // COUNT asks for two billion prizes. The table is capped at kMaxCount records, and the one
    // named section still gives the first record.
    WriteBytes(file("lottery.ini"), "[SYSTEM]\r\nCOUNT=2000000000\r\n[NO1]\r\nNAME=A\r\n");
    PrizeTable table(file("lottery.ini"));
    table.load();
    EXPECT_EQ(table.records().size(), static_cast<std::size_t>(PrizeTable::kMaxCount));
    EXPECT_EQ(table.records().front().name, "A");
}

TEST_F(BadInputTest, FileOfEmptySectionsDoesNotHangTheLoad) {
    // Every prize section looked up among a million section headers: a hang
    // guard with a wide margin, not a speed target.
    std::string text = "[SYSTEM]\r\nCOUNT=2000000000\r\n";
    // Each header is 5 bytes. Stopping 8 short keeps the file under kMaxFileBytes, so it is still
    // read.
    while (text.size() < ProfileAccess::kMaxFileBytes - 8) {
        text += "[x]\r\n";
    }
    WriteBytes(file("lottery.ini"), text);
    const auto begin = std::chrono::steady_clock::now();
    PrizeTable table(file("lottery.ini"));
    table.load();
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_EQ(table.records().size(), static_cast<std::size_t>(PrizeTable::kMaxCount));
    EXPECT_LT(seconds, 5.0);
}

TEST_F(BadInputTest, FileOfEmptyLinesTakesBoundedMemory) {
    // The largest file that is still read, made of nothing but line ends: the
    // most lines per byte. Measured in a child, whose peak memory is its own.
    WriteBytes(file("zanvor.ini"), "[SYSTEM]\r\nMAINTITLE=x\r\n" +
                                       std::string(ProfileAccess::kMaxFileBytes - 30, '\n'));
    // The file is 23 bytes of header plus kMaxFileBytes - 30 line ends, 7 bytes under the bound.
    // The child's ru_maxrss covers only its own peak, not that of the test runner.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        struct rusage before;
        getrusage(RUSAGE_SELF, &before);
        const std::string title =
            ProfileAccess::ReadProfileValue(file("zanvor.ini"), "SYSTEM", "MAINTITLE");
        struct rusage after;
        getrusage(RUSAGE_SELF, &after);
        // ru_maxrss is in kilobytes here, so /1024 gives MB. Growth is capped at 254 so it fits an
        // exit status, with 255 kept for a wrong value.
        const long grewMb = (after.ru_maxrss - before.ru_maxrss) / 1024;
        // _exit, not exit, so the child does not run the exit handlers or flush the stdio buffers
        // it copied from the parent.
        _exit(title != "x" ? 255 : static_cast<int>(std::min(grewMb, 254L)));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 255) << "the value was not read";
    EXPECT_LT(WEXITSTATUS(status), 100) << "peak memory grew by " << WEXITSTATUS(status) << " MB";
}

TEST_F(BadInputTest, FileOverTheBoundIsNeitherReadNorRewritten) {
    const std::string big =
        "[SYSTEM]\r\nCOUNT=5\r\nMAINTITLE=t\r\n" + std::string(ProfileAccess::kMaxFileBytes, ';');
    WriteBytes(file("lottery.ini"), big);
    WriteBytes(file("zanvor.ini"), big);

    // Too large to read, so the value reads as empty.
    EXPECT_EQ(ProfileAccess::ReadProfileValue(file("lottery.ini"), "SYSTEM", "COUNT"), "");
    const Result<> write =
        ProfileAccess::WriteProfileValue(file("lottery.ini"), "SYSTEM", "COUNT", "4");
    EXPECT_FALSE(write);
    EXPECT_NE(write.error().find("too large"), std::string::npos) << write.error();

    CLotteryApp app(folder());
    app.LoadDisplaySettings();
    EXPECT_TRUE(app.prizeTable().empty());
    EXPECT_EQ(app.looks().mainTitleText, ""); // read as an empty file: reader defaults
    EXPECT_EQ(app.looks().prompt.fontSize, 50);
    // Saving refuses too, so neither oversized file is rewritten.
    EXPECT_FALSE(app.SaveMainTitle("new"));
    EXPECT_FALSE(app.SavePromptAreaStyle(app.looks().prompt));
    EXPECT_EQ(ReadBytes(file("lottery.ini")), big);
    EXPECT_EQ(ReadBytes(file("zanvor.ini")), big);
}

TEST_F(BadInputTest, UnreadableSettingsFileStopsTheStartWithAClearMessage) {
    const std::string big =
        "[SYSTEM]\r\nCOUNT=0\r\n" + std::string(ProfileAccess::kMaxFileBytes, 'x');
    for (const char* name : {"zanvor.ini", "lottery.ini"}) {
        for (bool asFolder : {false, true}) {
            SCOPED_TRACE(std::string(name) + (asFolder ? " as a folder" : " too large"));
            // Both files are removed each round, so only one of them is bad at a time.
            std::filesystem::remove_all(file("zanvor.ini"));
            std::filesystem::remove_all(file("lottery.ini"));
            WriteBytes(file("中奖结果.txt"), "w\r\n");
            if (asFolder) {
                std::filesystem::create_directory(file(name));
            } else {
                WriteBytes(file(name), big);
            }
            const FolderSnapshot before = Snapshot(folder());
            const FakeShell shell = start();
            // The warning comes before the splash, and the main window is never reached.
            EXPECT_EQ(shell.calls, std::vector<std::string>{"message"});
            ASSERT_EQ(shell.messages.size(), 1u);
            EXPECT_EQ(shell.messages[0].caption, gbk("警告"));
            EXPECT_EQ(shell.messages[0].icon, MessageIcon::Exclamation);
            EXPECT_NE(shell.messages[0].text.find(name), std::string::npos)
                << Gbk::toUtf8(shell.messages[0].text);
            EXPECT_EQ(Snapshot(folder()), before);
        }
    }
}

TEST_F(BadInputTest, GarbageSettingsFilesStartWithDefaultsAndStayAsTheyAre) {
    const std::string style = garbage(64 * 1024);
    // A [SYSTEM] section follows the garbage, with a NUL before COUNT; the table must still come
    // out empty.
    const std::string prizes = garbage(32 * 1024) + "\r\n[SYSTEM]\r\n\0COUNT=0\r\n";
    WriteBytes(file("zanvor.ini"), style);
    WriteBytes(file("lottery.ini"), prizes);
    WriteBytes(file("中奖结果.txt"), "w\r\n");
    // The sounds are there, so the folder's files are the settings under test.
    for (const BuiltInSounds::File& sound : BuiltInSounds::All()) {
        WriteBytes(folder() / sound.name, std::string(sound.bytes));
    }
    const FolderSnapshot before = Snapshot(folder());
    FakeShell shell;
    // The expected defaults: an empty table, 6 list rows, list font 80 and the default list file
    // name.
    shell.whileMainWindowRuns = [](CLotteryApp& app) {
        app.LoadDisplaySettings();
        EXPECT_TRUE(app.prizeTable().empty());
        EXPECT_EQ(app.prizeTable().listRowCount(), 6);
        EXPECT_EQ(app.looks().list.fontSize, 80);
        EXPECT_EQ(app.folder().listFileName(), gbk("抽奖名单.txt"));
    };
    CLotteryApp app(folder());
    app.InitInstance(shell);
    EXPECT_EQ(shell.calls, kNormalStart);
    // A start with unusable settings files rewrites none of them.
    EXPECT_EQ(Snapshot(folder()), before);
}

TEST_F(BadInputTest, AbsurdNumbersAndLongValuesStartWithinBounds) {
    const std::string long100k(100 * 1024, 'L');
    WriteBytes(file("zanvor.ini"), "[SYSTEM]\r\nMAINTITLE=" + long100k +
                                       "\r\n[TITLESTYLE]\r\n"
                                       "FONTSIZE=99999999999\r\nLEFT=-99999999999\r\nFONTNAME=" +
                                       long100k + "\r\n");
    // One count beyond int, one beyond that by far, and a negative one. Positive counts clamp to
    // kMaxCount, and the negative one gives no records.
    for (const char* count : {"2000000000", "-5", "99999999999999"}) {
        SCOPED_TRACE(count);
        const std::string prizes = std::string("[SYSTEM]\r\nCOUNT=") + count +
                                   "\r\nMAXPERCOUNT=2000000000\r\n[NO1]\r\nNAME=" + long100k +
                                   "\r\nTOTALCOUNT=2147483647\r\n[NO2]\r\nTOTALCOUNT=2147483647\r\n"
                                   "IMAGE=" +
                                   long100k + "\r\n";
        WriteBytes(file("lottery.ini"), prizes);
        FakeShell shell;
        const bool positive = count[0] != '-';
        shell.whileMainWindowRuns = [&](CLotteryApp& app) {
            app.LoadDisplaySettings();
            const PrizeTable& table = app.prizeTable();
            EXPECT_EQ(table.records().size(), positive ? std::size_t(PrizeTable::kMaxCount) : 0u);
            EXPECT_EQ(table.listRowCount(), PrizeTable::kMaxListRows);
            if (positive) {
                EXPECT_EQ(table.records()[0].name.size(), PrizeRecord::kMaxNameBytes);
                EXPECT_EQ(table.records()[1].image.size(), PrizeRecord::kMaxImageBytes);
                EXPECT_EQ(table.totalRemaining(), 2147483647); // saturated, not wrapped
            }
            // The 100 KiB values are cut to 4095 bytes, and numbers beyond int clamp to its
            // largest and smallest values.
            EXPECT_EQ(app.looks().mainTitleText.size(), 4095u);
            EXPECT_EQ(app.looks().prompt.fontSize, 2147483647);
            EXPECT_EQ(app.looks().prompt.left, -2147483647 - 1);
            EXPECT_EQ(app.looks().prompt.fontName.size(), 4095u);
        };
        CLotteryApp app(folder());
        app.InitInstance(shell);
        EXPECT_EQ(shell.calls, kNormalStart);
        // The prize file is only read and is never rewritten with the clamped values.
        EXPECT_EQ(ReadBytes(file("lottery.ini")), prizes);
    }
}

TEST_F(BadInputTest, ReadOnlyProgramFolderRefusesAndTouchesNothing) {
    // Files a start would change: a missing style file, an exhausted prize file
    // and a winners file.
    WriteBytes(file("lottery.ini"), "[SYSTEM]\r\nCOUNT=0\r\n");
    WriteBytes(file("中奖结果.txt"), "w\r\n");
    const FolderSnapshot before = Snapshot(folder());
    namespace fs = std::filesystem;
    // Only the read and execute bits remain for everyone, so no file can be made, changed or
    // removed in the folder.
    fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    // Root writes through any mode, so the start runs in a child that gives
    // up root; the lock folder must then let that user in.
    fs::permissions(m_runtime.path(), fs::perms::all);

    // The shell exists only in the child's memory, so the child sends its calls and messages back
    // through the pipe.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(pipeFds[0]);
        // Groups, then gid, then uid are dropped, because after setuid the others can no longer be
        // changed. Exit 77 means the setup failed, and the parent then skips.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(77);
        }
        // The folder is still writable, so the read-only case cannot be tested in this process.
        if (FileIo::FolderIsWritable(folder())) {
            _exit(77);
        }
        FakeShell shell;
        CLotteryApp app(folder());
        app.InitInstance(shell);
        std::string report;
        // The calls are joined with |, followed by each message's caption, text and icon.
        for (const std::string& call : shell.calls) {
            report += call + "|";
        }
        for (const FakeShell::Message& m : shell.messages) {
            report += m.caption + "|" + m.text + "|" +
                      (m.icon == MessageIcon::Exclamation ? "exclamation" : "other");
        }
        (void)!write(pipeFds[1], report.data(), report.size());
        _exit(0);
    }
    // The parent closes its own write end; otherwise the read below would never see end of file.
    close(pipeFds[1]);
    std::string report;
    char buffer[512];
    // Reads until the child's write end closes when it exits.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "cannot make a folder read-only for this process";
    }
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // Exactly one message and no other call, naming the folder in its text.
    EXPECT_EQ(report, "message|" + gbk("警告") + "|" + gbk("程序文件夹") +
                          FileIo::ToGbkText(folder()) +
                          gbk("不可写，抽奖结果无法保存。程序即将退出。") + "|exclamation");
    EXPECT_EQ(Snapshot(folder()), before);
}

TEST_F(BadInputTest, LockThatCannotBeCreatedStopsTheStartWithAClearMessage) {
    // A folder where the lock file should be: the lock cannot be opened.
    std::filesystem::create_directory(m_runtime / "zanfor.lock");
    WriteBytes(file("lottery.ini"), "[SYSTEM]\r\nCOUNT=0\r\n");
    const FolderSnapshot before = Snapshot(folder());
    const FakeShell shell = start();
    EXPECT_EQ(shell.calls, std::vector<std::string>{"message"});
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].caption, gbk("警告"));
    // The message names the lock path so the user can find it.
    EXPECT_NE(shell.messages[0].text.find((m_runtime / "zanfor.lock").string()), std::string::npos)
        << Gbk::toUtf8(shell.messages[0].text);
    // The refused start changes no file of the program folder.
    EXPECT_EQ(Snapshot(folder()), before);
}
