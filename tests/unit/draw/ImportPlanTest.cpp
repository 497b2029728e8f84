// What an import will write, worked out from the rows of the operator's file:
// the decoding of text files, the header guessed, the name columns chosen,
// and the names with their duplicates and the ones GBK cannot hold.
#include "draw/ImportPlan.h"

#include "base/Gbk.h"
#include "draw/ParticipantImport.h"
#include "draw/SheetCellText.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using ParticipantImport::DecodeText;
using ParticipantImport::TextRow;

// The plan's names come back as GBK, so the UTF-8 expectations are converted the same way.
Strings gbk(const Strings& utf8) {
    Strings out;
    for (const std::string& s : utf8) {
        out.push_back(Gbk::fromUtf8(s));
    }
    return out;
}

// Each code unit is split into a high and a low byte and written high first for big-endian. The
// mark prepends U+FEFF, so u"A" little-endian with a mark gives FF FE 41 00. A character above
// U+FFFF arrives as two units from the literal itself.
std::string utf16(const std::u16string& text, bool bigEndian, bool mark) {
    std::string bytes;
    std::u16string all = mark ? u"\uFEFF" + text : text;
    for (char16_t unit : all) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// --- text files: every encoding an office program saves a list in ---

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string utf8; // empty: refused
};

void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeListText : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeListText, GivesUtf8OrRefusesBeforeAnythingIsWritten) {
    const Result<std::string> text = DecodeText(GetParam().bytes);
    // An empty expected text stands for a refusal, so every accepted case must decode to something
    // non-empty, and a refusal must carry an error message.
    if (GetParam().utf8.empty()) {
        ASSERT_FALSE(text);
        EXPECT_FALSE(text.error().empty());
    } else {
        ASSERT_TRUE(text) << text.error();
        EXPECT_EQ(text.value(), GetParam().utf8);
    }
}

// Marks are dropped from the decoded text, and Latin UTF-16 LE is recognised even without a mark.
// An explicit string length keeps embedded NUL bytes that a plain literal would end at. A UTF-16
// body with an odd trailing byte, or with a lone surrogate, is refused.
INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeListText,
    testing::Values(DecodeCase{"gbk", Gbk::fromUtf8("1001 张三\r\n"), "1001 张三\r\n"},
                    DecodeCase{"utf8", "1001 张三\n", "1001 张三\n"},
                    DecodeCase{"utf8_mark", "\xEF\xBB\xBF张三\n", "张三\n"},
                    DecodeCase{"utf16_le_mark", utf16(u"工号\t姓名\r\n1001\t张三\r\n", false, true),
                               "工号\t姓名\r\n1001\t张三\r\n"},
                    DecodeCase{"utf16_be_mark", utf16(u"张三\n李四\U0001F600\n", true, true),
                               "张三\n李四\U0001F600\n"},
                    DecodeCase{"utf16_le_latin_without_mark",
                               utf16(u"Alice\r\nBob\r\n", false, false), "Alice\r\nBob\r\n"},
                    DecodeCase{"refused_png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), ""},
                    DecodeCase{"refused_nul_in_text", std::string("张三\n\0李四\n", 12), ""},
                    DecodeCase{"refused_utf16_cut", utf16(u"张三", false, true) + "x", ""},
                    DecodeCase{"refused_utf16_lone_surrogate", utf16(u"\xD800张", true, true), ""},
                    DecodeCase{"refused_control_bytes", "abc\x01\x02\x03", ""},
                    DecodeCase{"refused_neither_utf8_nor_gbk", "\xFF\xFF\xFF\x80", ""}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(TextRows, SplitsCsvWithQuotesAndDropsBlankLines) {
    const auto rows = ParticipantImport::TextRows(
        "工号,姓名\r\n\"1001\",\"张,三\"\r\n\u3000 \u3000\r\n  \r\n1002 , 李四\u3000\r\n", true);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows.value().size(), 3u);
    EXPECT_EQ(rows.value()[1].cells, (Strings{"1001", "张,三"}));
    EXPECT_EQ(rows.value()[2].cells, (Strings{"1002", "李四"}));
    EXPECT_EQ(rows.value()[2].line, 5); // the blank lines still count
}

// Without CSV mode only a tab splits a line, so a name with a space stays one cell.
TEST(TextRows, KeepsATextLineWholeUnlessItHasTabs) {
    const auto rows = ParticipantImport::TextRows("1001 张三\n1002\t李四\n", false);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows.value()[0].cells, (Strings{"1001 张三"}));
    EXPECT_EQ(rows.value()[1].cells, (Strings{"1002", "李四"}));
}

// The loop writes kMaxRows + 1 lines, which is refused. Removing the last "a\n" leaves exactly
// kMaxRows lines, which is accepted, so the limit includes kMaxRows itself.
TEST(TextRows, RefusesMoreRowsThanAnyShowHas) {
    std::string many;
    for (std::size_t i = 0; i <= ParticipantImport::kMaxRows; ++i) {
        many += "a\n";
    }
    EXPECT_FALSE(ParticipantImport::TextRows(many, false));
    many.resize(many.size() - 2);
    EXPECT_TRUE(ParticipantImport::TextRows(many, false));
}

