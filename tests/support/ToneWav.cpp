/*
 * Builds a 44-byte WAV header and the 16-bit little-endian samples of a sine in one string, then
 * writes it in one piece; PutLe encodes every multi-byte field.
 */
#include "ToneWav.h"

#include "TempFolder.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Appends the low `bytes` bytes of value, least significant first: 0x1234 with 2 gives 34 then 12.
void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

} // namespace

void WriteToneWav(const std::filesystem::path& file, double hertz, double seconds,
                  double amplitude, int sampleRate) {
    // Frames are truncated: 0.5 s at 16000 Hz gives 8000 frames, 16000 data bytes and a RIFF size
    // of 16036.
    const auto frames = static_cast<uint32_t>(seconds * sampleRate);
    const uint32_t dataSize = frames * 2;
    const double pi = std::acos(-1.0);

    std::string wav = "RIFF";
    PutLe(wav, dataSize + 36, 4);
    wav += "WAVEfmt ";
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2); // PCM
    PutLe(wav, 1, 2); // mono
    PutLe(wav, static_cast<uint32_t>(sampleRate), 4);
    PutLe(wav, static_cast<uint32_t>(sampleRate) * 2, 4);
    PutLe(wav, 2, 2);
    PutLe(wav, 16, 2);
    wav += "data";
    PutLe(wav, dataSize, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double x = amplitude * 32767.0 * std::sin(2 * pi * hertz * i / sampleRate);
        // Through int16_t so a negative sample keeps its two's-complement bits, which PutLe writes
        // as two bytes.
        PutLe(wav, static_cast<uint16_t>(static_cast<int16_t>(std::lround(x))), 2);
    }
    WriteBytes(file, wav);
}
