#include "sound/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace {

// The gain comes back from its lowest to unity over this time.
constexpr float kReleaseSeconds = 0.08f;

} // namespace

PeakLimiter::PeakLimiter(int channels, float ceiling, int sampleRate)
    : m_channels(channels), m_ceiling(ceiling),
      m_releasePerFrame(1.0f / (kReleaseSeconds * static_cast<float>(sampleRate))) {
    reset();
}

void PeakLimiter::reset() {
    const std::size_t span = 2 * kWindowFrames + 1;
    m_needed.assign(span, 1.0f);
    m_lowest.assign(span, 1.0f);
    m_neededAt = 0;
    m_limitedInWindow = 0;
    m_lowestAt = 0;
    m_lowestSum = static_cast<double>(span);
    m_gain = 1.0f;
    m_delay.assign(kDelayFrames * static_cast<std::size_t>(m_channels), 0.0f);
    m_delayAt = 0;
}

float PeakLimiter::neededGain(const float* frame) const {
    float peak = 0.0f;
    for (int c = 0; c < m_channels; ++c) {
        peak = std::max(peak, std::fabs(frame[c]));
    }
    return peak > m_ceiling ? m_ceiling / peak : 1.0f;
}

// Takes the needed gain of the newest frame; returns the gain of the frame
// kDelayFrames older, which leaves the delay line now.
float PeakLimiter::processFrame(float needed) {
    const std::size_t span = m_needed.size();
    m_limitedInWindow -= m_needed[m_neededAt] < 1.0f;
    m_limitedInWindow += needed < 1.0f;
    m_needed[m_neededAt] = needed;
    m_neededAt = (m_neededAt + 1) % span;
    // The lowest need around the frame kWindowFrames back: its window of
    // 2W + 1 frames is exactly what m_needed holds. The window is short, so a
    // plain scan costs less than keeping a sorted structure, and most of the
    // time nothing in it needs limiting at all.
    const float lowest =
        m_limitedInWindow == 0 ? 1.0f : *std::min_element(m_needed.begin(), m_needed.end());
    m_lowestSum += static_cast<double>(lowest) - m_lowest[m_lowestAt];
    m_lowest[m_lowestAt] = lowest;
    m_lowestAt = (m_lowestAt + 1) % span;
    // Mean of the lowest needs around the frame 2W back.
    const float mean = static_cast<float>(m_lowestSum / static_cast<double>(span));
    m_gain = std::min(mean, m_gain + m_releasePerFrame);
    return std::min(m_gain, 1.0f);
}

void PeakLimiter::process(float* frames, std::size_t count) {
    const std::size_t width = static_cast<std::size_t>(m_channels);
    for (std::size_t i = 0; i < count; ++i) {
        float* frame = frames + i * width;
        const float gain = processFrame(neededGain(frame));
        float* delayed = m_delay.data() + m_delayAt * width;
        for (std::size_t c = 0; c < width; ++c) {
            const float out = delayed[c] * gain;
            delayed[c] = frame[c];
            // Rounding must not carry a limited sample past the ceiling.
            frame[c] = std::clamp(out, -m_ceiling, m_ceiling);
        }
        m_delayAt = (m_delayAt + 1) % kDelayFrames;
    }
}
