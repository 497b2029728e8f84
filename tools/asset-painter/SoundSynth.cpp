/*
 * Generates the two show sounds from sine oscillators, filtered noise and exponential envelopes,
 * and returns raw double signals at the rate given to the constructor. Biquad filters shape noise
 * from a seeded generator into the crack, wire and wash parts. snareStroke and lowStroke build
 * single drum hits, which drumRoll mixes into a circular buffer. gong sums beating pairs of
 * partials, then adds noise, a thump, an attack ramp and a fade in one pass. Within each public
 * method a single generator serves every draw, so the values a stroke or partial gets depend on
 * how many draws came before it.
 */
#include "SoundSynth.h"

#include "DeterministicRandom.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Second-order filter after the well-known audio cookbook formulas.
class Biquad {
public:
    // The numerator is alpha, 0, -alpha, giving a band-pass whose peak gain is 1. For rate 44100,
    // frequency 2000 and q 0.9: w ≈ 0.285 rad and alpha ≈ 0.281 / 1.8 ≈ 0.156.
    static Biquad bandPass(double rate, double frequency, double q) {
        const double w = 2 * kPi * frequency / rate;
        const double alpha = std::sin(w) / (2 * q);
        return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * std::cos(w), 1 - alpha);
    }
    static Biquad lowPass(double rate, double frequency, double q) {
        const double w = 2 * kPi * frequency / rate;
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }
    static Biquad highPass(double rate, double frequency, double q) {
        const double w = 2 * kPi * frequency / rate;
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }

    // Direct form I: the two previous inputs and outputs are kept in the object, so each instance
    // must filter one continuous stream, one sample per call, in order.
    double operator()(double x) {
        const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    // Every coefficient is divided by a0, so the difference equation needs no a0 term. a0 is 1 +
    // alpha, which is above 1 whenever the frequency lies between 0 and half the rate and q is
    // positive.
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : m_b0(b0 / a0), m_b1(b1 / a0), m_b2(b2 / a0), m_a1(a1 / a0), m_a2(a2 / a0) {}

    double m_b0, m_b1, m_b2, m_a1, m_a2;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

double noise(DeterministicRandom& random) {
    return random.range(-1.0, 1.0);
}

// Adds sound into out from start on, taking indices modulo the buffer length, so a tail that runs
// past the end lands at the beginning. A sound longer than the buffer wraps more than once and
// overlaps itself.
void addCircular(std::vector<double>& out, std::size_t start, const std::vector<double>& sound) {
    for (std::size_t i = 0; i < sound.size(); ++i) {
        out[(start + i) % out.size()] += sound[i];
    }
}

// One snare hit lasting 0.3 s (13230 samples at 44100 Hz). It mixes band-passed noise for the
// crack, high-passed noise for the wires and two sine modes of the head at body and 1.78 × body
// Hz, each with its own decay. The same noise sample n feeds both filter chains.
std::vector<double> snareStroke(int rate, double amplitude, DeterministicRandom& random) {
    const int length = static_cast<int>(0.3 * rate);
    Biquad crack = Biquad::bandPass(rate, 2000, 0.9);
    Biquad wires = Biquad::highPass(rate, 3800, 0.7);
    // Real snare wires rattle, but hardly hiss above 10 kHz.
    Biquad wiresTop = Biquad::lowPass(rate, 8500, 0.7);
    const double body = random.range(182, 192);
    std::vector<double> sound(length);
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        // A linear ramp over 0.8 ms (about 35 samples at 44100 Hz), so the hit does not jump from
        // zero to full level.
        const double attack = std::min(1.0, t / 0.0008);
        const double n = noise(random);
        double v = 0.9 * crack(n) * std::exp(-t / 0.05);
        v += 0.3 * wiresTop(wires(n)) * std::exp(-t / 0.075);
        v += 0.55 * std::sin(2 * kPi * body * t) * std::exp(-t / 0.04);
        v += 0.22 * std::sin(2 * kPi * body * 1.78 * t) * std::exp(-t / 0.025);
        sound[i] = amplitude * attack * v;
    }
    return sound;
}

// One low drum hit of 0.6 s: a sine whose pitch glides from start down to 0.8 × start (106 Hz
// falls to 84.8 Hz) plus a short thud of band-passed noise.
std::vector<double> lowStroke(int rate, double amplitude, DeterministicRandom& random) {
    const int length = static_cast<int>(0.6 * rate);
    Biquad thud = Biquad::bandPass(rate, 160, 1.2);
    const double start = random.range(104, 110);
    std::vector<double> sound(length);
    double phase = 0;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The skin slackens after the hit: the pitch falls a little.
        const double frequency = start * (0.8 + 0.2 * std::exp(-t / 0.05));
        // The phase is summed sample by sample because the frequency changes; sin(2π × frequency ×
        // t) with a varying frequency would not follow this glide.
        phase += 2 * kPi * frequency / rate;
        const double attack = std::min(1.0, t / 0.002);
        double v = std::sin(phase) * std::exp(-t / 0.16);
        v += 0.35 * thud(noise(random)) * std::exp(-t / 0.03);
        sound[i] = amplitude * attack * v;
    }
    return sound;
}

} // namespace

