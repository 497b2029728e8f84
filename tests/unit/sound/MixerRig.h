#pragma once

#include "sound/SoundMixer.h"

#include <cstdint>
#include <vector>

// A tone in the mix format: the tests tell the show's sounds apart by their
// frequencies (a reply at 1000 Hz, the drum at 200 Hz, the gong at 600 Hz).
MixFormat::Samples Tone(double hertz, int ms, double amplitude = 0.5);

// Plays a mixer the way a sound output does, 10 ms at a time, and keeps
// every frame it gave; the room hears each frame `latencyMs` after it was
// rendered (the sound server's buffer).
class MixerRig {
public:
    static constexpr int kStepMs = 10;

    explicit MixerRig(int latencyMs = 0) : m_latencyMs(latencyMs) {}

    // Renders this long; starts the output first when the mixer wants it.
    // False when the mixer said it is idle on the way.
    bool play(int ms);
    // Stops the output as a platform does once the mixer is idle.
    void stopOutput();

    // Level of a frequency (left channel) in the 10 ms step `index` of all
    // that was rendered: a sine of amplitude A reads about A.
    double level(double hertz, std::size_t step) const;
    // Steps in which the frequency is present (level above `threshold`).
    std::vector<bool> present(double hertz, double threshold = 0.05) const;
    std::size_t steps() const { return m_out.size() / (stepFrames() * MixFormat::kChannels); }
    const std::vector<std::int16_t>& out() const { return m_out; }

    SoundMixer mixer;

private:
    static std::size_t stepFrames() { return MixFormat::kSampleRate * kStepMs / 1000; }

    int m_latencyMs;
    bool m_running = false;
    std::uint64_t m_streamFrames = 0;
    std::vector<std::int16_t> m_out;
};

// The first step at or after `from` where the flags say true; -1 when none.
int FirstPresent(const std::vector<bool>& flags, std::size_t from = 0);
// The longest run of true steps, and where it begins.
struct ToneRun {
    int first = -1;
    int length = 0;
};
ToneRun LongestRun(const std::vector<bool>& flags);
int CountPresent(const std::vector<bool>& flags);
