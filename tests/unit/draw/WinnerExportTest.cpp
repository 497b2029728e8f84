// The results as exported: the rows each sheet gets from the winners file and
// the run logs, CSV fields and bytes, and the sheet names Excel accepts.
#include "draw/WinnerExport.h"

#include "TempFolder.h"
#include "TestEnvironment.h"
#include "base/ErrorTexts.h"
#include "base/FileIo.h"
#include "base/Gbk.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Strings = std::vector<std::string>;
using WinnerExport::Kind;

// Converts each UTF-8 literal to GBK bytes in the same order, because the export functions take
// and return GBK strings while the expectations are easier to read in UTF-8.
Strings gbk(std::initializer_list<const char*> utf8) {
    Strings out;
    for (const char* s : utf8) {
        out.push_back(Gbk::fromUtf8(s));
    }
    return out;
}

// A sheet as readable UTF-8: its title, then "kind|prize|place|name|time" per row.
Strings described(const WinnerExport::Sheet& sheet) {
    // Each row's kind is used as an index into this array, so its order has to follow the order of
    // the Kind enumerators.
    static const char* kinds[] = {"prize", "extra", "absent"};
    Strings out{Gbk::toUtf8(sheet.title)};
    for (const WinnerExport::Row& r : sheet.rows) {
        // Prize and name go back to UTF-8 for comparison; the time is appended as given, and a row
        // with no place shows 0.
        out.push_back(std::string(kinds[static_cast<int>(r.kind)]) + "|" + Gbk::toUtf8(r.prize) +
                      "|" + std::to_string(r.place) + "|" + Gbk::toUtf8(r.name) + "|" + r.time);
    }
    return out;
}

// A show: two places of 三等奖 (the second winner absent, the place drawn
// again), a prize whose name holds parentheses, an extra draw during 一等奖
// and one after the results, and a prize since removed from the table.
WinnerExport::Sources aShow() {
    // The log numbers restart at 1 when a winner is marked absent and the place is drawn again,
    // and one line matches no pattern, so Arrange has to survive both.
    WinnerExport::Sources s;
    s.prizes = gbk({"三等奖", "幸运奖(上)", "一等奖"});
    s.winners = gbk({"(三等奖)0012", "(三等奖)王五(北京)", "(幸运奖(上))李雷", "(一等奖)赵六",
                     "(一等奖)钱七", "(追加奖)孙八", "(特别奖)周九"});
    s.runLogLines = gbk({
        "1: 2026-12-13 20:00:01 三等奖第1个是:0012",
        "2: 2026-12-13 20:00:01 三等奖第2个是:=1+2 张娟",
        "1: 2026-12-13 20:01:00 三等奖第2名缺席:=1+2 张娟",
        "2: 2026-12-13 20:01:00 补抽三等奖第2个是:王五(北京)",
        "3: 2026-12-13 20:01:30 幸运奖(上)第1个是:李雷",
        "4: 2026-12-13 20:02:00 一等奖第1个是:赵六",
        "5: 2026-12-13 20:03:00 加抽一等奖第1个是:钱七",
        "not a line the draw writes",
        "6: 2026-12-13 20:04:00 追加奖一名是:孙八",
        "7: 2026-12-13 20:05:00 特别奖第1个是:周九",
    });
    return s;
}

// Sheets follow the prize table (三等奖, 幸运奖(上), 一等奖), then 特别奖, which is absent from the table but
// has a winner, then 加抽 and 缺席. The prize rows count 2 + 1 + 1 + 1 = 5.
TEST(WinnerExport, SheetsFollowThePrizeTableThenExtraDrawsThenAbsentWinners) {
    const std::vector<WinnerExport::Sheet> sheets = WinnerExport::Arrange(aShow());
    ASSERT_EQ(sheets.size(), 6u);
    // The second 三等奖 place goes to the redrawn 王五 at the redraw's time, 20:01:00, not to the first
    // winner's time.
    EXPECT_EQ(described(sheets[0]), (Strings{"三等奖", "prize|三等奖|1|0012|2026-12-13 20:00:01",
                                             "prize|三等奖|2|王五(北京)|2026-12-13 20:01:00"}));
    EXPECT_EQ(described(sheets[1]),
              (Strings{"幸运奖(上)", "prize|幸运奖(上)|1|李雷|2026-12-13 20:01:30"}));
    EXPECT_EQ(described(sheets[2]), (Strings{"一等奖", "prize|一等奖|1|赵六|2026-12-13 20:02:00"}));
    EXPECT_EQ(described(sheets[3]), (Strings{"特别奖", "prize|特别奖|1|周九|2026-12-13 20:05:00"}));
    // 追加奖 gets place 0 because its log line "一名是" carries no place number.
    EXPECT_EQ(described(sheets[4]), (Strings{"加抽", "extra|一等奖|1|钱七|2026-12-13 20:03:00",
                                             "extra|追加奖|0|孙八|2026-12-13 20:04:00"}));
    EXPECT_EQ(described(sheets[5]),
              (Strings{"缺席", "absent|三等奖|2|=1+2 张娟|2026-12-13 20:01:00"}));
    EXPECT_EQ(WinnerExport::Count(sheets, Kind::Prize), 5);
    EXPECT_EQ(WinnerExport::Count(sheets, Kind::Extra), 2);
    EXPECT_EQ(WinnerExport::Count(sheets, Kind::Absent), 1);
}

