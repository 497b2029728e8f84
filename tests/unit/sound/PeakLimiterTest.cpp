// The limiter and the speech levelling: headroom without clipping.
#include "sound/PeakLimiter.h"

#include "MixerRig.h"
#include "sound/SpeechLevel.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// Largest absolute value over both channels; 0 for an empty vector.
float Peak(const MixFormat::Samples& samples) {
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

// Speech-like: bursts of noisy tone with pauses, peaks up to `peak`.
MixFormat::Samples Sentence(float peak, unsigned seed) {
    // A fixed seed gives the same sentence on every run.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    MixFormat::Samples out;
    for (int word = 0; word < 6; ++word) {
        // Six 180 ms syllables at 150, 190, … 350 Hz, each followed by 80 ms of silence; 60% tone
        // and 40% noise keep it within ±peak.
        MixFormat::Samples syllable = Tone(150 + 40 * word, 180, 1.0);
        for (float& s : syllable) {
            s = std::clamp(peak * (0.6f * s + 0.4f * noise(random)), -peak, peak);
        }
        out.insert(out.end(), syllable.begin(), syllable.end());
        out.insert(out.end(), MixFormat::framesOfMs(80) * MixFormat::kChannels, 0.0f);
    }
    return out;
}

TEST(PeakLimiter, NoSampleLeavesAboveTheCeiling) {
    // Samples reach ±3, far above the 0.89 ceiling, so the limiter must act almost everywhere.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> loud(-3.0f, 3.0f);
    MixFormat::Samples signal(MixFormat::kChannels * 20000);
    for (float& s : signal) {
        s = loud(random);
    }
    PeakLimiter limiter(MixFormat::kChannels, 0.89f, MixFormat::kSampleRate);
    // In uneven blocks, as an output asks for them.
    for (std::size_t at = 0, block = 1; at < MixFormat::framesOf(signal);
         at += block, block = block * 3 % 997 + 1) {
        // Block sizes run 1, 4, 13, 40, 121, 364, 96, … from block*3%997+1. The min trims the last
        // block to the frames that are left.
        const std::size_t n = std::min(block, MixFormat::framesOf(signal) - at);
        // Processes in place, so signal holds the limited output afterwards.
        limiter.process(signal.data() + at * MixFormat::kChannels, n);
    }
    EXPECT_LE(Peak(signal), 0.89f);
}

TEST(PeakLimiter, QuietSoundPassesUnchangedOnlyLater) {
    const MixFormat::Samples quiet = Tone(440, 100, 0.5);
    MixFormat::Samples out = quiet;
    // Padding of kDelayFrames silent frames lets the delayed tail of the tone come out.
    out.resize(out.size() + PeakLimiter::kDelayFrames * MixFormat::kChannels, 0.0f);
    PeakLimiter limiter(MixFormat::kChannels, 0.89f, MixFormat::kSampleRate);
    limiter.process(out.data(), MixFormat::framesOf(out));
    for (std::size_t i = 0; i < quiet.size(); ++i) {
        // A 0.5 peak stays under the ceiling, so each output sample must equal the input sample
        // kDelayFrames frames earlier.
        ASSERT_FLOAT_EQ(out[i + PeakLimiter::kDelayFrames * MixFormat::kChannels], quiet[i]) << i;
    }
}

struct LevelCase {
    const char* name;
    float peak; // of the sentence as synthesised
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name << " (peaks " << c.peak << ")";
}

class SpeechIsLevelled : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SpeechIsLevelled, ToOneLoudnessWithHeadroom) {
    // The same seed for every case, so only the peak level differs between them.
    MixFormat::Samples sentence = Sentence(GetParam().peak, 3);
    const std::size_t length = sentence.size();
    SpeechLevel::Level(sentence);
    // Levelling keeps the length.
    EXPECT_EQ(sentence.size(), length);
    EXPECT_LE(Peak(sentence), SpeechLevel::kCeiling);
    // At the speaking level, or just under it where the limiter held peaks down.
    const float rms = SpeechLevel::VoicedRms(sentence);
    EXPECT_LE(rms, SpeechLevel::kTargetRms * 1.01f);
    EXPECT_GE(rms, SpeechLevel::kTargetRms * 0.8f);
}

// Test names come from the case names, so each must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Speech, SpeechIsLevelled,
                         ::testing::Values(LevelCase{"FullScale", 1.0f}, LevelCase{"Loud", 0.8f},
                                           LevelCase{"Quiet", 0.12f}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SpeechLevel, SilenceStaysSilent) {
    // 4410 frames of zeros. Levelling must not lift silence, so no gain can be applied to an
    // all-zero input.
    MixFormat::Samples silence(MixFormat::kChannels * 4410, 0.0f);
    SpeechLevel::Level(silence);
    EXPECT_EQ(Peak(silence), 0.0f);
}

} // namespace
