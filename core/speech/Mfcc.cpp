#include "speech/Mfcc.h"

#include <cmath>
#include <fftw3.h>
#include <mutex>

namespace {

constexpr int kFftSize = 512;
constexpr int kBins = kFftSize / 2 + 1;
constexpr int kBands = 26;
constexpr float kLowHz = 60.0f;
constexpr float kHighHz = 7600.0f;
constexpr float kPreEmphasis = 0.97f;
constexpr double kPi = 3.14159265358979323846;
// Band energies are floored about 40 dB below speech at a normal level, so
// that digital silence (the examples') and a quiet room's hiss (the host's)
// look alike, and only sound that matters shapes the features.
constexpr float kBandFloor = 1e-4f;

// Pitch is looked for from 60 to 400 Hz; a frame is voiced when its
// normalised autocorrelation at the best lag reaches this.
constexpr int kShortestLag = 40;
constexpr int kLongestLag = 266;
constexpr float kVoicedCorrelation = 0.5f;
// Weight of the pitch contour (log-frequency deviation from the utterance's
// mean) beside the normalised cepstra: a rising tone against a level one
// moves it by about one unit.
constexpr float kPitchWeight = 3.0f;

// Log pitch of the frame, or 0 when unvoiced.
float logPitch(const std::int16_t* x, int length) {
    double energy = 0.0;
    for (int i = 0; i < length; ++i) {
        energy += double(x[i]) * x[i];
    }
    if (energy <= 0.0) {
        return 0.0f;
    }
    float best = 0.0f;
    int bestLag = 0;
    for (int lag = kShortestLag; lag <= kLongestLag && lag < length / 2; ++lag) {
        double sum = 0.0, a = 0.0, b = 0.0;
        for (int i = 0; i + lag < length; ++i) {
            sum += double(x[i]) * x[i + lag];
            a += double(x[i]) * x[i];
            b += double(x[i + lag]) * x[i + lag];
        }
        const float r = a > 0 && b > 0 ? float(sum / std::sqrt(a * b)) : 0.0f;
        if (r > best) {
            best = r;
            bestLag = lag;
        }
    }
    return best >= kVoicedCorrelation ? std::log(float(16000) / float(bestLag)) : 0.0f;
}

float hzToMel(float hz) {
    return 2595.0f * std::log10(1.0f + hz / 700.0f);
}
float melToHz(float mel) {
    return 700.0f * (std::pow(10.0f, mel / 2595.0f) - 1.0f);
}

// FFTW's planner is not thread-safe; executing a plan is.
std::mutex& plannerLock() {
    static std::mutex lock;
    return lock;
}

} // namespace

struct Mfcc::Plan {
    float* in = nullptr;
    fftwf_complex* out = nullptr;
    fftwf_plan plan = nullptr;
    Plan() {
        std::lock_guard<std::mutex> guard(plannerLock());
        in = fftwf_alloc_real(kFftSize);
        out = fftwf_alloc_complex(kBins);
        plan = fftwf_plan_dft_r2c_1d(kFftSize, in, out, FFTW_ESTIMATE);
    }
    ~Plan() {
        std::lock_guard<std::mutex> guard(plannerLock());
        fftwf_destroy_plan(plan);
        fftwf_free(out);
        fftwf_free(in);
    }
};

Mfcc::Mfcc() : m_plan(std::make_unique<Plan>()), m_window(kFrameLength) {
    for (int i = 0; i < kFrameLength; ++i) {
        m_window[i] = float(0.54 - 0.46 * std::cos(2 * kPi * i / (kFrameLength - 1)));
    }
    // Triangular bands evenly spaced on the mel scale.
    const float lowMel = hzToMel(kLowHz);
    const float highMel = hzToMel(kHighHz);
    std::vector<float> edges(kBands + 2);
    for (int i = 0; i < kBands + 2; ++i) {
        edges[i] = melToHz(lowMel + (highMel - lowMel) * i / (kBands + 1));
    }
    m_melBank.assign(kBands, std::vector<float>(kBins, 0.0f));
    for (int band = 0; band < kBands; ++band) {
        for (int bin = 0; bin < kBins; ++bin) {
            const float hz = float(bin) * kSampleRate / kFftSize;
            const float left = edges[band], centre = edges[band + 1], right = edges[band + 2];
            if (hz > left && hz < right) {
                m_melBank[band][bin] =
                    hz <= centre ? (hz - left) / (centre - left) : (right - hz) / (right - centre);
            }
        }
    }
}

Mfcc::~Mfcc() = default;

