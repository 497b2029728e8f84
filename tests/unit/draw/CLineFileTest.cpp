#include "draw/CLineFile.h"

#include "PrintErrorKind.h"
#include "TempFolder.h"
#include "base/Gbk.h"

#include <cctype>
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

    // The show's phrase for the kind, the platform's words after it.
    const Result<Strings> missing = CLineFile::ReadLines(dir / "missing.txt");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.kind(), ErrorKind::NotFound);
    // The platform's words differ (strerror, Windows' message): the file and
    // the phrase around them do not.
    const std::string told = Gbk::toUtf8(missing.error());
    const std::string start = "文件或文件夹不存在（" + (dir / "missing.txt").u8string() + ": ";
    EXPECT_EQ(told.rfind(start, 0), 0u) << told;
    EXPECT_GT(told.size(), start.size() + std::string("）").size()) << told;
    EXPECT_EQ(told.substr(told.size() - std::string("）").size()), "）") << told;

    const Result<Strings> folder = CLineFile::ReadEntries(dir / "folder.txt");
    EXPECT_FALSE(folder);
    EXPECT_EQ(folder.kind(), ErrorKind::NotAFile);
    EXPECT_EQ(Gbk::toUtf8(folder.error()).rfind("不是普通文件（", 0), 0u);
    EXPECT_LE(folder.error().size(), CLineFile::kMaxErrorBytes);
    EXPECT_TRUE(fs::is_directory(dir / "folder.txt"));

    // A very long path is cut within the bound, between two of its words, with "…".
    const fs::path longName =
        dir / std::string(100, 'x') / std::string(100, 'y') / (std::string(100, 'z') + ".txt");
    const Result<Strings> cut = CLineFile::ReadLines(longName);
    EXPECT_FALSE(cut);
    EXPECT_LE(cut.error().size(), CLineFile::kMaxErrorBytes);
    const std::string text = Gbk::toUtf8(cut.error());
    const std::string opening = "文件或文件夹不存在（";
    const std::string closing = "…）";
    ASSERT_EQ(text.rfind(opening, 0), 0u) << text;
    ASSERT_GE(text.size(), opening.size() + closing.size()) << text;
    EXPECT_EQ(text.substr(text.size() - closing.size()), closing) << text;
    const std::string kept =
        text.substr(opening.size(), text.size() - opening.size() - closing.size());
    // Where the cut falls depends on the length of the temporary folder's
    // path; wherever it is, no word is cut: the kept part ends at a path
    // separator or the whole path goes on with one.
    const std::string whole = longName.u8string();
    ASSERT_FALSE(kept.empty()) << text;
    ASSERT_LT(kept.size(), whole.size()) << text;
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    EXPECT_TRUE(!isWordChar(kept.back()) || !isWordChar(whole[kept.size()])) << text;
    EXPECT_EQ(longName.u8string().rfind(kept, 0), 0u) << text;
}

TEST(CLineFile, RefusesFilesBeyondItsBoundsWithoutReadingThem) {
    TempFolder dir;

    WriteBytes(dir / "lines.txt", std::string(CLineFile::kMaxLines + 1, '\n'));
    const Result<Strings> tooMany = CLineFile::ReadLines(dir / "lines.txt");
    EXPECT_FALSE(tooMany);
    EXPECT_EQ(tooMany.kind(), ErrorKind::TooLarge);
    EXPECT_EQ(Gbk::toUtf8(tooMany.error()), "文件过大（超过 2000000 行）");

    WriteBytes(dir / "lines.txt", std::string(CLineFile::kMaxLines, '\n'));
    const Result<Strings> atBound = CLineFile::ReadLines(dir / "lines.txt");
    ASSERT_TRUE(atBound);
    EXPECT_EQ(atBound.value().size(), CLineFile::kMaxLines);

    // A sparse file: its size is refused before anything is read.
    { std::ofstream(dir / "huge.txt"); }
    fs::resize_file(dir / "huge.txt", CLineFile::kMaxFileBytes + 1);
    const Result<Strings> huge = CLineFile::ReadEntries(dir / "huge.txt");
    EXPECT_FALSE(huge);
    EXPECT_EQ(huge.kind(), ErrorKind::TooLarge);
    EXPECT_EQ(Gbk::toUtf8(huge.error()).rfind("文件过大（", 0), 0u) << huge.error();
}

} // namespace
