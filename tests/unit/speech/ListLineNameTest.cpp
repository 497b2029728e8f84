/*
 * Table-driven tests of ListLineName::NameIn, which picks the person's name out of a participant
 * list line. Each LineCase pairs a UTF-8 line with the name expected from it. Every instantiation
 * runs the single NameInLine test over its own table, and each test is named by the case title.
 * The tables cover separated columns (staff numbers, departments, sex and title), names split by
 * ASCII or full-width blanks that must be joined again, columns glued to the name with no
 * separator, and dotted, rare, Latin, number-only, blank, empty and broken-byte lines.
 */
#include "speech/ListLineName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// Fields point at string literals, so every case stays valid for the whole run.
struct LineCase {
    const char* title; // the test's name
    const char* line;  // a participant list line, UTF-8
    const char* name;  // the name found in it
};

// gtest finds this overload by argument-dependent lookup and prints the title on failure instead
// of the raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.title;
}

// The name generator for every instantiation below. Titles must be unique within a table and made
// of letters, digits or underscores.
std::string caseName(const ::testing::TestParamInfo<LineCase>& info) {
    return info.param.title;
}

class NameInLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(NameInLine, FindsTheNameTheOperatorMeans) {
    // The whole contract is the returned name; nothing else of the line is checked.
    EXPECT_EQ(ListLineName::NameIn(GetParam().line), GetParam().name);
}

// Columns set apart by blanks, tabs, ASCII or full-width commas, or brackets. The name is found
// whether it stands first, last or between other columns. The last two cases keep a name whole
// even where its final character could end a unit word.
INSTANTIATE_TEST_SUITE_P(
    Columns, NameInLine,
    ::testing::Values(LineCase{"NameAlone", "单伟", "单伟"},
                      LineCase{"StaffNumberAndBlank", "0012 单伟", "单伟"},
                      LineCase{"StaffNumberGlued", "A001单伟", "单伟"},
                      LineCase{"StaffNumberAfter", "单伟 0012", "单伟"},
                      LineCase{"FullWidthStaffNumber", "Ａ００１单伟", "单伟"},
                      LineCase{"TabAndSeveralBlanks", "0012\t  曾伟 ", "曾伟"},
                      LineCase{"IdeographicSpaceAsSeparator", "0012　解伟", "解伟"},
                      LineCase{"DepartmentBefore", "销售部 单伟", "单伟"},
                      LineCase{"DepartmentAfter", "0012 仇伟 销售部", "仇伟"},
                      LineCase{"DepartmentAndNumber", "A001 研发中心 欧阳娜", "欧阳娜"},
                      LineCase{"DepartmentWithoutItsEnd", "财务 任伟", "任伟"},
                      LineCase{"RegionEndingInDistrict", "华东区 王伟", "王伟"},
                      LineCase{"CommaSeparated", "A001,单伟,销售部", "单伟"},
                      LineCase{"FullWidthCommas", "1，人事部，张三丰", "张三丰"},
                      LineCase{"Brackets", "单伟（销售部）", "单伟"},
                      LineCase{"SexColumn", "0012 王伟 男", "王伟"},
                      LineCase{"TitleColumn", "0012 经理 宁静", "宁静"},
                      LineCase{"NameEndingLikeAUnit", "A002 李文科 男", "李文科"},
                      LineCase{"TwoCharacterNameEndingLikeAUnit", "李科 财务科", "李科"}),
    caseName);

// Blanks inside a name, ASCII or full-width, are dropped so its parts join up. Two complete names
// with a blank between them stay apart, and only the first is returned.
INSTANTIATE_TEST_SUITE_P(PaddedNames, NameInLine,
                         ::testing::Values(LineCase{"FullWidthSpaceInside", "A001 王　伟", "王伟"},
                                           LineCase{"FullWidthSpaceThenDepartment",
                                                    "A001 王　伟 销售部", "王伟"},
                                           LineCase{"TwoAsciiBlanksInside", "A001 王  伟", "王伟"},
                                           LineCase{"PaddedThenSex", "A001 王　伟 男", "王伟"},
                                           LineCase{"EveryCharacterPadded", "王 小 明", "王小明"},
                                           LineCase{"SurnameApart", "0012 王 小明", "王小明"},
                                           LineCase{"CompoundSurnameApart", "欧阳 娜", "欧阳娜"},
                                           LineCase{"SexBeforeName", "女 王伟", "王伟"},
                                           LineCase{"TwoNamesStayApart", "单伟 王芳", "单伟"}),
                         caseName);

// A department, section, centre or title glued straight onto the name, before or after it, must
// still be split off.
INSTANTIATE_TEST_SUITE_P(
    GluedColumns, NameInLine,
    ::testing::Values(LineCase{"DepartmentGluedBefore", "销售部单伟", "单伟"},
                      LineCase{"SectionGluedBefore", "财务科李科", "李科"},
                      LineCase{"CentreGluedBefore", "A001研发中心王小明", "王小明"},
                      LineCase{"DepartmentGluedAfter", "单伟销售部", "单伟"},
                      LineCase{"DepartmentGluedAfterThreeCharacterName", "王小明人事部", "王小明"},
                      LineCase{"TitleGluedAfter", "王伟经理", "王伟"}),
    caseName);

// A Latin name keeps one space between its words, so two blanks collapse to one. A line with only
// a number returns that number, and a blank or empty line gives an empty name.
INSTANTIATE_TEST_SUITE_P(
    OtherNames, NameInLine,
    ::testing::Values(LineCase{"NameWithDots", "0031 买买提·艾力", "买买提·艾力"},
                      LineCase{"RareSurnameStillAName", "A001 佀伟 0012", "佀伟"},
                      LineCase{"LatinName", "0031 Tom  Lee", "Tom Lee"},
                      LineCase{"LatinNameAndDepartment", "0031 Tom Lee 销售部", "Tom Lee"},
                      LineCase{"OnlyANumber", "0031", "0031"}, LineCase{"Blank", "   ", ""},
                      LineCase{"Empty", "", ""},
                      // A byte that is no UTF-8 ends a run like any other mark.
                      LineCase{"BrokenByte", "A001\xFF单伟", "单伟"}),
    caseName);

} // namespace
