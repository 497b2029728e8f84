/*
 * Tests the FileIo layer against real files in a TempFolder. It covers whole-file replace, plain
 * append and resumable append, bounded reads, GBK names inside a show folder, existence and
 * removal, and the writable probe. It also checks the error kind and text each failure carries,
 * and how Result passes them on. Each parameterised case runs one failing operation and reports
 * the path it used, so the check can confirm that the error text opens with that path.
 */
#include "base/FileIo.h"

#include "PrintErrorKind.h"
#include "TempFolder.h"
#include "base/Gbk.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // u8string so Chinese names compare as UTF-8 with the test's literals, whatever the
        // platform's narrow encoding.
        names.insert(entry.path().filename().u8string());
    }
    return names;
}

} // namespace

TEST(FileIo, ReplaceFileWritesNewAndReplacesOldWithoutLeftovers) {
    TempFolder tmp;
    const fs::path file = tmp / "lottery.ini";

    ASSERT_TRUE(FileIo::ReplaceFile(file, "first\r\n"));
    EXPECT_EQ(ReadBytes(file), "first\r\n");
    // The length argument keeps the embedded NUL, 15 bytes in all, so a replace that stopped at
    // NUL would show here.
    ASSERT_TRUE(FileIo::ReplaceFile(file, std::string("second\0with NUL", 15)));
    EXPECT_EQ(ReadBytes(file), std::string("second\0with NUL", 15));
    // Replacing with nothing leaves an empty file, not a missing one.
    ASSERT_TRUE(FileIo::ReplaceFile(file, ""));
    EXPECT_EQ(ReadBytes(file), "");
    // Three replaces and no temporary file left beside the target.
    EXPECT_EQ(namesIn(tmp.path()), std::set<std::string>{"lottery.ini"});
}

TEST(FileIo, ReplaceFileThatFailsLeavesTheOldStateAndNoTempFile) {
    TempFolder tmp;
    // A folder in the way: the rename cannot replace it.
    const fs::path folderInTheWay = tmp / "lottery.ini";
    fs::create_directory(folderInTheWay);
    WriteBytes(folderInTheWay / "inside.txt", "keep");
    // The target is a non-empty folder, so the final rename cannot take its place.
    const Result<> r = FileIo::ReplaceFile(folderInTheWay, "new");
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error().empty());
    EXPECT_TRUE(fs::is_directory(folderInTheWay));
    EXPECT_EQ(ReadBytes(folderInTheWay / "inside.txt"), "keep");
    EXPECT_EQ(namesIn(tmp.path()), std::set<std::string>{"lottery.ini"});

    // A folder that does not exist.
    EXPECT_FALSE(FileIo::ReplaceFile(tmp / "missing" / "x.ini", "new"));
    // The failed replace in a missing folder created neither that folder nor a temporary file.
    EXPECT_EQ(namesIn(tmp.path()), std::set<std::string>{"lottery.ini"});
}

TEST(FileIo, AppendFileCreatesThenAppends) {
    TempFolder tmp;
    const fs::path file = tmp / "winners.txt";
    ASSERT_TRUE(FileIo::AppendFile(file, "one\r\n"));
    ASSERT_TRUE(FileIo::AppendFile(file, "two\r\n"));
    // An empty append succeeds and changes nothing.
    ASSERT_TRUE(FileIo::AppendFile(file, ""));
    EXPECT_EQ(ReadBytes(file), "one\r\ntwo\r\n");
    // Neither a folder nor a path under a missing folder can be appended to.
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
        // Every case records "old\n", 4 bytes, as the size before the append, or 0 for a missing
        // file. AppendFileFrom cuts the file back to that size and then appends, so "old\nne"
        // becomes "old\n" and then "old\nnew\n".
        const std::uint64_t sizeBefore = c.before == "-" ? 0 : 4;
        ASSERT_TRUE(FileIo::AppendFileFrom(file, sizeBefore, "new\n"));
        EXPECT_EQ(ReadBytes(file), c.after);
        // A second identical try leaves the same file, which is what makes a retry harmless.
        ASSERT_TRUE(FileIo::AppendFileFrom(file, sizeBefore, "new\n"));
        EXPECT_EQ(ReadBytes(file), c.after);
    }
    // A file found shorter than recorded (changed by hand) keeps what it has.
    WriteBytes(file, "ol");
    // A file shorter than the recorded size is neither padded nor refused: "ol" plus "new\n".
    ASSERT_TRUE(FileIo::AppendFileFrom(file, 4, "new\n"));
    EXPECT_EQ(ReadBytes(file), "olnew\n");
    EXPECT_FALSE(FileIo::AppendFileFrom(tmp.path(), 0, "x"));
    EXPECT_FALSE(FileIo::AppendFileFrom(tmp / "missing" / "w.txt", 0, "x"));
}

