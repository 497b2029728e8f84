/*
 * Measures a sentence's RMS over its voiced 20 ms stretches, scales it toward kTargetRms with the
 * gain capped at kMaxGain, and then passes it through a fresh peak limiter. The limiter's delay is
 * compensated, so the output stays aligned with the input and keeps its length.
 */
#include "sound/SpeechLevel.h"

#include "sound/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace SpeechLevel {

namespace {

// The last stretch may be shorter; it is averaged over its own frames.
constexpr std::size_t kStretchFrames = MixFormat::kSampleRate / 50; // 20 ms
// A power ratio of 0.001 is 30 dB: with the loudest stretch at 0.04, stretches below 0.00004 are
// skipped. Stretches of zero power are always skipped.
constexpr double kVoicedBelowLoudest = 0.001;                       // 30 dB in power

} // namespace

float VoicedRms(const MixFormat::Samples& speech) {
    const std::size_t frames = MixFormat::framesOf(speech);
    std::vector<double> power; // mean square of each stretch
    for (std::size_t start = 0; start < frames; start += kStretchFrames) {
        const std::size_t end = std::min(frames, start + kStretchFrames);
        double sum = 0;
        for (std::size_t i = start * MixFormat::kChannels; i < end * MixFormat::kChannels; ++i) {
            sum += static_cast<double>(speech[i]) * speech[i];
        }
        power.push_back(sum / static_cast<double>((end - start) * MixFormat::kChannels));
    }
    if (power.empty()) {
        return 0.0f;
    }
    const double loudest = *std::max_element(power.begin(), power.end());
    double sum = 0;
    std::size_t voiced = 0;
    for (double p : power) {
        if (p > 0 && p >= loudest * kVoicedBelowLoudest) {
            sum += p;
            ++voiced;
        }
    }
    return voiced == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(voiced)));
}

void Level(MixFormat::Samples& speech) {
    const float rms = VoicedRms(speech);
    if (rms <= 0.0f) {
        return;
    }
    // An RMS of 0.02 would need 7.0 and is capped at 4.0; an RMS of 0.28 gives 0.5.
    const float gain = std::min(kMaxGain, kTargetRms / rms);
    for (float& s : speech) {
        s *= gain;
    }
    // The limiter's output is late by its look-ahead: the sentence goes
    // through with that much silence behind it, and the early part is dropped.
    const std::size_t delay = PeakLimiter::kDelayFrames * MixFormat::kChannels;
    // The appended silence lets the delayed tail leave the limiter; erasing the head restores the
    // original length.
    speech.resize(speech.size() + delay, 0.0f);
    PeakLimiter limiter(MixFormat::kChannels, kCeiling, MixFormat::kSampleRate);
    limiter.process(speech.data(), MixFormat::framesOf(speech));
    speech.erase(speech.begin(), speech.begin() + static_cast<std::ptrdiff_t>(delay));
}

} // namespace SpeechLevel
