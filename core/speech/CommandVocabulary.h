#pragma once

#include "speech/EspeakSynthesis.h"

#include <string>
#include <vector>

// What the command-word examples are made of: the words, the words that
// sound near them or are said around them, and the synthetic speakers that
// say them. The examples shipped with the program come from kTemplateSpeakers;
// accuracy is measured with HeldOutSpeakers(), which the examples never heard.
namespace CommandVocabulary {

// The command words (UTF-8): "开始", "停".
const std::vector<std::string>& CommandWords();
// Near words and other speech (UTF-8): when one of these is the closest
// example, nothing is recognised.
const std::vector<std::string>& OtherWords();

const std::vector<EspeakSynthesis::Speaker>& TemplateSpeakers();
const std::vector<EspeakSynthesis::Speaker>& HeldOutSpeakers();

} // namespace CommandVocabulary
