#pragma once

#include <cstddef>
#include <vector>

// Keeps every sample of a stream of interleaved float frames within a ceiling,
// without clipping: the gain falls smoothly before a peak arrives (it looks
// kWindowFrames * 2 frames ahead, which is also how late its output is) and
// recovers slowly after it. Channels share one gain, so the stereo picture
// stays where it is. Quiet passages pass unchanged.
//
// The gain applied to a frame is the mean of the lowest gains needed in the
// frames around it; each of those covers the frame itself, so the mean never
// lets the frame pass the ceiling: a bound by construction, not by tuning.
class PeakLimiter {
public:
    // About 1.5 ms at 44.1 kHz: short enough to sound like nothing, long
    // enough that the gain bends instead of stepping.
    static constexpr std::size_t kWindowFrames = 64;
    static constexpr std::size_t kDelayFrames = 2 * kWindowFrames;

    PeakLimiter(int channels, float ceiling, int sampleRate);

    // Limits frames in place; what comes out is kDelayFrames late (the first
    // kDelayFrames frames out are silence).
    void process(float* frames, std::size_t count);
    // Forgets everything heard: the next frame starts from silence.
    void reset();

    float ceiling() const { return m_ceiling; }

private:
    float neededGain(const float* frame) const;
    float processFrame(float needed);

    int m_channels;
    float m_ceiling;
    float m_releasePerFrame;
    // Needed gains of the last 2W + 1 frames and the lowest of each window.
    std::vector<float> m_needed;
    std::vector<float> m_lowest;
    std::size_t m_neededAt = 0;
    std::size_t m_limitedInWindow = 0; // needs below unity in m_needed
    std::size_t m_lowestAt = 0;
    double m_lowestSum = 0;
    float m_gain = 1.0f;
    // The frames waiting for their gain.
    std::vector<float> m_delay;
    std::size_t m_delayAt = 0;
};