// --- the plan: header, name columns, names ---

std::vector<TextRow> rowsOf(const std::vector<Strings>& cells) {
    // Rows are numbered from 1 in order, the way text rows are when no blank line was skipped.
    std::vector<TextRow> rows;
    int line = 0;
    for (const Strings& row : cells) {
        rows.push_back({++line, row});
    }
    return rows;
}

// headerRows is the expected number of detected header rows, nameColumns holds zero-based indexes
// in the order they are joined, and names is converted to GBK before comparing.
struct PlanCase {
    const char* name;
    std::vector<Strings> rows;
    int headerRows;
    std::vector<int> nameColumns;
    Strings names; // UTF-8
};

void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << c.name;
}

class GuessPlan : public testing::TestWithParam<PlanCase> {};

// firstRowIsHeader must be true exactly when at least one header row was detected.
TEST_P(GuessPlan, FindsHeaderAndNameColumns) {
    const PlanCase& c = GetParam();
    const ImportPlan plan(rowsOf(c.rows));
    EXPECT_EQ(plan.detectedHeaderRows(), c.headerRows);
    EXPECT_EQ(plan.firstRowIsHeader(), c.headerRows > 0);
    EXPECT_EQ(plan.nameColumns(), c.nameColumns);
    EXPECT_EQ(plan.names().gbk, gbk(c.names));
}

