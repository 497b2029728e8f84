// The file edge on POSIX systems: what only a second process, a file-size
// limit, a full device or permissions can show.
#include "PrintErrorKind.h"
#include "TempFolder.h"
#include "base/FileIo.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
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
            // The child only keeps replacing; the reader below checks what it sees.
            static_cast<void>(FileIo::ReplaceFile(file, i % 2 ? a : b));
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

// Every failure says what kind it is; the text is the file, then strerror.
namespace {

struct KindCase {
    const char* name;
    ErrorKind expected;
    // Does the failing operation in `tmp`; the path it names is `*named`.
    Result<> (*fail)(const TempFolder& tmp, fs::path* named);
    bool needsPermissions = false; // root reads and writes everything
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

Result<> dropValue(const Result<std::string>& r) {
    return r ? Result<>() : Result<>::failureOf(r);
}

const KindCase kKindCases[] = {
    {"appendToAFullDisk", ErrorKind::NoSpace,
     [](const TempFolder&, fs::path* named) {
         *named = "/dev/full"; // every write fails with ENOSPC
         return FileIo::AppendFile(*named, "x");
     }},
    {"readWithoutPermission", ErrorKind::AccessDenied,
     [](const TempFolder& tmp, fs::path* named) {
         *named = tmp / "secret.txt";
         WriteBytes(*named, "x");
         fs::permissions(*named, fs::perms::none);
         return dropValue(FileIo::ReadFile(*named, 100));
     },
     true},
    {"replaceInAFolderWithoutPermission", ErrorKind::AccessDenied,
     [](const TempFolder& tmp, fs::path* named) {
         fs::create_directory(tmp / "locked");
         fs::permissions(tmp / "locked", fs::perms::owner_read | fs::perms::owner_exec);
         *named = tmp / "locked" / "lottery.ini";
         return FileIo::ReplaceFile(*named, "x");
     },
     true},
};

class FileIoPosixFailureKind : public ::testing::TestWithParam<KindCase> {};

} // namespace

TEST_P(FileIoPosixFailureKind, TellsTheKindAndThePlatformsWordsForTheFile) {
    const KindCase& c = GetParam();
    if (c.needsPermissions && ::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    TempFolder tmp;
    fs::path named;
    const Result<> r = c.fail(tmp, &named);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.kind(), c.expected);
    EXPECT_EQ(r.error().rfind(named.string() + ": ", 0), 0u) << r.error();
    EXPECT_EQ(r.error().find("cannot"), std::string::npos) << r.error();
}

INSTANTIATE_TEST_SUITE_P(Cases, FileIoPosixFailureKind, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileIo, ErrnoBecomesTheKindTheOperatorIsTold) {
    const std::pair<int, ErrorKind> cases[] = {
        {ENOENT, ErrorKind::NotFound},     {ENOTDIR, ErrorKind::NotFound},
        {EACCES, ErrorKind::AccessDenied}, {EPERM, ErrorKind::AccessDenied},
        {EROFS, ErrorKind::ReadOnly},      {ENOSPC, ErrorKind::NoSpace},
        {EDQUOT, ErrorKind::NoSpace},      {EFBIG, ErrorKind::TooLarge},
        {EISDIR, ErrorKind::NotAFile},     {EIO, ErrorKind::Io},
        {EMFILE, ErrorKind::Io},
    };
    for (const auto& [err, kind] : cases) {
        EXPECT_EQ(FileIo::KindOfErrno(err), kind) << std::strerror(err);
    }
}
