#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A mono 16-bit PCM WAV file: the plain 44-byte RIFF header and the samples.
class WavFile {
public:
    WavFile(int sampleRate, std::vector<std::int16_t> samples);

    // Scales the signal so that its largest magnitude becomes peak (0 < peak <= 1).
    static WavFile fromSignal(int sampleRate, const std::vector<double>& signal, double peak);

    std::string bytes() const;
    // Root mean square level relative to full scale, in dB.
    double rmsDbfs() const;
    double peakDbfs() const;
    double seconds() const;
    const std::vector<std::int16_t>& samples() const { return m_samples; }

private:
    int m_sampleRate;
    std::vector<std::int16_t> m_samples;
};
