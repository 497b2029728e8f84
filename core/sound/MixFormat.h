#pragma once

#include "base/Result.h"
#include "sound/PcmClip.h"

#include <vector>

// The one format the show's sounds are mixed in and played: 44.1 kHz (the
// rate of our own drum and gong, and the sound server's usual one, so the
// common case is resampled nowhere), stereo, float samples of ±1 full scale.
namespace MixFormat {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;

// Interleaved stereo frames at kSampleRate.
using Samples = std::vector<float>;

// A clip in the mix format: mono is put on both sides, more than two
// channels keep the front pair, another rate is resampled (libsoxr, high
// quality). Fails only on a clip without frames or with a bogus format.
Result<Samples> Convert(const PcmClip& clip);

inline std::size_t framesOf(const Samples& samples) {
    return samples.size() / kChannels;
}

constexpr std::int64_t msOf(std::uint64_t frames) {
    return static_cast<std::int64_t>(frames * 1000 / kSampleRate);
}

constexpr std::uint64_t framesOfMs(std::int64_t ms) {
    return static_cast<std::uint64_t>(ms) * kSampleRate / 1000;
}

} // namespace MixFormat