SoundSynth::SoundSynth(int sampleRate) : m_rate(sampleRate) {}

std::vector<double> SoundSynth::drumRoll(double seconds) const {
    const std::size_t length = static_cast<std::size_t>(std::lround(seconds * m_rate));
    std::vector<double> out(length, 0.0);
    DeterministicRandom random(20241231);

    // 20 strokes per second: for 3 s that is 60 strokes, one every 0.05 s.
    const int strokes = static_cast<int>(std::lround(seconds * 20));
    for (int k = 0; k < strokes; ++k) {
        // Alternate hands, the weaker one a little softer, with a human wobble.
        const double when = seconds * k / strokes + random.range(-0.002, 0.002);
        const double amplitude = (k % 2 == 0 ? 1.0 : 0.82) * random.range(0.88, 1.0);
        // Adding seconds before the modulo keeps a slightly negative time valid. For 3 s at 44100
        // Hz, when = -0.001 gives round(2.999 × 44100) = 132256, which mod 132300 is still 132256,
        // so that stroke begins 44 samples before the end and wraps to the start.
        const std::size_t start =
            static_cast<std::size_t>(std::lround((when + seconds) * m_rate)) % length;
        addCircular(out, start, snareStroke(m_rate, amplitude, random));
    }
    const int lows = static_cast<int>(std::lround(seconds * 8));
    for (int k = 0; k < lows; ++k) {
        // 8 low strokes per second, each shifted by half a spacing: for 3 s there are 24, the
        // first near 0.0625 s.
        const double when = seconds * (k + 0.5) / lows + random.range(-0.003, 0.003);
        const double amplitude = (k % 2 == 0 ? 0.95 : 0.8) * random.range(0.9, 1.0);
        const std::size_t start = static_cast<std::size_t>(std::lround(when * m_rate)) % length;
        addCircular(out, start, lowStroke(m_rate, amplitude, random));
    }
    return out;
}

std::vector<double> SoundSynth::gong(double seconds) const {
    const std::size_t length = static_cast<std::size_t>(std::lround(seconds * m_rate));
    std::vector<double> out(length, 0.0);
    DeterministicRandom random(8888);

    // Partials of a large flat gong: inharmonic ratios, the high ones fading
    // sooner. Each is a pair of close oscillators, whose beating makes the shimmer.
    const double base = 96.0;
    // The ratios set each partial's frequency relative to base. Amplitude falls as 1/(1 + 0.3p)
    // and the decay time as 2.4/(1 + 0.22p), so p = 0 decays with a 2.4 s time constant and p = 17
    // with about 0.51 s.
    const double ratios[] = {1.0,  1.47, 2.09, 2.56, 2.83, 3.39, 3.91, 4.48, 5.17,
                             5.88, 6.71, 7.53, 8.62, 9.8,  11.3, 12.9, 14.7, 16.8};
    const int count = static_cast<int>(sizeof ratios / sizeof ratios[0]);
    for (int p = 0; p < count; ++p) {
        const double amplitude = random.range(0.7, 1.0) / (1.0 + 0.3 * p);
        const double decay = 2.4 / (1.0 + 0.22 * p);
        for (int twin = 0; twin < 2; ++twin) {
            // The twins sit 0.4–1.3 Hz below and above the partial, so each pair beats at roughly
            // 0.8–2.6 Hz.
            const double frequency =
                base * ratios[p] + (twin == 0 ? -1 : 1) * random.range(0.4, 1.3);
            double phase = random.range(0, 2 * kPi);
            for (std::size_t i = 0; i < length; ++i) {
                const double t = static_cast<double>(i) / m_rate;
                // The frequency starts 1.8 % high and settles with a 0.35 s time constant, which
                // gives the slight sink in pitch after the strike.
                phase += 2 * kPi * frequency * (1.0 + 0.018 * std::exp(-t / 0.35)) / m_rate;
                out[i] += 0.5 * amplitude * std::sin(phase) * std::exp(-t / decay);
            }
        }
    }

    Biquad wash = Biquad::highPass(m_rate, 2800, 0.7);
    Biquad strike = Biquad::bandPass(m_rate, 900, 0.9);
    // Start of the raised-cosine fade over the last 0.6 s. For 3.5 s at 44100 Hz, length is 154350
    // and fadeStart is 127890.
    const std::size_t fadeStart = length - static_cast<std::size_t>(0.6 * m_rate);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        const double n = noise(random);
        out[i] += 0.55 * wash(n) * std::exp(-t / 0.5);
        out[i] += 0.9 * strike(n) * std::exp(-t / 0.09);
        out[i] += 0.6 * std::sin(2 * kPi * 58 * t) * std::exp(-t / 0.08);
        // The 2 ms attack ramp scales the whole sum, partials included, so this loop has to run
        // after the partial loops.
        out[i] *= std::min(1.0, t / 0.002);
        if (i >= fadeStart) {
            // x runs from 0 to just under 1, so the gain falls smoothly from 1 to nearly 0 at the
            // last sample.
            const double x = static_cast<double>(i - fadeStart) / (length - fadeStart);
            out[i] *= 0.5 * (1.0 + std::cos(kPi * x));
        }
    }
    return out;
}