TEST(FileIo, ReadFileKeepsItsBound) {
    TempFolder tmp;
    const fs::path file = tmp / "data.bin";
    // CR LF, NUL and 0xFF among the 100 bytes show that the read returns them untranslated.
    const std::string content = std::string("\r\n\0\xFF", 4) + std::string(96, 'z');
    WriteBytes(file, content);
    const Result<std::string> whole = FileIo::ReadFile(file, 100);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole.value(), content);

    // The bound is the largest size allowed: 100 bytes pass at 100 and fail at 99.
    const Result<std::string> tooLarge = FileIo::ReadFile(file, 99);
    EXPECT_FALSE(tooLarge);
    EXPECT_NE(tooLarge.error().find("too large"), std::string::npos) << tooLarge.error();

    EXPECT_FALSE(FileIo::ReadFile(tmp / "missing", 100));
    // A folder is not read as a file.
    EXPECT_FALSE(FileIo::ReadFile(tmp.path(), 100));
}

TEST(FileIo, InFolderConvertsGbkNamesAndBackslashes) {
    const fs::path folder = "/show";
    struct Case {
        std::string gbk;
        std::string expected; // UTF-8
    };
    // A leading backslash does not make the name absolute, so it still lands in the folder, and
    // plain ASCII is the same in GBK, so only the backslashes change.
    const Case cases[] = {
        {Gbk::fromUtf8("抽奖名单.txt"), "/show/抽奖名单.txt"},
        {Gbk::fromUtf8("image\\抽奖背景.jpg"), "/show/image/抽奖背景.jpg"},
        {"prize\\sub\\ipad.png", "/show/prize/sub/ipad.png"},
        {"\\lottery.ini", "/show/lottery.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileIo::InFolder(folder, c.gbk), fs::u8path(c.expected)) << c.expected;
    }
}

// FileExists counts folders, RemoveFile treats an already missing file as done, and the
// writability probe is false for a missing folder.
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
    // The test binary is named unit_base, so its own file must be in the returned folder.
    const fs::path folder = FileIo::GetProgramFolder();
    // This test's own executable (with its ".exe" on Windows).
    EXPECT_TRUE(fs::exists(folder / "unit_base") || fs::exists(folder / "unit_base.exe"));
}

// Every failure says what kind it is, so that the operator can be told in the
// show's words; the text is the platform's: the file, then strerror.
namespace {

// One failing operation per case. `fail` writes the path it used into `named`, so the check can
// compare the error text with it.
struct KindCase {
    const char* name;
    ErrorKind expected;
    // Does the failing operation in `tmp`; the path it names is `*named`.
    Result<> (*fail)(const TempFolder& tmp, fs::path* named);
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

// Keeps only the failure of a read, its kind and text, as a Result<> so that every case returns
// the same type.
Result<> dropValue(const Result<std::string>& r) {
    return r ? Result<>() : Result<>::failureOf(r);
}

const KindCase kKindCases[] = {
    {"readMissingFile", ErrorKind::NotFound,
     [](const TempFolder& tmp, fs::path* named) {
         *named = tmp / "missing.txt";
         return dropValue(FileIo::ReadFile(*named, 100));
     }},
    {"readThroughAFile", ErrorKind::NotFound,
     [](const TempFolder& tmp, fs::path* named) {
         // A regular file used as a folder on the path is reported as NotFound, not NotAFile.
         WriteBytes(tmp / "file", "x");
         *named = tmp / "file" / "inside.txt";
         return dropValue(FileIo::ReadFile(*named, 100));
     }},
    {"readAFolder", ErrorKind::NotAFile,
     [](const TempFolder& tmp, fs::path* named) {
         *named = tmp.path();
         // Reading a folder is NotAFile, which is distinct from a missing path.
         return dropValue(FileIo::ReadFile(*named, 100));
     }},
    {"readBeyondTheBound", ErrorKind::TooLarge,
     [](const TempFolder& tmp, fs::path* named) {
         *named = tmp / "big.txt";
         // One byte over the bound of 100 gives TooLarge.
         WriteBytes(*named, std::string(101, 'x'));
         return dropValue(FileIo::ReadFile(*named, 100));
     }},
    {"replaceInAMissingFolder", ErrorKind::NotFound,
     [](const TempFolder& tmp, fs::path* named) {
         *named = tmp / "missing" / "lottery.ini";
         return FileIo::ReplaceFile(*named, "x");
     }},
    {"replaceAFolder", ErrorKind::NotAFile,
     [](const TempFolder& tmp, fs::path* named) {
         *named = tmp / "lottery.ini";
         // A folder with content at the target: the replace is NotAFile and the folder stays.
         fs::create_directory(*named);
         WriteBytes(*named / "inside.txt", "keep");
         return FileIo::ReplaceFile(*named, "x");
     }},
    {"removeAFolder", ErrorKind::NotAFile,
     [](const TempFolder& tmp, fs::path* named) {
         *named = tmp / "winners.txt";
         fs::create_directory(*named);
         // RemoveFile does not remove a folder; it fails with NotAFile, unlike an already missing
         // file.
         return FileIo::RemoveFile(*named);
     }},
};

class FileIoFailureKind : public ::testing::TestWithParam<KindCase> {};

} // namespace

TEST_P(FileIoFailureKind, TellsTheKindAndThePlatformsWordsForTheFile) {
    const KindCase& c = GetParam();
    TempFolder tmp;
    fs::path named;
    // Each case runs in its own fresh folder.
    const Result<> r = c.fail(tmp, &named);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.kind(), c.expected);
    // The file first, then strerror: nothing in our own English.
    EXPECT_EQ(r.error().rfind(named.u8string() + ": ", 0), 0u) << r.error();
    // "cannot" stands here for the layer adding English words of its own.
    EXPECT_EQ(r.error().find("cannot"), std::string::npos) << r.error();
}

