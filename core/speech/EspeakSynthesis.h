#pragma once

#include "speech/SpeechEngine.h"

#include <string>

// Mandarin synthesis in the program: espeak-ng's voice "cmn-latn-pinyin"
// (Mandarin with tones, which also reads tone-numbered pinyin inline),
// resampled from its 22050 Hz to 16 kHz with libsoxr.
//
// espeak-ng keeps global state: every instance shares one library, used under
// one lock, so synthesis is safe from any thread, one text at a time.
class EspeakSynthesis : public SynthesisEngine {
public:
    static constexpr const char* kVoice = "cmn-latn-pinyin";

    // A speaker: a variant of the voice ("m3", "f2"; empty for the plain
    // voice), a speed in words a minute and a pitch from 0 to 100 (0 for the
    // voice's own). The show speaks with the plain voice; other speakers make
    // the examples of the command words.
    struct Speaker {
        std::string variant;
        int wordsPerMinute = 0;
        int pitch = 0;
    };

    EspeakSynthesis() = default;
    explicit EspeakSynthesis(Speaker speaker) : m_speaker(std::move(speaker)) {}

    int synthesize(std::string_view gbkText, std::vector<std::int16_t>& samples) override;

    // The text the voice is given for a GBK text: UTF-8, the show's misread
    // words fixed.
    static std::string TextForVoice(std::string_view gbkText);
    // The phonemes the voice reads a GBK text as, in espeak's own mnemonics,
    // one word after another: how a reading is checked without listening.
    // Empty when the voice cannot be loaded.
    std::string phonemes(std::string_view gbkText);

private:
    Speaker m_speaker;
};
