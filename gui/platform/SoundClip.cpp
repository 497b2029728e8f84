#include "platform/SoundClip.h"

#include <sndfile.h>

namespace {

// Longer than any sound of the show: a bound on memory for a bogus header.
constexpr sf_count_t kMaxFrames = sf_count_t{48000} * 60 * 10;
constexpr int kMaxChannels = 8;

} // namespace

Result<SoundClip> SoundClip::load(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound) {
        return Result<SoundClip>::failure(sf_strerror(nullptr));
    }
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1) {
        sf_close(sound);
        return Result<SoundClip>::failure("unsupported channel count or sample rate");
    }
    if (info.frames > kMaxFrames) {
        sf_close(sound);
        return Result<SoundClip>::failure("sound longer than ten minutes");
    }

    // The frame count of the header is a hint; a file cut short holds fewer.
    std::vector<int16_t> samples(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t read = sf_readf_short(sound, samples.data(), info.frames);
    sf_close(sound);
    samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0)) * info.channels);
    if (samples.empty()) {
        return Result<SoundClip>::failure("no sound data");
    }
    return SoundClip(info.samplerate, info.channels, std::move(samples));
}
