/*
 * Builds the 44-byte WAV header for 16 kHz 16-bit mono PCM and writes a WAV file. It reserves
 * space for the header, streams the PCM bytes after it while counting them in dataSize, then seeks
 * back and writes the header. The put overloads serialise each field little-endian, independent of
 * the host's byte order or struct padding.
 */
#include "speech/CWaveHeader.h"

#include "base/FileIo.h"
#include "speech/SpeechCodes.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The file is closed through fclose whenever the handle goes out of scope, early returns included.
File open(const std::filesystem::path& path, const char* mode) {
    return File(FileIo::OpenStdioFile(path, mode), &std::fclose);
}

void put(unsigned char*& out, const char (&id)[4]) {
    std::memcpy(out, id, 4);
    out += 4;
}

// Lowest byte first.
void put(unsigned char*& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        *out++ = static_cast<unsigned char>(value >> (8 * i));
    }
}

void put(unsigned char*& out, std::uint16_t value) {
    *out++ = static_cast<unsigned char>(value);
    *out++ = static_cast<unsigned char>(value >> 8);
}

} // namespace

int CWaveHeader::BuildHeader(std::uint16_t tag, std::uint32_t rate, std::uint16_t bits,
                             std::uint16_t channelCount, std::uint16_t align) {
    std::memcpy(riffId, "RIFF", 4);
    std::memcpy(waveId, "WAVE", 4);
    std::memcpy(fmtId, "fmt ", 4);
    std::memcpy(dataId, "data", 4);
    fmtSize = 16;
    formatTag = tag;
    samplesPerSec = rate;
    bitsPerSample = bits;
    channels = channelCount;
    blockAlign = align;
    // For 16000 samples per second this gives 32000, which is right only for 2 bytes per frame.
    bytesPerSec = rate * 2;
    return 0;
}

std::array<unsigned char, CWaveHeader::kSize> CWaveHeader::bytes() const {
    std::array<unsigned char, kSize> out{};
    unsigned char* p = out.data();
    // The order must follow the file layout: the 12-byte RIFF part, the 24-byte format chunk and
    // the 8-byte data chunk head, 44 bytes in all.
    put(p, riffId);
    put(p, riffSize);
    put(p, waveId);
    put(p, fmtId);
    put(p, fmtSize);
    put(p, formatTag);
    put(p, channels);
    put(p, samplesPerSec);
    put(p, bytesPerSec);
    put(p, blockAlign);
    put(p, bitsPerSample);
    put(p, dataId);
    put(p, dataSize);
    return out;
}

int CWaveHeader::ConvertPcmToWav(const std::filesystem::path& pcmFile,
                                 const std::filesystem::path& wavFile) {
    File pcm = open(pcmFile, "rb");
    if (!pcm) {
        return SpeechCode::kPcmInFileError;
    }
    File wav = open(wavFile, "wb");
    if (!wav) {
        return SpeechCode::kWavOutFileError;
    }
    // Format tag 1 (PCM), 16000 samples per second, 16 bits, 1 channel, 2 bytes per frame.
    BuildHeader(1, 16000, 16, 1, 2);

    // Room for the header, written last once the data size is known.
    if (std::fseek(wav.get(), static_cast<long>(kSize), SEEK_SET) != 0) {
        return SpeechCode::kWavOutFileError;
    }
    // Reset because the same header object may convert more than once.
    dataSize = 0;
    char buffer[8192];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pcm.get())) > 0) {
        // A short write (a full disk) must not end in a WAV that claims
        // success while it holds only part of the sound.
        if (std::fwrite(buffer, 1, n, wav.get()) != n) {
            return SpeechCode::kWavOutFileError;
        }
        dataSize += static_cast<std::uint32_t>(n);
    }
    // fread returning 0 means either end of file or an error; ferror tells them apart.
    if (std::ferror(pcm.get())) {
        return SpeechCode::kPcmInFileError;
    }
    // Counts everything after the first 8 bytes: "WAVE" (4), the format chunk (24) and the data
    // chunk head (8) plus the data, so 32000 data bytes give 32036.
    riffSize = dataSize + 36;

    const std::array<unsigned char, kSize> header = bytes();
    if (std::fseek(wav.get(), 0, SEEK_SET) != 0 ||
        std::fwrite(header.data(), 1, 12, wav.get()) != 12 ||      // RIFF part
        std::fwrite(header.data() + 12, 1, 24, wav.get()) != 24 || // format chunk
        std::fwrite(header.data() + 36, 1, 8, wav.get()) != 8) {   // data chunk head
        return SpeechCode::kWavOutFileError;
    }
    // Released before closing; a failed close may have lost buffered data, so it counts as a write
    // failure.
    if (std::fclose(wav.release()) != 0) {
        return SpeechCode::kWavOutFileError;
    }
    return SpeechCode::kWavSuccess;
}