// Case names become test names, so a failure names the operation.
INSTANTIATE_TEST_SUITE_P(Cases, FileIoFailureKind, ::testing::ValuesIn(kKindCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The show's folder may be named in any language, blanks included: every
// operation reaches a file there by its own name.
TEST(FileIo, FilesInAFolderNamedInChineseWithABlank) {
    TempFolder tmp;
    const fs::path folder = tmp / std::filesystem::u8path("年会 抽奖");
    fs::create_directory(folder);
    // The GBK file name is converted for the path, and the name on disk is checked as UTF-8 below.
    const fs::path list = FileIo::InFolder(folder, Gbk::fromUtf8("抽奖名单.txt"));
    EXPECT_EQ(list.filename().u8string(), "抽奖名单.txt");
    ASSERT_TRUE(FileIo::ReplaceFile(list, "A\r\n"));
    ASSERT_TRUE(FileIo::AppendFile(list, "B\r\n"));
    ASSERT_TRUE(FileIo::FileExists(list));
    const Result<std::string> read = FileIo::ReadFile(list, 100);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value(), "A\r\nB\r\n");
    // OpenStdioFile must reach the file by that name too, and the caller closes what it returns.
    std::FILE* stdio = FileIo::OpenStdioFile(list, "rb");
    ASSERT_NE(stdio, nullptr);
    std::fclose(stdio);
    // Every operation above, the replace included, leaves only the one file.
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"抽奖名单.txt"});
    EXPECT_TRUE(FileIo::FolderIsWritable(folder));
    ASSERT_TRUE(FileIo::RemoveFile(list));
    EXPECT_FALSE(FileIo::FileExists(list));
}

TEST(Result, AFailureKeepsItsKindAndTextWhenPassedOn) {
    // A failure made from text alone has the Unspecified kind.
    const Result<> plain = Result<>::failure("only words");
    EXPECT_EQ(plain.kind(), ErrorKind::Unspecified);
    EXPECT_EQ(plain.error(), "only words");

    const Result<std::string> full = Result<std::string>::failure(ErrorKind::NoSpace, "disk");
    // failureOf carries kind and text across value types, here from string to int and then to
    // void.
    const Result<int> passed = Result<int>::failureOf(full);
    ASSERT_FALSE(passed);
    EXPECT_EQ(passed.kind(), ErrorKind::NoSpace);
    EXPECT_EQ(passed.error(), "disk");
    const Result<> asVoid = Result<>::failureOf(passed);
    EXPECT_FALSE(asVoid);
    EXPECT_EQ(asVoid.kind(), ErrorKind::NoSpace);

    // A Result built from a value is a success with Unspecified kind and an empty error.
    const Result<int> value = 7;
    EXPECT_TRUE(value);
    EXPECT_EQ(value.kind(), ErrorKind::Unspecified);
    EXPECT_TRUE(value.error().empty());
}