// A title row above the header gives two header rows, and the department column is left out. Only
// the name column is chosen when the header marks nothing else useful. A header word below a name,
// or a name that merely looks like a title, does not make a header. Cells of ideographic spaces
// count as blank.
INSTANTIATE_TEST_SUITE_P(
    Lists, GuessPlan,
    testing::Values(
        PlanCase{"staff_number_and_name_header",
                 {{"工号", "姓名"}, {"1001", "张三"}, {"1002", "李四"}},
                 1,
                 {0, 1},
                 {"1001 张三", "1002 李四"}},
        PlanCase{"title_above_department_number_name",
                 {{"2027年会抽奖名单"}, {"部门", "工号", "姓名"}, {"销售部", "1001", "张三"}},
                 2,
                 {1, 2},
                 {"1001 张三"}},
        PlanCase{"name_column_only",
                 {{"部门", "员工姓名", "手机"}, {"销售部", "张三", "13800000000"}},
                 1,
                 {1},
                 {"张三"}},
        PlanCase{"header_typed_in_one_line",
                 {{"部门 工号 姓名"}, {"销售部 1001 张三"}},
                 1,
                 {0},
                 {"销售部 1001 张三"}},
        PlanCase{"title_alone_above_names",
                 {{"抽奖名单"}, {"张三"}, {"李四"}},
                 1,
                 {0},
                 {"张三", "李四"}},
        PlanCase{"english_header", {{"No.", "Name"}, {"7", "Alice"}}, 1, {0, 1}, {"7 Alice"}},
        PlanCase{"no_header_whole_rows",
                 {{"1001", "张三"}, {"1002", "李四"}},
                 0,
                 {0, 1},
                 {"1001 张三", "1002 李四"}},
        PlanCase{"a_name_that_resembles_a_title_word",
                 {{"张名单"}, {"李四"}},
                 0,
                 {0},
                 {"张名单", "李四"}},
        PlanCase{"a_name_like_a_header_word_below_names",
                 {{"张三"}, {"姓名"}},
                 0,
                 {0},
                 {"张三", "姓名"}},
        PlanCase{"blank_rows_are_no_names",
                 {{"\u3000", " "}, {"张三", ""}, {"", "\u3000"}, {"李四"}},
                 0,
                 {0, 1},
                 {"张三", "李四"}}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// With the header turned off, the first row becomes a name and columns have no title.
// setNameColumns keeps the order it is given and drops index 9 because the rows have only three
// cells. An empty choice of columns gives no names.
TEST(ImportPlan, TheOperatorDecidesHeaderAndColumns) {
    ImportPlan plan(rowsOf({{"工号", "姓名", "部门"}, {"1001", "张三", "销售部"}}));
    plan.setFirstRowIsHeader(false);
    EXPECT_EQ(plan.names().gbk, gbk({"工号 姓名", "1001 张三"}));
    EXPECT_EQ(plan.columnTitle(1), "");
    plan.setFirstRowIsHeader(true);
    EXPECT_EQ(plan.columnTitle(1), "姓名");
    plan.setNameColumns({2, 1, 9}); // in the chosen order; no such column 10
    EXPECT_EQ(plan.nameColumns(), (std::vector<int>{2, 1}));
    EXPECT_EQ(plan.names().gbk, gbk({"销售部 张三"}));
    plan.setNameColumns({});
    EXPECT_TRUE(plan.names().gbk.empty());
}

// A name GBK cannot hold is reported with its line and original text and is left out of gbk.
// Duplicates keep every copy in gbk but are reported once each, in order of first appearance, with
// their counts: 张三 three times and 李四 twice.
TEST(ImportPlan, TellsDuplicatesAndNamesGbkCannotHoldAsThemselves) {
    const ImportPlan plan(rowsOf({{"张三"}, {"😀 Smile"}, {"张三"}, {"李四"}, {"张三"}, {"李四"}}));
    const ImportPlan::Names names = plan.names();
    EXPECT_EQ(names.gbk, gbk({"张三", "张三", "李四", "张三", "李四"}));
    ASSERT_EQ(names.notGbk.size(), 1u);
    EXPECT_EQ(names.notGbk[0].line, 2);
    EXPECT_EQ(names.notGbk[0].text, "😀 Smile");
    ASSERT_EQ(names.duplicates.size(), 2u);
    EXPECT_EQ(names.duplicates[0].name, "张三");
    EXPECT_EQ(names.duplicates[0].count, 3);
    EXPECT_EQ(names.duplicates[1].name, "李四");
    EXPECT_EQ(names.duplicates[1].count, 2);
}

// The newline inside the cell becomes a blank, and the chosen columns are joined with one blank,
// giving a single name.
TEST(ImportPlan, ALineBreakInACellDoesNotSplitAName) {
    const ImportPlan plan(rowsOf({{"张\n三", "1001"}}));
    EXPECT_EQ(plan.names().gbk, gbk({"张 三 1001"}));
}

// --- cells as the spreadsheet shows them ---

struct CellCase {
    const char* name;
    std::string text;
    std::string shown;
};

void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

class SheetNumbers : public testing::TestWithParam<CellCase> {};

// Trailing .0 and binary rounding noise vanish, so 0.30000000000000004 shows as 0.3. Exponent form
// is written out with digits beyond the 15th significant one as zeros, so the final 2 of
// 1.101011990010112E+17 becomes 0 in 110101199001011000.
TEST_P(SheetNumbers, ShowAsTheSpreadsheetDoes) {
    const std::optional<double> value = SheetCellText::ParseNumber(GetParam().text);
    ASSERT_TRUE(value);
    EXPECT_EQ(SheetCellText::Number(*value), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SheetNumbers,
    testing::Values(CellCase{"staff_number", "1001", "1001"},
                    CellCase{"stored_with_fraction_zero", "1001.0", "1001"},
                    CellCase{"fraction", "3.5", "3.5"}, CellCase{"negative", "-42", "-42"},
                    CellCase{"rounding_noise", "0.30000000000000004", "0.3"},
                    CellCase{"fifteen_digits", "123456789012345", "123456789012345"},
                    CellCase{"identity_number_in_exponent_form", "1.101011990010112E+17",
                             "110101199001011000"}),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

struct DateCase {
    const char* name;
    double serial;
    bool date1904;
    std::string shown;
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.name;
}

class SheetDates : public testing::TestWithParam<DateCase> {};

// The whole part of a serial counts days and the fraction is the time of day: 0.3541666666666667 ×
// 24 = 8.5 hours, shown as 08:30:00. Serial 61 lands after the leap day the 1900 system counts but
// that never existed. The 1904 system is 1462 days behind, so 42369 there equals 43831.
TEST_P(SheetDates, ShowAsDatesAndTimes) {
    EXPECT_EQ(SheetCellText::Date(GetParam().serial, GetParam().date1904), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Serials, SheetDates,
    testing::Values(DateCase{"new_year_2020", 43831, false, "2020-01-01"},
                    DateCase{"noon", 43831.5, false, "2020-01-01 12:00:00"},
                    DateCase{"time_alone", 0.3541666666666667, false, "08:30:00"},
                    DateCase{"first_day", 1, false, "1900-01-01"},
                    DateCase{"after_the_day_that_never_was", 61, false, "1900-03-01"},
                    DateCase{"system_1904", 42369, true, "2020-01-01"}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

// Built-in ids 14 and 31 count as dates even with an empty code. A custom code counts when its y,
// m or d are real date letters, even with a locale prefix or quoted text around them. The d in
// [Red], in quoted text or in General makes no date, and neither do text and scientific formats.
TEST(SheetDates, FormatsThatShowDates) {
    EXPECT_TRUE(SheetCellText::IsDateFormat(14, ""));
    EXPECT_TRUE(SheetCellText::IsDateFormat(31, "")); // a built-in Chinese date
    EXPECT_TRUE(SheetCellText::IsDateFormat(176, "yyyy\"年\"m\"月\"d\"日\""));
    EXPECT_TRUE(SheetCellText::IsDateFormat(177, "[$-804]yyyy/mm/dd"));
    EXPECT_FALSE(SheetCellText::IsDateFormat(0, "General"));
    EXPECT_FALSE(SheetCellText::IsDateFormat(49, "@"));
    EXPECT_FALSE(SheetCellText::IsDateFormat(178, "[Red]0.00;\"days\""));
    EXPECT_FALSE(SheetCellText::IsDateFormat(179, "0.00E+00"));
}

} // namespace