// With no run log lines, rows keep only prize and name: place 0 and an empty time. A line without
// a parenthesis falls under an empty prize name. Five sheets are expected; the two after the third
// are not checked here.
TEST(WinnerExport, WinnersWithoutRunLogsAreKeptWithoutPlaceOrTime) {
    WinnerExport::Sources s;
    s.prizes = gbk({"一等奖", "二等奖"});
    s.winners = gbk({"(二等奖)张三", "no parenthesis"});
    const std::vector<WinnerExport::Sheet> sheets = WinnerExport::Arrange(s);
    ASSERT_EQ(sheets.size(), 5u);
    EXPECT_EQ(described(sheets[0]), (Strings{"一等奖"})); // drawn nothing yet: an empty sheet
    EXPECT_EQ(described(sheets[1]), (Strings{"二等奖", "prize|二等奖|0|张三|"}));
    EXPECT_EQ(described(sheets[2]), (Strings{"", "prize||0|no parenthesis|"}));
}

// 李四, drawn extra and then marked absent, appears only on the 缺席 sheet. 王五, who replaced him,
// lands on 加抽 at the redraw's time, even though the winners file lists him as (一等奖).
TEST(WinnerExport, ExtraDrawWinnerAbsentIsReplacedByAnExtraDrawWinner) {
    WinnerExport::Sources s;
    s.prizes = gbk({"一等奖"});
    s.winners = gbk({"(一等奖)张三", "(一等奖)王五"});
    s.runLogLines = gbk({"1: 2026-12-13 20:00:00 一等奖第1个是:张三",
                         "2: 2026-12-13 20:01:00 加抽一等奖第1个是:李四",
                         "1: 2026-12-13 20:02:00 一等奖第1名缺席:李四",
                         "2: 2026-12-13 20:02:00 补抽一等奖第1个是:王五"});
    const std::vector<WinnerExport::Sheet> sheets = WinnerExport::Arrange(s);
    EXPECT_EQ(described(sheets[0]), (Strings{"一等奖", "prize|一等奖|1|张三|2026-12-13 20:00:00"}));
    EXPECT_EQ(described(sheets[1]), (Strings{"加抽", "extra|一等奖|1|王五|2026-12-13 20:02:00"}));
    EXPECT_EQ(described(sheets[2]), (Strings{"缺席", "absent|一等奖|1|李四|2026-12-13 20:02:00"}));
}

