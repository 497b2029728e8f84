#include "base/FileIo.h"

#include "TempFolder.h"
#include "base/Gbk.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

} // namespace

TEST(FileIo, ReplaceFileWritesNewAndReplacesOldWithoutLeftovers) {
    TempFolder tmp;
    const fs::path file = tmp / "lottery.ini";

    ASSERT_TRUE(FileIo::ReplaceFile(file, "first\r\n"));
    EXPECT_EQ(ReadBytes(file), "first\r\n");
    ASSERT_TRUE(FileIo::ReplaceFile(file, std::string("second\0with NUL", 15)));
    EXPECT_EQ(ReadBytes(file), std::string("second\0with NUL", 15));
    ASSERT_TRUE(FileIo::ReplaceFile(file, ""));
    EXPECT_EQ(ReadBytes(file), "");
    EXPECT_EQ(namesIn(tmp.path()), std::set<std::string>{"lottery.ini"});
}

TEST(FileIo, ReplaceFileThatFailsLeavesTheOldStateAndNoTempFile) {
    TempFolder tmp;
    // A folder in the way: the rename cannot replace it.
    const fs::path folderInTheWay = tmp / "lottery.ini";
    fs::create_directory(folderInTheWay);
    WriteBytes(folderInTheWay / "inside.txt", "keep");
    const Result<> r = FileIo::ReplaceFile(folderInTheWay, "new");
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error().empty());
    EXPECT_TRUE(fs::is_directory(folderInTheWay));
    EXPECT_EQ(ReadBytes(folderInTheWay / "inside.txt"), "keep");
    EXPECT_EQ(namesIn(tmp.path()), std::set<std::string>{"lottery.ini"});

    // A folder that does not exist.
    EXPECT_FALSE(FileIo::ReplaceFile(tmp / "missing" / "x.ini", "new"));
    EXPECT_EQ(namesIn(tmp.path()), std::set<std::string>{"lottery.ini"});
}

TEST(FileIo, ReplaceFileCutShortByAFullDiskKeepsTheOldContent) {
    // A file-size limit makes the write fail half way, as a full disk would.
    TempFolder tmp;
    const fs::path file = tmp / "zanvor.ini";
    WriteBytes(file, "old content\r\n");
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        const Result<> r = FileIo::ReplaceFile(file, std::string(4096, 'x'));
        _exit(r ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut write was reported as success";
    EXPECT_EQ(ReadBytes(file), "old content\r\n");
    EXPECT_EQ(namesIn(tmp.path()), std::set<std::string>{"zanvor.ini"});
}

TEST(FileIo, ReaderNeverSeesAHalfReplacedFile) {
    // While another process replaces the file over and over with one of two
    // large contents, every read sees one of them whole.
    TempFolder tmp;
    const fs::path file = tmp / "lottery.ini";
    const std::string a(256 * 1024, 'a');
    const std::string b(300 * 1024, 'b');
    ASSERT_TRUE(FileIo::ReplaceFile(file, a));
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        for (int i = 0;; ++i) {
            FileIo::ReplaceFile(file, i % 2 ? a : b);
        }
    }
    int reads = 0;
    int sawB = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline && (reads < 2000 || sawB == 0)) {
        const Result<std::string> read = FileIo::ReadFile(file, 1 << 20);
        ASSERT_TRUE(read);
        const std::string& bytes = read.value();
        ASSERT_TRUE(bytes == a || bytes == b) << "read " << bytes.size() << " bytes";
        sawB += bytes == b;
        ++reads;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_GT(sawB, 0);
    // A writer killed at any instant leaves one of the two contents.
    const std::string last = ReadBytes(file);
    EXPECT_TRUE(last == a || last == b);
}

TEST(FileIo, AppendFileCreatesThenAppends) {
    TempFolder tmp;
    const fs::path file = tmp / "winners.txt";
    ASSERT_TRUE(FileIo::AppendFile(file, "one\r\n"));
    ASSERT_TRUE(FileIo::AppendFile(file, "two\r\n"));
    ASSERT_TRUE(FileIo::AppendFile(file, ""));
    EXPECT_EQ(ReadBytes(file), "one\r\ntwo\r\n");
    EXPECT_FALSE(FileIo::AppendFile(tmp.path(), "x"));
    EXPECT_FALSE(FileIo::AppendFile(tmp / "missing" / "w.txt", "x"));
}

