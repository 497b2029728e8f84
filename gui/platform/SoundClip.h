#pragma once

#include "base/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A sound file decoded into memory: interleaved signed 16-bit samples, ready
// for an audio output. Decoding goes through libsndfile, which knows every
// WAV flavour (8/16/24/32-bit and float PCM, ADPCM, extensible headers) and
// refuses broken files with a reason instead of hanging on them.
class SoundClip {
public:
    // Decodes the whole file.
    static Result<SoundClip> load(const std::filesystem::path& file);

    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    // Interleaved: frame after frame, one sample per channel in each.
    const std::vector<int16_t>& samples() const { return m_samples; }

private:
    SoundClip(int sampleRate, int channels, std::vector<int16_t> samples)
        : m_sampleRate(sampleRate), m_channels(channels), m_samples(std::move(samples)) {}

    int m_sampleRate;
    int m_channels;
    std::vector<int16_t> m_samples;
};
