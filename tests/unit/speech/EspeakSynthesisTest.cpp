#include "speech/EspeakSynthesis.h"

#include "base/Gbk.h"
#include "speech/Pronunciation.h"

#include <cmath>
#include <gtest/gtest.h>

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
