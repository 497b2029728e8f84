#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

// The 44-byte RIFF/WAVE header of an announcement's sound file, field by field
// in file order and width. The data-size field doubles as the byte counter
// while ConvertPcmToWav copies the samples.
struct CWaveHeader {
    static constexpr std::size_t kSize = 44;

    char riffId[4] = {'R', 'I', 'F', 'F'};
    std::uint32_t riffSize = 0; // data size + 36
    char waveId[4] = {'W', 'A', 'V', 'E'};
    char fmtId[4] = {'f', 'm', 't', ' '};
    std::uint32_t fmtSize = 16;
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSec = 0;
    std::uint32_t bytesPerSec = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    char dataId[4] = {'d', 'a', 't', 'a'};
    std::uint32_t dataSize = 0;

    // Fills the ids and the format chunk; bytes per second are samples per
    // second times 2, the one format the show writes. Returns 0.
    int BuildHeader(std::uint16_t formatTag, std::uint32_t samplesPerSec,
                    std::uint16_t bitsPerSample, std::uint16_t channels, std::uint16_t blockAlign);

    // Wraps the raw 16 kHz 16-bit mono samples of the PCM file into the WAV
    // file: 9000 on success, 9003 when the PCM file cannot be opened or read,
    // 9002 when the WAV file cannot be created or written.
    int ConvertPcmToWav(const std::filesystem::path& pcmFile, const std::filesystem::path& wavFile);

    // The header as it is written, little-endian.
    std::array<unsigned char, kSize> bytes() const;
};
