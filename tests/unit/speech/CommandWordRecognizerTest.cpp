/*
 * Tests the command word recognizer on synthesised speech. said renders text with an espeak voice
 * other than the one the templates came from. inRoom centres that speech in a stretch of quiet
 * pseudo-random hiss. heard runs one shared recognizer, built from the built-in templates, and
 * returns its text in UTF-8. The cases cover the command words, the rejection of silence, empty,
 * too-short, other or long input, the bounds FindUtterance returns, and a word passed through
 * SpeechClient's session calls.
 */
#include "speech/CommandWordRecognizer.h"

#include "base/Gbk.h"
#include "speech/BuiltInTemplates.h"
#include "speech/EspeakSynthesis.h"
#include "speech/SpeechClient.h"
#include "speech/SpeechParams.h"

#include <gtest/gtest.h>

namespace {

// A speaker the shipped examples were not made from.
const EspeakSynthesis::Speaker kHost{"m2", 160, 45};

std::vector<std::int16_t> said(const char* utf8, const EspeakSynthesis::Speaker& speaker = kHost) {
    EspeakSynthesis engine(speaker);
    std::vector<std::int16_t> samples;
    // synthesize must return 0; the samples are 16 kHz mono int16.
    EXPECT_EQ(engine.synthesize(Gbk::fromUtf8(utf8), samples), 0);
    return samples;
}

// The samples within `seconds` of a quiet room's hiss, the word in the middle.
std::vector<std::int16_t> inRoom(const std::vector<std::int16_t>& word, double seconds = 3.0) {
    // seconds×16000 samples, e.g. 3.0 s gives 48000.
    std::vector<std::int16_t> out(std::size_t(seconds * 16000));
    unsigned noise = 12345;
    for (auto& s : out) {
        // Linear congruential step seeded with a constant, so the hiss is the same on every run.
        noise = noise * 1103515245u + 12345u;
        // Bits 16–21 give 0..63; subtracting 32 puts the hiss in -32..31.
        s = std::int16_t(int((noise >> 16) & 0x3F) - 32);
    }
    // Centres the word. A word longer than the room starts at 0 and is cut at the room's end by
    // the loop bound.
    const std::size_t at = (out.size() - std::min(out.size(), word.size())) / 2;
    for (std::size_t i = 0; i < word.size() && at + i < out.size(); ++i) {
        out[at + i] = std::int16_t(out[at + i] + word[i]);
    }
    return out;
}

// A function-local static, so the templates load once, on the first call, and every test shares
// the recognizer.
CommandWordRecognizer& recognizer() {
    static CommandWordRecognizer r(BuiltInCommandTemplates());
    return r;
}

std::string heard(const std::vector<std::int16_t>& samples) {
    std::string text;
    // recognize returns 0 even when nothing is heard; empty text means no command word.
    EXPECT_EQ(recognizer().recognize(samples, text), 0);
    return Gbk::toUtf8(text);
}

} // namespace

TEST(CommandWordRecognizer, HearsTheCommandWordsOfAnUnheardSpeaker) {
    EXPECT_EQ(heard(inRoom(said("开始"))), "开始");
    EXPECT_EQ(heard(inRoom(said("停"))), "停");
    EXPECT_EQ(heard(inRoom(said("开始", {"f4", 200, 70}))), "开始");
}

TEST(CommandWordRecognizer, HearsNothingInARoomWithoutWordsOrWithOtherWords) {
    EXPECT_EQ(heard(inRoom({})), "");
    EXPECT_EQ(heard({}), "");
    EXPECT_EQ(heard(std::vector<std::int16_t>(100, 0)), ""); // shorter than a frame
    EXPECT_EQ(heard(inRoom(said("体育"))), "");
    EXPECT_EQ(heard(inRoom(said("欢迎大家"))), "");
    // A long speech is no command word, whatever it contains.
    EXPECT_EQ(heard(inRoom(said("我们公司今年的年会现在正式开始了"), 6.0)), "");
}

TEST(CommandWordRecognizer, FindsTheWordBetweenQuietStretches) {
    const std::vector<std::int16_t> word = said("开始");
    const std::vector<std::int16_t> room = inRoom(word);
    const auto [first, last] =
        CommandWordRecognizer::FindUtterance(room.data(), room.data() + room.size());
    const std::size_t at = (room.size() - word.size()) / 2;
    // Within 100 ms of the word's own sound (the synthesiser's own silence included).
    EXPECT_LT(first, at + word.size() / 2);
    EXPECT_GT(last, at + word.size() / 2);
    // 1600 samples are 100 ms at 16 kHz; the bounds may reach that far outside the synthesised
    // word.
    EXPECT_GE(first + 1600, at);
    EXPECT_LE(last, at + word.size() + 1600);
}

TEST(CommandWordRecognizer, ThroughTheClientTheResultIsTheWord) {
    SpeechClient client(nullptr,
                        std::make_unique<CommandWordRecognizer>(BuiltInCommandTemplates()));
    ASSERT_EQ(client.LoginForRecognition(SpeechParams::Login()), 0);
    int error = -1;
    const SpeechClient::Session s =
        client.BeginRecognitionSession(nullptr, SpeechParams::Recognition(), error);
    const std::vector<std::int16_t> room = inRoom(said("停"));
    int ep = 0, rec = 0;
    // Writes 2048 samples at a time, 2 bytes each; the last chunk holds whatever is left.
    for (std::size_t at = 0; at < room.size(); at += 2048) {
        const unsigned bytes = unsigned(std::min<std::size_t>(2048, room.size() - at) * 2);
        ASSERT_EQ(client.WriteAudio(s, room.data() + at, bytes, 2, ep, rec), 0);
    }
    // A final write with no audio and a different status value.
    ASSERT_EQ(client.WriteAudio(s, nullptr, 0, 4, ep, rec), 0);
    int status = 0;
    const char* text = client.GetResult(s, status, 5000, error);
    // A null result fails the test here, before toUtf8 would read it.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Gbk::toUtf8(text), "停");
}
