#include "speech/Pronunciation.h"

#include "base/Gbk.h"
#include "settings/NameReadings.h"
#include "speech/EspeakSynthesis.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct NameCase {
    const char* title;  // the test's name
    const char* line;   // a list line, UTF-8
    const char* spoken; // the text given to the voice
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.title;
}

std::string caseName(const ::testing::TestParamInfo<NameCase>& info) {
    return info.param.title;
}

const NameReadings kNoReadings;

class SpokenName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SpokenName, ReadsTheNameWithItsSurnameReading) {
    EXPECT_EQ(Pronunciation::SpokenName(GetParam().line, kNoReadings), GetParam().spoken);
}

INSTANTIATE_TEST_SUITE_P(
    FirstMend, SpokenName,
    ::testing::Values(
        NameCase{"Shan", "0012 单伟", "shan4伟"}, NameCase{"Zeng", "0013 曾小明", "zeng1小明"},
        NameCase{"Xie", "0014 解放", "xie4放"}, NameCase{"Qiu", "0015 仇英", "qiu2英"},
        NameCase{"Zha", "0016 查良", "zha1良"}, NameCase{"Zhai", "0017 翟军", "zhai2军"},
        NameCase{"Ou", "0018 区健", "ou1健"}, NameCase{"Piao", "0019 朴智", "piao2智"},
        NameCase{"Qin", "0020 覃雪", "qin2雪"},
        // Two-character surnames win over their first character, and their
        // syllables stand apart, each stressed as its character would be.
        NameCase{"Chanyu", "0021 单于丹", "chan2 yu2丹"},
        NameCase{"Yuchi", "0022 尉迟恭", "yu4 chi2恭"},
        NameCase{"Moqi", "0023 万俟卨", "mo4 qi2卨"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    StillMisread, SpokenName,
    ::testing::Values(
        NameCase{"Ren", "A001 任伟", "ren2伟"}, NameCase{"Hua", "A002 华伟", "hua4伟"},
        NameCase{"Ning", "A003 宁静", "ning4静"}, NameCase{"Yan", "A004 燕伟", "yan1伟"},
        NameCase{"Bo", "A005 薄伟", "bo2伟"}, NameCase{"Du", "A006 都伟", "du1伟"},
        NameCase{"Na", "A007 那伟", "na1伟"}, NameCase{"ChongHeavy", "A008 重伟", "chong2伟"},
        NameCase{"ChongSeed", "A009 种伟", "chong2伟"}, NameCase{"Bi", "A010 秘伟", "bi4伟"},
        NameCase{"Yun", "A011 员伟", "yun4伟"}, NameCase{"Guo", "A012 过伟", "guo1伟"},
        NameCase{"Shao", "A013 召伟", "shao4伟"}, NameCase{"He", "A014 黑伟", "he4伟"},
        NameCase{"Nai", "A015 能伟", "nai4伟"}, NameCase{"Po", "A016 繁伟", "po2伟"},
        NameCase{"Zhangsun", "A017 长孙无忌", "zhang3 sun1无忌"},
        NameCase{"Linghu", "A018 令狐冲", "ling2 hu2冲"},
        NameCase{"Tantai", "A019 澹台明月", "tan2 tai2明月"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    LeftAlone, SpokenName,
    ::testing::Values(
        // A surname the voice reads right, and a polyphone inside a given name.
        NameCase{"PlainSurname", "0024 王单", "王单"},
        NameCase{"PolyphoneOnlyFirst", "0025 李曾", "李曾"},
        // A compound surname the voice reads right is left to it.
        NameCase{"Ouyang", "0026 欧阳娜", "欧阳娜"},
        // Two characters are a surname and a given name, never a compound surname alone.
        NameCase{"CompoundSurnameAlone", "0027 单于", "shan4于"},
        // The name found in the line is what is read: not the department, not the number.
        NameCase{"DepartmentBefore", "销售部 单伟", "shan4伟"},
        NameCase{"NumberGlued", "A001单伟", "shan4伟"}, NameCase{"Padded", "A001 任　伟", "ren2伟"},
        NameCase{"LatinName", "0031 Tom  Lee", "Tom Lee"}, NameCase{"Blank", "   ", ""}),
    caseName);

NameReadings readingsOf(const char* utf8File) {
    NameReadings readings = NameReadings::Parse(Gbk::fromUtf8(utf8File));
    EXPECT_TRUE(readings.badLines().empty());
    return readings;
}

TEST(ReadName, TheOperatorsReadingsComeBeforeTheTables) {
    const NameReadings readings = readingsOf("任=ren4\n"         // a person who says ren4
                                             "单伟=shan4 wei2\n" // a whole name
                                             "长=chang2\n" // shorter than 长孙: the table's wins
                                             "乐=yue4\n"   // a surname the table leaves alone
                                             "乐小=le4 xiao3\n"); // the longer of two that fit
    EXPECT_EQ(Pronunciation::ReadName("任伟", readings), "ren4伟");
    EXPECT_EQ(Pronunciation::ReadName("单伟", readings), "shan4 wei2");
    EXPECT_EQ(Pronunciation::ReadName("单伟明", readings), "shan4 wei2明");
    EXPECT_EQ(Pronunciation::ReadName("单芳", readings), "shan4芳");
    EXPECT_EQ(Pronunciation::ReadName("长孙无忌", readings), "zhang3 sun1无忌");
    EXPECT_EQ(Pronunciation::ReadName("长江", readings), "chang2江");
    EXPECT_EQ(Pronunciation::ReadName("乐天", readings), "yue4天");
    EXPECT_EQ(Pronunciation::ReadName("乐小明", readings), "le4 xiao3明");
    EXPECT_EQ(Pronunciation::ReadName("王伟", readings), "王伟");

    EXPECT_TRUE(Pronunciation::HasOwnReading("乐天", readings));
    EXPECT_TRUE(Pronunciation::HasOwnReading("任伟", kNoReadings));
    EXPECT_FALSE(Pronunciation::HasOwnReading("乐天", kNoReadings));
    EXPECT_FALSE(Pronunciation::HasOwnReading("王伟", readings));
}

TEST(SpokenWinnerNames, TheVoiceIsGivenTheTurnsNamesAsOneSentence) {
    const std::vector<std::string> lines = {
        Gbk::fromUtf8("0012 单伟"), Gbk::fromUtf8("A002 王　伟 销售部"), "   ",
        Gbk::fromUtf8("销售部任芳"), Gbk::fromUtf8("A003长孙无忌")};
    const std::string said = Gbk::fromUtf8("获奖人员名单如下：") +
                             Pronunciation::SpokenWinnerNames(lines, readingsOf("任=ren4\n"));
    // What espeak-ng is handed, not only what the show builds.
    EXPECT_EQ(EspeakSynthesis::TextForVoice(said),
              "获奖人员名单如下：shan4伟，王伟，ren4芳，zhang3 sun1无忌。");
    EXPECT_EQ(Pronunciation::SpokenWinnerNames({}, kNoReadings), "");
}

TEST(LinesToHear, NamesWithAReadingOfTheirOwnComeFirst) {
    std::vector<std::string> list;
    for (const char* line : {"A001 王伟", "A002 李娜", "A003 任芳", "   ", "A004 张三", "A005 乐天",
                             "A006 单伟", "A007 赵六"}) {
        list.push_back(Gbk::fromUtf8(line));
    }
    const NameReadings readings = readingsOf("乐=yue4\n");
    std::vector<std::string> heard;
    for (const std::string& line : Pronunciation::LinesToHear(list, readings, 4)) {
        heard.push_back(Gbk::toUtf8(line));
    }
    EXPECT_EQ(heard,
              (std::vector<std::string>{"A003 任芳", "A005 乐天", "A006 单伟", "A001 王伟"}));
    EXPECT_EQ(Pronunciation::LinesToHear(list, readings, 2).size(), 2u);
    EXPECT_TRUE(Pronunciation::LinesToHear({}, readings, 5).empty());
}

} // namespace