TEST(FileIo, AppendFileFromCutsWhatAnInterruptedTryLeftSoRepeatingItIsHarmless) {
    TempFolder tmp;
    const fs::path file = tmp / "winners.txt";
    struct Case {
        const char* what;
        std::string before; // the file when the append is (re)tried; "-" for missing
        std::string after;
    };
    const Case cases[] = {
        {"first try on a missing file", "-", "new\n"},
        {"first try", "old\n", "old\nnew\n"},
        {"after a try cut short", "old\nne", "old\nnew\n"},
        {"after a whole try", "old\nnew\n", "old\nnew\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        if (c.before != "-") {
            WriteBytes(file, c.before);
        }
        const std::uint64_t sizeBefore = c.before == "-" ? 0 : 4;
        ASSERT_TRUE(FileIo::AppendFileFrom(file, sizeBefore, "new\n"));
        EXPECT_EQ(ReadBytes(file), c.after);
        ASSERT_TRUE(FileIo::AppendFileFrom(file, sizeBefore, "new\n"));
        EXPECT_EQ(ReadBytes(file), c.after);
    }
    // A file found shorter than recorded (changed by hand) keeps what it has.
    WriteBytes(file, "ol");
    ASSERT_TRUE(FileIo::AppendFileFrom(file, 4, "new\n"));
    EXPECT_EQ(ReadBytes(file), "olnew\n");
    EXPECT_FALSE(FileIo::AppendFileFrom(tmp.path(), 0, "x"));
    EXPECT_FALSE(FileIo::AppendFileFrom(tmp / "missing" / "w.txt", 0, "x"));
}

TEST(FileIo, ReadFileKeepsItsBound) {
    TempFolder tmp;
    const fs::path file = tmp / "data.bin";
    const std::string content = std::string("\r\n\0\xFF", 4) + std::string(96, 'z');
    WriteBytes(file, content);
    const Result<std::string> whole = FileIo::ReadFile(file, 100);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole.value(), content);

    const Result<std::string> tooLarge = FileIo::ReadFile(file, 99);
    EXPECT_FALSE(tooLarge);
    EXPECT_NE(tooLarge.error().find("too large"), std::string::npos) << tooLarge.error();

    EXPECT_FALSE(FileIo::ReadFile(tmp / "missing", 100));
    EXPECT_FALSE(FileIo::ReadFile(tmp.path(), 100));
}

TEST(FileIo, InFolderConvertsGbkNamesAndBackslashes) {
    const fs::path folder = "/show";
    struct Case {
        std::string gbk;
        fs::path expected;
    };
    const Case cases[] = {
        {Gbk::fromUtf8("抽奖名单.txt"), "/show/抽奖名单.txt"},
        {Gbk::fromUtf8("image\\抽奖背景.jpg"), "/show/image/抽奖背景.jpg"},
        {"prize\\sub\\ipad.png", "/show/prize/sub/ipad.png"},
        {"\\lottery.ini", "/show/lottery.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileIo::InFolder(folder, c.gbk), c.expected) << c.expected;
    }
}

TEST(FileIo, ExistsRemoveAndWritableFolder) {
    TempFolder tmp;
    const fs::path file = tmp / "x.txt";
    EXPECT_FALSE(FileIo::FileExists(file));
    EXPECT_TRUE(FileIo::FileExists(tmp.path())); // a folder counts as existing
    WriteBytes(file, "x");
    EXPECT_TRUE(FileIo::FileExists(file));
    EXPECT_TRUE(FileIo::RemoveFile(file));
    EXPECT_FALSE(FileIo::FileExists(file));
    EXPECT_TRUE(FileIo::RemoveFile(file)); // already gone counts as done
    EXPECT_TRUE(FileIo::FolderIsWritable(tmp.path()));
    EXPECT_FALSE(FileIo::FolderIsWritable(tmp / "missing"));
    EXPECT_TRUE(namesIn(tmp.path()).empty()); // the probe leaves nothing behind
}

TEST(FileIo, ProgramFolderIsTheFolderOfTheRunningExecutable) {
    const fs::path folder = FileIo::GetProgramFolder();
    EXPECT_TRUE(fs::exists(folder / "unit_base")); // this test's own executable
}
