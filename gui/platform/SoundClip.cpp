#include "platform/SoundClip.h"

#include "base/FileIo.h"

#include <algorithm>
#include <cstring>
#include <sndfile.h>

namespace {

// Longer than any sound of the show: a bound on memory for a bogus header.
constexpr sf_count_t kMaxFrames = sf_count_t{48000} * 60 * 10;
constexpr int kMaxChannels = 8;
// Ten minutes of 48 kHz stereo float, the largest file worth decoding.
constexpr std::size_t kMaxFileBytes = std::size_t{48000} * 60 * 10 * 2 * 4 + 4096;

// libsndfile reads the file from memory: the file itself is read through the
// show's file edge, which opens a name of any language on every platform.
struct Memory {
    const std::string& bytes;
    sf_count_t position = 0;
};

sf_count_t memoryLength(void* data) {
    return static_cast<sf_count_t>(static_cast<Memory*>(data)->bytes.size());
}

sf_count_t memorySeek(sf_count_t offset, int whence, void* data) {
    Memory& m = *static_cast<Memory*>(data);
    const sf_count_t size = static_cast<sf_count_t>(m.bytes.size());
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m.position : size;
    m.position = std::clamp<sf_count_t>(base + offset, 0, size);
    return m.position;
}

sf_count_t memoryRead(void* out, sf_count_t count, void* data) {
    Memory& m = *static_cast<Memory*>(data);
    const sf_count_t n =
        std::clamp<sf_count_t>(static_cast<sf_count_t>(m.bytes.size()) - m.position, 0, count);
    std::memcpy(out, m.bytes.data() + m.position, static_cast<std::size_t>(n));
    m.position += n;
    return n;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t memoryTell(void* data) {
    return static_cast<Memory*>(data)->position;
}

} // namespace

Result<SoundClip> SoundClip::load(const std::filesystem::path& file) {
    const Result<std::string> bytes = FileIo::ReadFile(file, kMaxFileBytes);
    if (!bytes) {
        return Result<SoundClip>::failureOf(bytes);
    }
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    Memory memory{bytes.value()};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &memory);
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
