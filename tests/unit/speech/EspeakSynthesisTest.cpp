#include "speech/EspeakSynthesis.h"

#include "base/Gbk.h"
#include "settings/NameReadings.h"
#include "speech/Pronunciation.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

double rms(const std::vector<std::int16_t>& samples) {
    double sum = 0;
    for (std::int16_t s : samples) {
        sum += double(s) * s;
    }
    return samples.empty() ? 0 : std::sqrt(sum / samples.size()) / 32768.0;
}

} // namespace

TEST(EspeakSynthesis, SpeaksMandarinAt16kHz) {
    EspeakSynthesis engine;
    std::vector<std::int16_t> word, sentence;
    ASSERT_EQ(engine.synthesize(Gbk::fromUtf8("好的"), word), 0);
    ASSERT_EQ(engine.synthesize(Gbk::fromUtf8("请大家保持安静，把手机设置为静音状态。"), sentence),
              0);
    // Two syllables last about half a second; seventeen several seconds, at 16000 a second.
    EXPECT_GT(word.size(), 16000u * 2 / 10);
    EXPECT_LT(word.size(), 16000u * 2);
    EXPECT_GT(sentence.size(), 16000u * 2);
    EXPECT_LT(sentence.size(), 16000u * 10);
    EXPECT_GT(rms(sentence), 0.02);
}

TEST(EspeakSynthesis, ToneDigitsAreReadAsPinyinNotAsNumbers) {
    // "cmn" would read "wei2" as an English word and a number; the pinyin voice
    // reads one syllable, as long as the character it replaces.
    EspeakSynthesis engine;
    std::vector<std::int16_t> character, pinyin;
    ASSERT_EQ(engine.synthesize(Gbk::fromUtf8("为"), character), 0);
    ASSERT_EQ(engine.synthesize("wei2", pinyin), 0);
    EXPECT_NEAR(double(pinyin.size()), double(character.size()), character.size() * 0.3);
}

TEST(Pronunciation, FixesTheQuietRequestOnly) {
    EXPECT_EQ(Pronunciation::FixShowSentences("请大家保持安静，把手机设置为静音状态。"),
              "请大家保持安静，把手机设置wei2静音状态。");
    EXPECT_EQ(Pronunciation::FixShowSentences("获奖人员名单如下："), "获奖人员名单如下：");
}

namespace {

struct AloudCase {
    const char* title;  // the test's name
    const char* line;   // a list line, UTF-8
    const char* pinyin; // how the name in it must sound, written out in pinyin
};

void PrintTo(const AloudCase& c, std::ostream* os) {
    *os << c.title;
}

std::string aloudName(const ::testing::TestParamInfo<AloudCase>& info) {
    return info.param.title;
}

class NamesAloud : public ::testing::TestWithParam<AloudCase> {};

} // namespace

// The listening check without ears: the phonemes the voice makes of the text
// the show gives it for a list line are those of the name written out in
// pinyin, syllable by syllable (espeak-ng -x prints the same).
TEST_P(NamesAloud, TheVoiceSaysTheSurnameAsASurname) {
    EspeakSynthesis engine;
    const std::string spoken =
        Gbk::fromUtf8(Pronunciation::SpokenName(GetParam().line, NameReadings()));
    const std::string heard = engine.phonemes(spoken);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard, engine.phonemes(GetParam().pinyin))
        << Gbk::toUtf8(spoken) << " is read " << heard;
}

INSTANTIATE_TEST_SUITE_P(
    PolyphonicSurnames, NamesAloud,
    ::testing::Values(
        AloudCase{"Ren", "A001 任伟", "ren2 wei3"}, AloudCase{"Hua", "A001 华伟", "hua4 wei3"},
        AloudCase{"Ning", "A001 宁伟", "ning4 wei3"}, AloudCase{"Yan", "A001 燕伟", "yan1 wei3"},
        AloudCase{"Bo", "A001 薄伟", "bo2 wei3"}, AloudCase{"Du", "A001 都伟", "du1 wei3"},
        AloudCase{"Na", "A001 那伟", "na1 wei3"},
        AloudCase{"ChongHeavy", "A001 重伟", "chong2 wei3"},
        AloudCase{"ChongSeed", "A001 种伟", "chong2 wei3"},
        AloudCase{"Bi", "A001 秘伟", "bi4 wei3"}, AloudCase{"Yun", "A001 员伟", "yun4 wei3"},
        AloudCase{"Guo", "A001 过伟", "guo1 wei3"}, AloudCase{"Shao", "A001 召伟", "shao4 wei3"},
        AloudCase{"He", "A001 黑伟", "he4 wei3"}, AloudCase{"Nai", "A001 能伟", "nai4 wei3"},
        AloudCase{"Po", "A001 繁伟", "po2 wei3"}, AloudCase{"Shan", "销售部 单伟", "shan4 wei3"},
        AloudCase{"Zeng", "A001曾伟", "zeng1 wei3"}, AloudCase{"Xie", "A001 解伟", "xie4 wei3"},
        AloudCase{"Qiu", "A001 仇伟", "qiu2 wei3"}, AloudCase{"Zha", "A001 查伟", "zha1 wei3"},
        AloudCase{"Zhai", "A001 翟伟", "zhai2 wei3"}, AloudCase{"Ou", "A001 区伟", "ou1 wei3"},
        AloudCase{"Piao", "A001 朴伟", "piao2 wei3"}, AloudCase{"Qin", "A001 覃伟", "qin2 wei3"},
        AloudCase{"PaddedRen", "A001 任　伟", "ren2 wei3"}),
    aloudName);

INSTANTIATE_TEST_SUITE_P(CompoundSurnames, NamesAloud,
                         ::testing::Values(AloudCase{"Zhangsun", "A001 长孙伟", "zhang3 sun1 wei3"},
                                           AloudCase{"Linghu", "A001 令狐伟", "ling2 hu2 wei3"},
                                           AloudCase{"Tantai", "A001 澹台伟", "tan2 tai2 wei3"},
                                           AloudCase{"Yuchi", "A001 尉迟伟", "yu4 chi2 wei3"},
                                           AloudCase{"Chanyu", "A001 单于伟", "chan2 yu2 wei3"},
                                           AloudCase{"Moqi", "A001 万俟伟", "mo4 qi2 wei3"},
                                           AloudCase{"Huangfu", "A001 皇甫伟", "huang2 fu3 wei3"},
                                           AloudCase{"Tuoba", "A001 拓跋伟", "tuo4 ba2 wei3"},
                                           // Those the voice reads right by itself.
                                           AloudCase{"Ouyang", "A001 欧阳伟", "ou1 yang2 wei3"},
                                           AloudCase{"Sima", "A001 司马伟", "si1 ma3 wei3"},
                                           AloudCase{"Zhuge", "A001 诸葛伟", "zhu1 ge3 wei3"},
                                           AloudCase{"Shangguan", "A001 上官伟",
                                                     "shang4 guan1 wei3"},
                                           AloudCase{"Murong", "A001 慕容伟", "mu4 rong2 wei3"}),
                         aloudName);
