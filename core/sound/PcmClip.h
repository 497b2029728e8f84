#pragma once

#include <cstdint>
#include <vector>

// A sound in memory as a decoder or a synthesiser delivers it: interleaved
// signed 16-bit samples, frame after frame, one sample per channel in each.
struct PcmClip {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};
