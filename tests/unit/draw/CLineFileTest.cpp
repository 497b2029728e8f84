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

    const Result<Strings> entries = CLineFile::ReadEntries(dir / "list.txt");
    ASSERT_TRUE(entries) << entries.error();
    EXPECT_EQ(entries.value(), (Strings{"a\n", "\n", "b\n", "x\ry\n", "n\0l\n"s, "last"}));

    const Result<Strings> lines = CLineFile::ReadLines(dir / "list.txt");
    ASSERT_TRUE(lines) << lines.error();
    EXPECT_EQ(lines.value(), (Strings{"a", "", "b", "x\ry", "n\0l"s, "last"}));
}

TEST(CLineFile, TextModeBytesSkipEmptyElementsAndEndEveryLine) {
    EXPECT_EQ(CLineFile::TextModeBytes({"a\n", "\n", "", "c", "\0\n"s}), "a\r\n\r\nc\r\n\0\r\n"s);
    EXPECT_EQ(CLineFile::ToTextMode("x\ny\n"), "x\r\ny\r\n");
}

TEST(CLineFile, ReadingAndWritingBackKeepsACrLfFileByteForByte) {
    TempFolder dir;
    const std::string bytes = "\xd5\xc5\xc8\xfd\r\n\r\n\x81\x30\xff\r\n";
    WriteBytes(dir / "list.txt", bytes);
    const Result<Strings> entries = CLineFile::ReadEntries(dir / "list.txt");
    ASSERT_TRUE(entries);
    EXPECT_EQ(CLineFile::TextModeBytes(entries.value()), bytes);
}

TEST(CLineFile, FailuresSayWhyInTheShowsWords) {
    TempFolder dir;
    fs::create_directory(dir / "folder.txt");

    const Result<Strings> missing = CLineFile::ReadLines(dir / "missing.txt");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("No such file"), std::string::npos) << missing.error();

    const Result<Strings> folder = CLineFile::ReadEntries(dir / "folder.txt");
    EXPECT_FALSE(folder);
    EXPECT_FALSE(folder.error().empty());
    EXPECT_LE(folder.error().size(), CLineFile::kMaxErrorBytes);
    EXPECT_TRUE(fs::is_directory(dir / "folder.txt"));

    // A very long path is cut to the bound, at a character boundary.
    const fs::path longName = dir / std::string(300, 'x');
    const Result<Strings> cut = CLineFile::ReadLines(longName);
    EXPECT_FALSE(cut);
    EXPECT_EQ(cut.error().size(), CLineFile::kMaxErrorBytes);
}

TEST(CLineFile, RefusesFilesBeyondItsBoundsWithoutReadingThem) {
    TempFolder dir;

    WriteBytes(dir / "lines.txt", std::string(CLineFile::kMaxLines + 1, '\n'));
    const Result<Strings> tooMany = CLineFile::ReadLines(dir / "lines.txt");
    EXPECT_FALSE(tooMany);
    EXPECT_NE(tooMany.error().find("too many lines"), std::string::npos) << tooMany.error();

    WriteBytes(dir / "lines.txt", std::string(CLineFile::kMaxLines, '\n'));
    const Result<Strings> atBound = CLineFile::ReadLines(dir / "lines.txt");
    ASSERT_TRUE(atBound);
    EXPECT_EQ(atBound.value().size(), CLineFile::kMaxLines);

    // A sparse file: its size is refused before anything is read.
    { std::ofstream(dir / "huge.txt"); }
    fs::resize_file(dir / "huge.txt", CLineFile::kMaxFileBytes + 1);
    const Result<Strings> huge = CLineFile::ReadEntries(dir / "huge.txt");
    EXPECT_FALSE(huge);
    EXPECT_NE(huge.error().find("too large"), std::string::npos) << huge.error();
}

} // namespace
