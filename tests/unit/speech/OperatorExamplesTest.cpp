/*
 * Checks how operator recordings of command words are stored on disk and turned into recognizer
 * examples. The helper said synthesizes a phrase with espeak and pads it with generated hiss, the
 * way a recording would be padded. The helper heard runs a recognizer and returns its text as
 * UTF-8. The first test fills the store past its limit and then clears one word. The second saves
 * good and bad recordings, loads them as CommandTemplate examples and checks that a recognizer
 * built from them tells the words apart.
 */
#include "speech/OperatorExamples.h"

#include "TempFolder.h"
#include "base/Gbk.h"
#include "speech/EspeakSynthesis.h"

#include <gtest/gtest.h>

namespace {

const std::string kStart = Gbk::fromUtf8("开始");
const std::string kStop = Gbk::fromUtf8("停");

// A host whose voice the built-in examples never heard.
std::vector<std::int16_t> said(const char* utf8, int pitch = 30) {
    // The pitch goes to the engine, so said("开始", 40) sounds unlike the saved said("开始") at the
    // default 30.
    EspeakSynthesis engine({"m3", 150, pitch});
    std::vector<std::int16_t> samples;
    EXPECT_EQ(engine.synthesize(Gbk::fromUtf8(utf8), samples), 0);
    // A second of a quiet room's hiss before and after, as a recording has.
    std::vector<std::int16_t> out(samples.size() + 32000);
    // Seeding with the pitch gives each pitch its own hiss, so a pitch-40 utterance differs from
    // the saved one in its noise as well as its voice.
    unsigned noise = 777u + unsigned(pitch);
    for (auto& s : out) {
        noise = noise * 1103515245u + 12345u;
        // This is a linear congruential step. Bits 16 to 21 give 0..63, which is shifted to
        // −32..31.
        s = std::int16_t(int((noise >> 16) & 0x3F) - 32);
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The speech starts after 16000 samples of hiss and 16000 more follow it, since out holds
        // samples.size() + 32000 values.
        out[16000 + i] = std::int16_t(out[16000 + i] + samples[i]);
    }
    return out;
}

std::string heard(CommandWordRecognizer& r, const std::vector<std::int16_t>& samples) {
    std::string text;
    EXPECT_EQ(r.recognize(samples, text), 0);
    return Gbk::toUtf8(text);
}

} // namespace

TEST(OperatorExamples, RecordingsAreKeptUpToFiveAWordTheOldestGoingFirst) {
    TempFolder dir;
    EXPECT_EQ(OperatorExamples::Count(dir.path(), kStart), 0);
    // Seven saves hold 1..7 samples of value 1. The store keeps five, so recordings 1 and 2 are
    // dropped and the rest renumber from 1. File 1 then holds 3 samples, which is 50 bytes.
    for (int i = 1; i <= 7; ++i) {
        ASSERT_TRUE(OperatorExamples::Save(dir.path(), kStart,
                                           std::vector<std::int16_t>(std::size_t(i), 1)));
    }
    ASSERT_TRUE(OperatorExamples::Save(dir.path(), kStop, said("停")));
    EXPECT_EQ(OperatorExamples::Count(dir.path(), kStart), 5);
    EXPECT_EQ(OperatorExamples::Count(dir.path(), kStop), 1);
    // Recordings 3 … 7 remain, in order: a file of n samples is 44 + 2n bytes.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(ReadBytes(OperatorExamples::File(dir.path(), kStart, n)).size(),
                  std::size_t(44 + 2 * (n + 2)));
    }
    EXPECT_EQ(ReadBytes(dir / "voice" / "kaishi-1.wav").compare(0, 4, "RIFF"), 0);
    // Saving under a word other than kStart or kStop fails.
    EXPECT_FALSE(OperatorExamples::Save(dir.path(), Gbk::fromUtf8("你好"), said("你好")));

    ASSERT_TRUE(OperatorExamples::Clear(dir.path(), kStart));
    EXPECT_EQ(OperatorExamples::Count(dir.path(), kStart), 0);
    EXPECT_EQ(OperatorExamples::Count(dir.path(), kStop), 1);
}

TEST(OperatorExamples, TheHostsRecordingsAloneHearTheHost) {
    TempFolder dir;
    ASSERT_TRUE(OperatorExamples::Save(dir.path(), kStart, said("开始")));
    ASSERT_TRUE(OperatorExamples::Save(dir.path(), kStop, said("停")));
    // Not ours, or nothing but the room: left out.
    WriteBytes(OperatorExamples::File(dir.path(), kStart, 2), "not a wave file at all");
    ASSERT_TRUE(OperatorExamples::Save(dir.path(), kStop, std::vector<std::int16_t>(16000, 0)));

    // Load skips recording 2 of kStart, which is not a wave file, and kStop's all-zero second
    // recording. That leaves one example per word, with kStart first.
    std::vector<CommandTemplate> examples = OperatorExamples::Load(dir.path());
    ASSERT_EQ(examples.size(), 2u);
    EXPECT_EQ(examples[0].word, kStart);
    EXPECT_EQ(examples[1].word, kStop);
    EXPECT_TRUE(examples[0].isCommand && examples[1].isCommand);

    CommandWordRecognizer recognizer(std::move(examples));
    // The same host another time, a little higher.
    EXPECT_EQ(heard(recognizer, said("开始", 40)), "开始");
    EXPECT_EQ(heard(recognizer, said("停", 40)), "停");
    // An utterance of empty text is nothing but hiss, and it must be heard as no word.
    EXPECT_EQ(heard(recognizer, said("", 40)), "");
}
