#include "platform/SoundClip.h"

#include <sndfile.h>

namespace {

// Longer than any sound of the show: a bound on memory for a bogus header.
constexpr sf_count_t kMaxFrames = sf_count_t{48000} * 60 * 10;
constexpr int kMaxChannels = 8;

} // namespace

std::optional<SoundClip> SoundClip::load(const std::filesystem::path& file, std::string& error) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    if (!sound) {
        error = sf_strerror(nullptr);
        return std::nullopt;
    }
    if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1) {
        sf_close(sound);
        error = "unsupported channel count or sample rate";
        return std::nullopt;
    }
    if (info.frames > kMaxFrames) {
        sf_close(sound);
        error = "sound longer than ten minutes";
        return std::nullopt;
    }

    // The frame count of the header is a hint; a file cut short holds fewer.
    std::vector<int16_t> samples(static_cast<size_t>(info.frames) * info.channels);
    const sf_count_t read = sf_readf_short(sound, samples.data(), info.frames);
    sf_close(sound);
    samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0)) * info.channels);
    if (samples.empty()) {
        error = "no sound data";
        return std::nullopt;
    }
    return SoundClip(info.samplerate, info.channels, std::move(samples));
}
