/*
 * Drives a SoundMixer as a sound output would, in 10 ms steps, and keeps every rendered int16
 * frame so tests can ask which frequency sounds in which step. play starts the output when the
 * mixer asks for it, renders each step and tells the mixer how far the room has played, lagging by
 * the rig's latency. level runs a Goertzel filter over one step of the left channel, and present
 * turns those levels into one flag per step. FirstPresent, LongestRun and CountPresent then read
 * those flags.
 */
#include "MixerRig.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

MixFormat::Samples Tone(double hertz, int ms, double amplitude) {
    const std::size_t frames = MixFormat::framesOfMs(ms);
    MixFormat::Samples out(frames * MixFormat::kChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        const float s =
            static_cast<float>(amplitude * std::sin(2 * kPi * hertz * static_cast<double>(i) /
                                                    MixFormat::kSampleRate));
        // Frame i fills slots i*2 and i*2+1, so left and right carry the same sample.
        out[i * 2] = s;
        out[i * 2 + 1] = s;
    }
    return out;
}

bool MixerRig::play(int ms) {
    // Stays true only while every render in this call returned true.
    bool busy = true;
    for (int done = 0; done < ms; done += kStepMs) {
        // The stream frame count restarts with each start, so played positions count from the
        // output's own beginning.
        if (!m_running && mixer.outputWanted()) {
            mixer.outputStarted();
            m_running = true;
            m_streamFrames = 0;
        }
        // When the output is not running this block stays silent, yet it is still appended, so
        // step indices keep matching time.
        std::vector<std::int16_t> block(stepFrames() * MixFormat::kChannels, 0);
        if (m_running) {
            // render comes before the &&, so it still runs in every step after busy has turned
            // false.
            busy = mixer.render(block.data(), stepFrames()) && busy;
            m_streamFrames += stepFrames();
            // The room lags rendering by the latency. With 150 ms latency, after 200 ms rendered
            // the mixer hears 50 ms were played; before 150 ms it hears 0.
            const std::uint64_t late = MixFormat::framesOfMs(m_latencyMs);
            mixer.outputPlayed(m_streamFrames > late ? m_streamFrames - late : 0);
        }
        m_out.insert(m_out.end(), block.begin(), block.end());
    }
    return busy;
}

void MixerRig::stopOutput() {
    // A second call does nothing.
    if (m_running) {
        mixer.outputStopped();
        m_running = false;
    }
}

// Goertzel over one step of the left channel.
double MixerRig::level(double hertz, std::size_t step) const {
    const std::size_t n = stepFrames();
    const double w = 2 * kPi * hertz / MixFormat::kSampleRate;
    const double coeff = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Scales int16 to about -1..1. step must be below steps().
        const double x = m_out[(step * n + i) * MixFormat::kChannels] / 32768.0;
        const double s = x + coeff * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    // The 2/n scale makes a sine of amplitude A read about A. max() drops a tiny negative power
    // left by rounding.
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(n);
}

std::vector<bool> MixerRig::present(double hertz, double threshold) const {
    std::vector<bool> flags(steps());
    for (std::size_t i = 0; i < flags.size(); ++i) {
        flags[i] = level(hertz, i) > threshold;
    }
    return flags;
}

int FirstPresent(const std::vector<bool>& flags, std::size_t from) {
    for (std::size_t i = from; i < flags.size(); ++i) {
        if (flags[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

ToneRun LongestRun(const std::vector<bool>& flags) {
    ToneRun best, current;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]) {
            if (current.length == 0) {
                // A run records its start only on its first true flag.
                current.first = static_cast<int>(i);
            }
            ++current.length;
            // Strictly longer only, so a tie keeps the earlier run. All-false flags give first -1
            // and length 0.
            if (current.length > best.length) {
                best = current;
            }
        } else {
            current = ToneRun();
        }
    }
    return best;
}

int CountPresent(const std::vector<bool>& flags) {
    int n = 0;
    for (bool f : flags) {
        // A bool adds as 0 or 1.
        n += f;
    }
    return n;
}