std::vector<Mfcc::Frame> Mfcc::features(const std::int16_t* begin, const std::int16_t* end) {
    std::vector<Frame> frames;
    const std::ptrdiff_t count = end - begin;
    if (count < kFrameLength) {
        return frames;
    }
    const int frameCount = int((count - kFrameLength) / kFrameShift) + 1;
    frames.reserve(frameCount);
    std::vector<float> power(kBins);
    std::vector<float> logMel(kBands);
    for (int f = 0; f < frameCount; ++f) {
        const std::int16_t* x = begin + std::ptrdiff_t(f) * kFrameShift;
        float previous = f == 0 ? float(x[0]) : float(x[-1]);
        for (int i = 0; i < kFrameLength; ++i) {
            const float sample = float(x[i]);
            m_plan->in[i] = (sample - kPreEmphasis * previous) / 32768.0f * m_window[i];
            previous = sample;
        }
        for (int i = kFrameLength; i < kFftSize; ++i) {
            m_plan->in[i] = 0.0f;
        }
        fftwf_execute(m_plan->plan);
        for (int bin = 0; bin < kBins; ++bin) {
            const float re = m_plan->out[bin][0], im = m_plan->out[bin][1];
            power[bin] = re * re + im * im;
        }
        for (int band = 0; band < kBands; ++band) {
            float sum = 0.0f;
            for (int bin = 0; bin < kBins; ++bin) {
                sum += m_melBank[band][bin] * power[bin];
            }
            logMel[band] = std::log(sum + kBandFloor);
        }
        Frame frame(kDimensions, 0.0f);
        for (int c = 0; c < kCepstra; ++c) {
            double sum = 0.0;
            for (int band = 0; band < kBands; ++band) {
                sum += logMel[band] * std::cos(kPi * c * (band + 0.5) / kBands);
            }
            frame[c] = float(sum);
        }
        frames.push_back(std::move(frame));
    }
    // Each cepstrum brought to zero mean and unit variance over the
    // utterance: what stays is the shape of the word, not the loudness, the
    // microphone or much of the speaker's voice. Deltas over ±2 frames follow.
    for (int c = 0; c < kCepstra; ++c) {
        double mean = 0.0, square = 0.0;
        for (const Frame& frame : frames) {
            mean += frame[c];
            square += double(frame[c]) * frame[c];
        }
        mean /= frames.size();
        const double variance = square / frames.size() - mean * mean;
        const double scale = variance > 1e-8 ? 1.0 / std::sqrt(variance) : 0.0;
        for (Frame& frame : frames) {
            frame[c] = float((frame[c] - mean) * scale);
        }
    }
    // The pitch contour: voiced frames against their mean, unvoiced ones hold
    // the last voiced value (a tone runs through its consonant).
    const int n = int(frames.size());
    std::vector<float> pitch(n, 0.0f);
    double pitchSum = 0.0;
    int voiced = 0;
    for (int f = 0; f < n; ++f) {
        pitch[f] = logPitch(begin + std::ptrdiff_t(f) * kFrameShift, kFrameLength);
        if (pitch[f] != 0.0f) {
            pitchSum += pitch[f];
            ++voiced;
        }
    }
    const float pitchMean = voiced ? float(pitchSum / voiced) : 0.0f;
    float held = 0.0f;
    for (int f = 0; f < n; ++f) {
        held = pitch[f] != 0.0f ? (pitch[f] - pitchMean) * kPitchWeight : held;
        frames[f][2 * kCepstra] = held;
    }
    for (int f = 0; f < n; ++f) {
        for (int c = 0; c < kCepstra; ++c) {
            float delta = 0.0f;
            for (int k = 1; k <= 2; ++k) {
                const Frame& ahead = frames[std::min(n - 1, f + k)];
                const Frame& behind = frames[std::max(0, f - k)];
                delta += k * (ahead[c] - behind[c]);
            }
            frames[f][kCepstra + c] = delta / 10.0f;
        }
        const float ahead = frames[std::min(n - 1, f + 2)][2 * kCepstra];
        const float behind = frames[std::max(0, f - 2)][2 * kCepstra];
        frames[f][2 * kCepstra + 1] = (ahead - behind) * 2.0f;
    }
    return frames;
}

std::vector<float> Mfcc::frameEnergies(const std::int16_t* begin, const std::int16_t* end) {
    std::vector<float> energies;
    const std::ptrdiff_t count = end - begin;
    for (std::ptrdiff_t at = 0; at + kFrameLength <= count; at += kFrameShift) {
        double sum = 0.0;
        for (int i = 0; i < kFrameLength; ++i) {
            const double s = begin[at + i] / 32768.0;
            sum += s * s;
        }
        energies.push_back(float(10.0 * std::log10(sum / kFrameLength + 1e-10)));
    }
    return energies;
}
