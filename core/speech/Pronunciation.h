#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class NameReadings;

// Words the Mandarin voice misreads, rewritten in tone-numbered pinyin, which
// the voice reads mixed with characters ("设置wei2静音" is read she4 zhi4 wei2
// jing4 yin1). Only the show's own sentences and the names are fixed: a word
// is replaced only where its reading is certain.
namespace Pronunciation {

// The UTF-8 text with the misread words of the show's sentences fixed.
std::string FixShowSentences(std::string utf8);

// How a name (UTF-8) is read aloud: the operator's reading of the longest
// start of it the readings file gives, else the reading of its surname where
// the voice would misread it ("单伟" is read "shan4伟"), else as written.
// Syllables of pinyin are parted by blanks, so each is stressed as its
// character would be.
std::string ReadName(std::string_view utf8Name, const NameReadings& readings);

// Whether ReadName gives the name a reading of its own rather than the
// voice's: the names worth hearing when the operator checks the readings.
bool HasOwnReading(std::string_view utf8Name, const NameReadings& readings);

// How a winner's list line (UTF-8) is read aloud: the name in it
// (ListLineName), read by ReadName.
std::string SpokenName(std::string_view utf8Line, const NameReadings& readings);

// The names of a turn's winners, from their list lines (GBK), as the GBK text
// read after "获奖人员名单如下：": "shan4伟，zeng1小明。". Empty for no winner.
std::string SpokenWinnerNames(const std::vector<std::string>& gbkLines,
                              const NameReadings& readings);

// Up to `count` list lines (GBK) for the operator to hear: those whose names
// have a reading of their own first, then the others, each in list order.
std::vector<std::string> LinesToHear(const std::vector<std::string>& gbkLines,
                                     const NameReadings& readings, std::size_t count);

} // namespace Pronunciation
