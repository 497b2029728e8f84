#pragma once

#include "speech/SpeechEngine.h"

// Mandarin synthesis in the program: espeak-ng's voice "cmn-latn-pinyin"
// (Mandarin with tones, which also reads tone-numbered pinyin inline),
// resampled from its 22050 Hz to 16 kHz with libsoxr.
//
// espeak-ng keeps global state: every instance shares one library, used under
// one lock, so synthesis is safe from any thread, one text at a time.
class EspeakSynthesis : public SynthesisEngine {
public:
    static constexpr const char* kVoice = "cmn-latn-pinyin";

    int synthesize(std::string_view gbkText, std::vector<std::int16_t>& samples) override;
};
