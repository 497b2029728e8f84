// The speech layer's two readers of outside bytes: the parameter strings of
// the speech calls, and the PCM file an announcement is wrapped from. A string
// gives 0 or a code of the table, never a crash; the WAV file is the samples
// behind a header that names exactly their size.
//
// Input: the first byte picks the reader, the rest is its input.
#include "FuzzSupport.h"
#include "speech/CWaveHeader.h"
#include "speech/SpeechCodes.h"
#include "speech/SpeechParams.h"

#include <fstream>
#include <iterator>

namespace {

void parameters(std::string_view text) {
    SpeechParams::Items items;
    for (auto check : {SpeechParams::CheckLogin, SpeechParams::CheckSynthesis,
                       SpeechParams::CheckRecognition}) {
        const int code = check(text, items);
        FUZZ_CHECK(code == 0 || code == SpeechCode::kInvalidPara ||
                   code == SpeechCode::kInvalidParaValue);
        items.clear();
    }
    const int parsed = SpeechParams::Parse(text, items);
    FUZZ_CHECK(parsed == 0 || parsed == SpeechCode::kInvalidPara);
    for (const auto& item : items) {
        FUZZ_CHECK(!item.first.empty());
    }
}

std::uint32_t little32(const std::string& bytes, std::size_t at) {
    return std::uint32_t(static_cast<unsigned char>(bytes[at])) |
           std::uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           std::uint32_t(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           std::uint32_t(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

void wave(std::string_view pcm) {
    FuzzSupport::ClearScratch();
    const std::filesystem::path pcmFile = FuzzSupport::WriteScratchFile("temp.pcm", pcm);
    const std::filesystem::path wavFile = FuzzSupport::Scratch() / "temp.wav";
    CWaveHeader header;
    header.BuildHeader(1, 16000, 16, 1, 2);
    FUZZ_CHECK(header.ConvertPcmToWav(pcmFile, wavFile) == SpeechCode::kWavSuccess);
    std::ifstream in(wavFile, std::ios::binary);
    const std::string wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FUZZ_CHECK(wav.size() == pcm.size() + CWaveHeader::kSize);
    FUZZ_CHECK(wav.compare(0, 4, "RIFF") == 0 && wav.compare(8, 4, "WAVE") == 0);
    FUZZ_CHECK(little32(wav, 40) == pcm.size());
    FUZZ_CHECK(little32(wav, 4) == pcm.size() + 36);
    FUZZ_CHECK(wav.compare(CWaveHeader::kSize, std::string::npos, pcm) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view input = FuzzSupport::AsText(data + 1, size - 1);
    if (data[0] & 1) {
        wave(input);
    } else {
        parameters(input);
    }
    return 0;
}
