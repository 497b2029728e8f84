/*
 * Turns a double signal into mono 16-bit PCM and writes it out with the 44-byte WAV header, along
 * with level and duration figures for reporting. fromSignal scales the signal to the requested
 * peak, bytes lays out the header and then the samples, and the dBFS methods measure the stored
 * samples.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Appends the low bytes of value, least significant first, because RIFF fields are little-endian.
void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

WavFile::WavFile(int sampleRate, std::vector<std::int16_t> samples)
    : m_sampleRate(sampleRate), m_samples(std::move(samples)) {}

WavFile WavFile::fromSignal(int sampleRate, const std::vector<double>& signal, double peak) {
    double largest = 0;
    for (double v : signal) {
        largest = std::max(largest, std::fabs(v));
    }
    // A silent signal gets gain 0 and stays all zeros. With peak 0.7, the largest magnitude maps
    // to round(0.7 × 32767) = 22937.
    const double gain = largest > 0 ? peak * 32767.0 / largest : 0;
    std::vector<std::int16_t> samples;
    samples.reserve(signal.size());
    for (double v : signal) {
        // The clamp keeps rounding from leaving the int16 range before the cast.
        const double scaled = std::clamp(std::round(v * gain), -32768.0, 32767.0);
        samples.push_back(static_cast<std::int16_t>(scaled));
    }
    return WavFile(sampleRate, std::move(samples));
}

std::string WavFile::bytes() const {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(m_samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts everything after its own 8 bytes: the 36 remaining header bytes plus
    // the data.
    putLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4); // fmt chunk size
    putLe(out, 1, 2);  // PCM
    putLe(out, 1, 2);  // mono
    putLe(out, static_cast<std::uint32_t>(m_sampleRate), 4);
    putLe(out, static_cast<std::uint32_t>(m_sampleRate) * 2, 4); // bytes per second
    putLe(out, 2, 2);                                            // block align
    putLe(out, 16, 2);                                           // bits per sample
    out += "data";
    putLe(out, dataBytes, 4);
    for (std::int16_t sample : m_samples) {
        // Going through uint16 keeps the two's-complement bits, so -1 is written as FF FF.
        putLe(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

double WavFile::rmsDbfs() const {
    if (m_samples.empty()) {
        return -INFINITY;
    }
    double sum = 0;
    for (std::int16_t sample : m_samples) {
        const double v = sample / 32768.0;
        sum += v * v;
    }
    // 10 × log10 of the mean square, which equals 20 × log10 of the RMS; a full-scale square wave
    // reads about 0 dBFS.
    return 10.0 * std::log10(sum / m_samples.size());
}

double WavFile::peakDbfs() const {
    // Kept as int so the magnitude of -32768 fits. An all-zero file gives log10(0), which is
    // negative infinity.
    int largest = 0;
    for (std::int16_t sample : m_samples) {
        largest = std::max(largest, std::abs(static_cast<int>(sample)));
    }
    return 20.0 * std::log10(largest / 32768.0);
}

double WavFile::seconds() const {
    return static_cast<double>(m_samples.size()) / m_sampleRate;
}
