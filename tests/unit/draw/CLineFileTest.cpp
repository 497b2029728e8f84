#include "draw/CLineFile.h"

#include "TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

using Strings = std::vector<std::string>;

TEST(CLineFile, ReadsTextModeLinesWithAndWithoutTheirEnds) {
    TempFolder dir;
    // CR LF and bare LF ends, a blank line, a lone CR and a NUL inside a
    // line, and a last line without an end.
    const std::string bytes = "a\r\n\r\nb\nx\ry\r\nn\0l\r\nlast"s;
    WriteBytes(dir / "list.txt", bytes);
    CLineFile file;

    Strings entries{"stale"};
    ASSERT_EQ(file.ReadEntries(dir / "list.txt", entries), 1);
    EXPECT_EQ(entries, (Strings{"a\n", "\n", "b\n", "x\ry\n", "n\0l\n"s, "last"}));

    Strings lines{"stale"};
    ASSERT_EQ(file.ReadLines(dir / "list.txt", lines), 1);
    EXPECT_EQ(lines, (Strings{"a", "", "b", "x\ry", "n\0l"s, "last"}));
    EXPECT_EQ(file.lastError(), "");
}

TEST(CLineFile, WriteLinesSkipsEmptyElementsAndEndsEveryLine) {
    TempFolder dir;
    CLineFile file;
    ASSERT_EQ(file.WriteLines(dir / "out.txt", {"a\n", "\n", "", "c", "\0\n"s}), 1);
    EXPECT_EQ(ReadBytes(dir / "out.txt"), "a\r\n\r\nc\r\n\0\r\n"s);
}

TEST(CLineFile, ReadingAndWritingBackKeepsACrLfFileByteForByte) {
    TempFolder dir;
    const std::string bytes = "\xd5\xc5\xc8\xfd\r\n\r\n\x81\x30\xff\r\n";
    WriteBytes(dir / "list.txt", bytes);
    CLineFile file;
    Strings entries;
    ASSERT_EQ(file.ReadEntries(dir / "list.txt", entries), 1);
    ASSERT_EQ(file.WriteLines(dir / "list.txt", entries), 1);
    EXPECT_EQ(ReadBytes(dir / "list.txt"), bytes);
    EXPECT_FALSE(fs::exists(dir / ".list.txt.saving"));
}

TEST(CLineFile, WriteNewReplacesAndAppendAddsRawBytes) {
    TempFolder dir;
    CLineFile file;
    ASSERT_EQ(file.Append(dir / "w.txt", "one\n"), 1); // created when missing
    ASSERT_EQ(file.Append(dir / "w.txt", "two\n"), 1);
    EXPECT_EQ(ReadBytes(dir / "w.txt"), "one\ntwo\n");
    ASSERT_EQ(file.WriteNew(dir / "w.txt", "new\n"), 1);
    EXPECT_EQ(ReadBytes(dir / "w.txt"), "new\n");
}

TEST(CLineFile, FailuresReturnZeroWithThePlatformsReasonAndTouchNothing) {
    TempFolder dir;
    fs::create_directory(dir / "folder.txt");
    CLineFile file;
    Strings lines{"kept?"};

    EXPECT_EQ(file.ReadLines(dir / "missing.txt", lines), 0);
    EXPECT_NE(file.lastError().find("No such file"), std::string::npos) << file.lastError();
    EXPECT_TRUE(lines.empty());

    EXPECT_EQ(file.Append(dir / "folder.txt", "x\n"), 0);
    EXPECT_NE(file.lastError().find("Is a directory"), std::string::npos) << file.lastError();
    EXPECT_EQ(file.WriteLines(dir / "no-such-folder" / "x.txt", {"a\n"}), 0);
    EXPECT_FALSE(file.lastError().empty());
    EXPECT_LE(file.lastError().size(), CLineFile::kMaxErrorBytes);
    EXPECT_TRUE(fs::is_directory(dir / "folder.txt"));

    // A success clears the last error.
    EXPECT_EQ(file.WriteNew(dir / "ok.txt", "x"), 1);
    EXPECT_EQ(file.lastError(), "");
}

TEST(CLineFile, RefusesFilesBeyondItsBoundsWithoutReadingThem) {
    TempFolder dir;
    CLineFile file;
    Strings lines;

    WriteBytes(dir / "lines.txt", std::string(CLineFile::kMaxLines + 1, '\n'));
    EXPECT_EQ(file.ReadLines(dir / "lines.txt", lines), 0);
    EXPECT_NE(file.lastError().find("too many lines"), std::string::npos) << file.lastError();
    EXPECT_TRUE(lines.empty());

    WriteBytes(dir / "lines.txt", std::string(CLineFile::kMaxLines, '\n'));
    EXPECT_EQ(file.ReadLines(dir / "lines.txt", lines), 1);
    EXPECT_EQ(lines.size(), CLineFile::kMaxLines);

    // A sparse file: its size is refused before anything is read.
    { std::ofstream(dir / "huge.txt"); }
    fs::resize_file(dir / "huge.txt", CLineFile::kMaxFileBytes + 1);
    EXPECT_EQ(file.ReadEntries(dir / "huge.txt", lines), 0);
    EXPECT_NE(file.lastError().find("too large"), std::string::npos) << file.lastError();
}

} // namespace