struct FieldCase {
    const char* name;
    const char* text;  // UTF-8
    const char* field; // UTF-8
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvField : public testing::TestWithParam<FieldCase> {};

// The field is built from GBK and read back as UTF-8. Commas, quotes and line breaks cause
// quoting, with inner quotes doubled. A leading = + - @ or tab, a leading zero, or a 16-digit
// number gets an apostrophe prefix. A plain number, an empty text and an = that is not first stay
// unchanged.
TEST_P(CsvField, IsQuotedAndNeverAFormula) {
    EXPECT_EQ(Gbk::toUtf8(WinnerExport::CsvField(Gbk::fromUtf8(GetParam().text))),
              GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvField,
    testing::Values(FieldCase{"plain", "1001 张三", "1001 张三"},
                    FieldCase{"comma", "1001,张三", "\"1001,张三\""},
                    FieldCase{"quote", "张\"三\"", "\"张\"\"三\"\"\""},
                    FieldCase{"lineBreak", "张三\r\n李四", "\"张三\r\n李四\""},
                    FieldCase{"formula", "=1+2 张娟", "'=1+2 张娟"},
                    FieldCase{"plus", "+86 138", "'+86 138"}, FieldCase{"minus", "-张三", "'-张三"},
                    FieldCase{"at", "@SUM(A1)", "'@SUM(A1)"}, FieldCase{"tab", "\t=1", "'\t=1"},
                    FieldCase{"formulaWithCommaAndQuotes", "=HYPERLINK(\"x\",\"y\")",
                              "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
                    FieldCase{"leadingZero", "0012", "'0012"},
                    FieldCase{"sixteenDigits", "1101011990010112", "'1101011990010112"},
                    FieldCase{"number", "1001", "1001"}, FieldCase{"zero", "0", "0"},
                    FieldCase{"empty", "", ""}, FieldCase{"inside", "张=三", "张=三"}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST(WinnerExport, CsvIsGbkOrUtf8WithABom) {
    const std::vector<WinnerExport::Sheet> sheets{
        {Gbk::fromUtf8("一等奖"),
         Kind::Prize,
         {{Kind::Prize, Gbk::fromUtf8("一等奖"), 1, Gbk::fromUtf8("0012,张三"),
           "2026-12-13 20:00:00"}}},
        {Gbk::fromUtf8("加抽"),
         Kind::Extra,
         {{Kind::Extra, Gbk::fromUtf8("追加奖"), 0, Gbk::fromUtf8("李四"), "2026-12-13 20:01:00"}}},
        {Gbk::fromUtf8("缺席"),
         Kind::Absent,
         {{Kind::Absent, Gbk::fromUtf8("一等奖"), 1, Gbk::fromUtf8("=王五"),
           "2026-12-13 20:00:30"}}},
    };
    // There is one header row and CRLF line ends. The kind column reads 中奖, 加抽 or 缺席, and the
    // extra row's place 0 becomes an empty field.
    const std::string utf8 = "类别,奖项,名次,姓名,时间\r\n"
                             "中奖,一等奖,1,\"0012,张三\",2026-12-13 20:00:00\r\n"
                             "加抽,追加奖,,李四,2026-12-13 20:01:00\r\n"
                             "缺席,一等奖,1,'=王五,2026-12-13 20:00:30\r\n";
    EXPECT_EQ(WinnerExport::Csv(sheets, WinnerExport::CsvEncoding::Gbk), Gbk::fromUtf8(utf8));
    // The UTF-8 variant is the same text preceded by the three byte-order-mark bytes.
    EXPECT_EQ(WinnerExport::Csv(sheets, WinnerExport::CsvEncoding::Utf8Bom), "\xEF\xBB\xBF" + utf8);
    // The GBK bytes of 类别 itself, so neither side is only a round trip.
    EXPECT_EQ(WinnerExport::Csv(sheets, WinnerExport::CsvEncoding::Gbk).substr(0, 4),
              "\xC0\xE0\xB1\xF0");
}

TEST(WinnerExport, SheetNamesAreOnesExcelAccepts) {
    const std::string longName(40, 'x');
    std::vector<WinnerExport::Sheet> sheets;
    for (const std::string& title :
         gbk({"一等奖", "a/b:c[d]*?\\", "'引号'", "", "Prize", "prize", "一等奖"})) {
        sheets.push_back({title, Kind::Prize, {}});
    }
    sheets.push_back({longName, Kind::Prize, {}});
    sheets.push_back({longName + "y", Kind::Prize, {}});
    EXPECT_EQ(WinnerExport::SheetNames(sheets),
              (Strings{"一等奖", "a_b_c_d____", "引号", "未命名奖项", "Prize", "prize(2)",
                       "一等奖(2)", std::string(31, 'x'), std::string(28, 'x') + "(2)"}));
}

} // namespace

// The workbook is made in the temporary folder by a library that opens files
// by narrow names: a user whose temporary folder has a Chinese name (on a
// Windows of any language) still gets the workbook, and no scratch file stays.
TEST(WinnerExport, XlsxIsWrittenWhenTheTemporaryFolderHasAChineseName) {
    TempFolder folder;
    const std::filesystem::path temp = folder / "临时 文件";
    std::filesystem::create_directories(temp);
    const char* names[] = {"TMPDIR", "TMP", "TEMP"};
    std::vector<std::optional<std::string>> before;
    // All three variables are pointed at the folder and their earlier values kept, so the library
    // finds that folder whichever one it reads.
    for (const char* name : names) {
        const char* value = std::getenv(name);
        before.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        SetTestEnvironment(name, temp.u8string());
    }
    const std::vector<WinnerExport::Sheet> sheets{
        {Gbk::fromUtf8("一等奖"),
         Kind::Prize,
         {{Kind::Prize, Gbk::fromUtf8("一等奖"), 1, Gbk::fromUtf8("张三"), "2026-12-13 20:00:00"}}}};
    const Result<> written =
        WinnerExport::Write(sheets, folder / "结果.xlsx", WinnerExport::Format::Xlsx);
    // The environment is restored before any assertion, so a failing check cannot leave the
    // variables changed for later tests.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i]) {
            SetTestEnvironment(names[i], *before[i]);
        } else {
            UnsetTestEnvironment(names[i]);
        }
    }
    // ErrorTexts::Reason puts the failure's reason into the message.
    ASSERT_TRUE(written) << ErrorTexts::Reason(written);
    // The read is capped at 1 MiB (1 << 20), far above a one-row workbook.
    const Result<std::string> bytes = FileIo::ReadFile(folder / "结果.xlsx", 1 << 20);
    ASSERT_TRUE(bytes);
    // An xlsx file is a zip archive, so it must begin with the zip local-header signature PK 03
    // 04.
    EXPECT_EQ(bytes.value().substr(0, 4), std::string("PK\x03\x04", 4));
    // The temporary folder is empty afterwards, so no scratch file was left behind.
    EXPECT_TRUE(std::filesystem::is_empty(temp));
}
