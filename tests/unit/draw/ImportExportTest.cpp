// Participant lists picked by the operator.
#include "base/Gbk.h"
#include "draw/ParticipantImport.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using ParticipantImport::FromRows;
using ParticipantImport::FromText;
using ParticipantImport::IsUtf8;

// FromText returns GBK lines, so the expected lines are converted the same way before comparing.
Strings gbk(std::initializer_list<const char*> utf8) {
    Strings out;
    for (const char* s : utf8) {
        out.push_back(Gbk::fromUtf8(s));
    }
    return out;
}

// name labels the case in gtest output and in the test name, bytes is the file given to FromText,
// and lines are the GBK lines expected back.
struct TextCase {
    const char* name;
    std::string bytes;
    Strings lines;
};

// gtest prints a failing parameter with PrintTo, so a case shows up by its name rather than as raw
// bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class ImportText : public testing::TestWithParam<TextCase> {};

TEST_P(ImportText, GivesGbkLinesWithoutEmptyOnes) {
    const ParticipantImport::Lines result = FromText(GetParam().bytes);
    EXPECT_EQ(result.lines, GetParam().lines);
    EXPECT_TRUE(result.unconvertible.empty());
}

// The cases show that empty lines are dropped, a byte order mark is stripped, and a CSV line stays
// whole as one participant.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ImportText,
    testing::Values(TextCase{"gbk_crlf", Gbk::fromUtf8("1001 张三\r\n\r\n1002 李四\r\n"),
                             gbk({"1001 张三", "1002 李四"})},
                    TextCase{"utf8_lf", "1001 张三\n1002 李四", gbk({"1001 张三", "1002 李四"})},
                    TextCase{"utf8_bom_crlf", "\xEF\xBB\xBF张三\r\n李四\r\n",
                             gbk({"张三", "李四"})},
                    TextCase{"csv_line_is_one_participant", Gbk::fromUtf8("1001,张三,销售部\r\n"),
                             gbk({"1001,张三,销售部"})},
                    TextCase{"ascii_only", "Alice\nBob\n", Strings{"Alice", "Bob"}}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Pure ASCII counts as not UTF-8, but a byte order mark before ASCII does count. A surrogate and a
// cut sequence must both be refused.
TEST(ImportText, TellsUtf8FromGbk) {
    EXPECT_TRUE(IsUtf8("张三"));
    EXPECT_TRUE(IsUtf8("\xEF\xBB\xBF"
                       "abc"));
    EXPECT_FALSE(IsUtf8(Gbk::fromUtf8("张三李四王五")));
    EXPECT_FALSE(IsUtf8("plain ascii"));
    EXPECT_FALSE(IsUtf8("\xED\xA0\x80")); // a surrogate is not UTF-8
    EXPECT_FALSE(IsUtf8("\xE5\xBC"));     // cut sequence
}

TEST(ImportText, NamesGbkCannotHoldAreListedAndNothingIsConverted) {
    // 😀 and the Korean syllable have no GBK form; 张三 has.
    const ParticipantImport::Lines result = FromText("张三\n😀 Smile\n\n한국\n李四\n");
    ASSERT_EQ(result.unconvertible.size(), 2u);
    EXPECT_EQ(result.unconvertible[0].line, 2);
    EXPECT_EQ(result.unconvertible[0].text, "😀 Smile");
    EXPECT_EQ(result.unconvertible[1].line, 4); // empty lines count
    EXPECT_EQ(result.unconvertible[1].text, "한국");
}

// Cells are trimmed, and empty or blank cells are skipped. A row with no text gives no line, and
// the newline inside "李\n四" becomes a single blank.
TEST(ImportRows, JoinsNonEmptyCellsWithOneBlank) {
    const ParticipantImport::Lines result =
        FromRows({{"1001", "张三", "  销售部 "}, {}, {"", " "}, {"1002", "", "李\n四"}});
    EXPECT_EQ(result.lines, gbk({"1001 张三 销售部", "1002 李 四"}));
}

} // namespace
