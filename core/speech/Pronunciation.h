#pragma once

#include <string>

// Words the Mandarin voice misreads, rewritten in tone-numbered pinyin, which
// the voice reads mixed with characters ("设置wei2静音" is read she4 zhi4 wei2
// jing4 yin1). Only the show's own sentences are fixed: a word is replaced
// only where its reading is certain.
namespace Pronunciation {

// The UTF-8 text with the misread words of the show's sentences fixed.
std::string FixShowSentences(std::string utf8);

} // namespace Pronunciation
