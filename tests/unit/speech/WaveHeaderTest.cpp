/*
 * Checks the WAV header record against the file layout: the fields BuildHeader fills, and
 * ConvertPcmToWav's output as a 44-byte header followed by the PCM bytes unchanged. It also checks
 * the codes returned when the input is missing or the output cannot be written.
 */
#include "TempFolder.h"
#include "speech/CWaveHeader.h"
#include "speech/SpeechCodes.h"

#include <gtest/gtest.h>

namespace {

// Four bytes, least significant first, as RIFF stores every 32-bit field.
std::string le32(std::uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

// The header for n data bytes, written out by hand from the file layout.
std::string expectedHeader(std::uint32_t n) {
    // The RIFF size counts everything after its own first 8 bytes, 44 - 8 = 36 plus the data, so n
    // = 20001 gives 20037. The rest describes mono 16-bit samples at 16000 per second, hence 32000
    // bytes per second and 2 bytes per block.
    return "RIFF" + le32(n + 36) + "WAVE" + "fmt " + le32(16) + std::string("\x01\x00", 2) +
           std::string("\x01\x00", 2) + le32(16000) + le32(32000) + std::string("\x02\x00", 2) +
           std::string("\x10\x00", 2) + "data" + le32(n);
}

} // namespace

TEST(CWaveHeader, BuildHeaderFillsTheFormatAndDoublesTheRate) {
    CWaveHeader header;
    EXPECT_EQ(header.BuildHeader(1, 22050, 16, 2, 4), 0);
    EXPECT_EQ(header.bytesPerSec, 44100u); // samples per second times 2, whatever the rest
    EXPECT_EQ(header.channels, 2);
    EXPECT_EQ(header.blockAlign, 4);
    EXPECT_EQ(header.fmtSize, 16u);
    static_assert(sizeof(CWaveHeader) == CWaveHeader::kSize, "the record is the file header");
}

TEST(CWaveHeader, WavIsTheHeaderAndThePcmBytesUnchanged) {
    TempFolder tmp;
    // Sizes 0, 1 and 2 cover an empty file, half a sample and one sample. 20001 is large and odd,
    // and the data must still come out at exactly n bytes.
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{20001}}) {
        std::string pcm(n, '\0');
        for (std::size_t i = 0; i < n; ++i) {
            // Bytes that change from one position to the next, wrapping past 255, so a dropped or
            // shifted byte shows in the comparison.
            pcm[i] = static_cast<char>(i * 7 + 3);
        }
        WriteBytes(tmp / "temp.pcm", pcm);
        CWaveHeader header;
        ASSERT_EQ(header.ConvertPcmToWav(tmp / "temp.pcm", tmp / "temp.wav"),
                  SpeechCode::kWavSuccess);
        const std::string wav = ReadBytes(tmp / "temp.wav");
        ASSERT_EQ(wav.size(), n + 44);
        EXPECT_EQ(wav.substr(0, 44), expectedHeader(static_cast<std::uint32_t>(n))) << n;
        EXPECT_EQ(wav.substr(44), pcm);
        EXPECT_EQ(header.dataSize, n);
    }
}

TEST(CWaveHeader, MissingPcmOrUnwritableWavGiveTheirCodes) {
    TempFolder tmp;
    CWaveHeader header;
    EXPECT_EQ(header.ConvertPcmToWav(tmp / "none.pcm", tmp / "temp.wav"),
              SpeechCode::kPcmInFileError);
    // A PCM file that cannot be opened leaves no WAV behind.
    EXPECT_FALSE(std::filesystem::exists(tmp / "temp.wav"));
    WriteBytes(tmp / "temp.pcm", "abcd");
    // The output's folder does not exist, so the WAV cannot be opened.
    EXPECT_EQ(header.ConvertPcmToWav(tmp / "temp.pcm", tmp / "no-folder" / "temp.wav"),
              SpeechCode::kWavOutFileError);
    // On Linux /dev/full accepts the open but fails every write with no space left. Where it does
    // not exist, the check is skipped.
    if (std::filesystem::exists("/dev/full")) {
        // A disk that fills up must not end in a WAV reported whole.
        EXPECT_EQ(header.ConvertPcmToWav(tmp / "temp.pcm", "/dev/full"),
                  SpeechCode::kWavOutFileError);
    }
}
