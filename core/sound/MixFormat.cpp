/*
 * Converts a decoded clip to the mix format in two steps. stereoOf turns 16-bit samples of any
 * channel count into interleaved float stereo. Convert then resamples that with libsoxr, unless
 * the clip is already at kSampleRate.
 */
#include "sound/MixFormat.h"

#include <soxr.h>

namespace MixFormat {

namespace {

constexpr float kFullScale = 32768.0f;
// Far beyond any sound of the show; a bound on memory for a bogus rate.
constexpr int kMaxRate = 384000;

Samples stereoOf(const PcmClip& clip) {
    const std::size_t frames = clip.frames();
    const std::size_t width = static_cast<std::size_t>(clip.channels);
    Samples out(frames * kChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        const std::int16_t* frame = clip.samples.data() + i * width;
        const float left = static_cast<float>(frame[0]) / kFullScale;
        // A mono frame is copied to both sides. Channels past the second are skipped, because the
        // frame pointer steps by the clip's full width.
        const float right = width > 1 ? static_cast<float>(frame[1]) / kFullScale : left;
        out[i * kChannels] = left;
        out[i * kChannels + 1] = right;
    }
    return out;
}

} // namespace

Result<Samples> Convert(const PcmClip& clip) {
    if (clip.channels < 1 || clip.sampleRate < 1 || clip.sampleRate > kMaxRate) {
        return Result<Samples>::failure("unsupported channel count or sample rate");
    }
    if (clip.frames() == 0) {
        return Result<Samples>::failure("no sound data");
    }
    Samples stereo = stereoOf(clip);
    if (clip.sampleRate == kSampleRate) {
        return stereo;
    }
    const std::size_t inFrames = framesOf(stereo);
    // The output buffer holds the rescaled length plus 64 frames of slack: 1000 frames at 22050 Hz
    // give 2000 + 64 = 2064 frames.
    const std::size_t room =
        static_cast<std::size_t>(static_cast<double>(inFrames) * kSampleRate / clip.sampleRate) +
        64;
    Samples out(room * kChannels);
    std::size_t produced = 0;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_error_t error =
        soxr_oneshot(clip.sampleRate, kSampleRate, kChannels, stereo.data(), inFrames, nullptr,
                     out.data(), room, &produced, &io, &quality, nullptr);
    if (error) {
        return Result<Samples>::failure(std::string("cannot resample the sound: ") + error);
    }
    // Trimmed to the number of frames soxr reports having produced.
    out.resize(produced * kChannels);
    return out;
}

} // namespace MixFormat
