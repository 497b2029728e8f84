#include "speech/Pronunciation.h"

#include "base/Gbk.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct NameCase {
    const char* title; // the test's name
    const char* line;  // a list line, UTF-8
    const char* spoken;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.title;
}

class SpokenName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SpokenName, ReadsTheNamePartWithItsSurnameReading) {
    EXPECT_EQ(Pronunciation::SpokenName(GetParam().line), GetParam().spoken);
}

INSTANTIATE_TEST_SUITE_P(
    Surnames, SpokenName,
    ::testing::Values(
        // The surnames the voice misreads, each after a staff number.
        NameCase{"Shan", "0012 单伟", "shan4伟"}, NameCase{"Zeng", "0013 曾小明", "zeng1小明"},
        NameCase{"Xie", "0014 解放", "xie4放"}, NameCase{"Qiu", "0015 仇英", "qiu2英"},
        NameCase{"Zha", "0016 查良", "zha1良"}, NameCase{"Zhai", "0017 翟军", "zhai2军"},
        NameCase{"Ou", "0018 区健", "ou1健"}, NameCase{"Piao", "0019 朴智", "piao2智"},
        NameCase{"Qin", "0020 覃雪", "qin2雪"},
        // Two-character surnames win over their first character.
        NameCase{"Chanyu", "0021 单于丹", "chan2yu2丹"},
        NameCase{"Yuchi", "0022 尉迟恭", "yu4chi2恭"},
        NameCase{"Moqi", "0023 万俟卨", "mo4qi2卨"},
        // A surname the voice reads right, and the polyphone inside a given name.
        NameCase{"PlainSurname", "0024 王单", "王单"},
        NameCase{"PolyphoneOnlyFirst", "0025 李曾", "李曾"}));

INSTANTIATE_TEST_SUITE_P(
    ListLines, SpokenName,
    ::testing::Values(
        NameCase{"NameAlone", "单伟", "shan4伟"},
        NameCase{"TabAndSeveralBlanks", "0012\t  曾伟 ", "zeng1伟"},
        NameCase{"IdeographicSpace", "0012　解伟", "xie4伟"},
        NameCase{"NumberAfterTheName", "单伟 0012", "shan4伟"},
        NameCase{"DepartmentAfterTheName", "0012 仇伟 销售部", "qiu2伟"},
        // Without a character beyond ASCII the whole line is the name.
        NameCase{"LatinName", "0031 Tom  Lee", "0031 Tom Lee"}, NameCase{"Blank", "   ", ""}));

TEST(SpokenWinnerNames, ReadsTheTurnsNamesAsOneSentence) {
    const std::vector<std::string> lines = {Gbk::fromUtf8("0012 单伟"), Gbk::fromUtf8("0013 曾小明"),
                                            "   ", Gbk::fromUtf8("0014 王芳")};
    EXPECT_EQ(Gbk::toUtf8(Pronunciation::SpokenWinnerNames(lines)), "shan4伟，zeng1小明，王芳。");
    EXPECT_EQ(Pronunciation::SpokenWinnerNames({}), "");
}

} // namespace
