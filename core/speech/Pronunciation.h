#pragma once

#include <string>
#include <string_view>
#include <vector>

// Words the Mandarin voice misreads, rewritten in tone-numbered pinyin, which
// the voice reads mixed with characters ("设置wei2静音" is read she4 zhi4 wei2
// jing4 yin1). Only the show's own sentences are fixed: a word is replaced
// only where its reading is certain.
namespace Pronunciation {

// The UTF-8 text with the misread words of the show's sentences fixed.
std::string FixShowSentences(std::string utf8);

// How a winner's list line (UTF-8) is read aloud: the name part only, with a
// polyphonic surname given its surname reading ("0012 单伟" is read
// "shan4伟"). A list line is usually "staff number, blank, name": the name is
// the first blank-separated field holding a character beyond ASCII, or the
// whole line when none does; its first character is the surname.
std::string SpokenName(std::string_view utf8Line);

// The names of a turn's winners, from their list lines (GBK), as the GBK text
// read after "获奖人员名单如下：": "shan4伟，zeng1小明。". Empty for no winner.
std::string SpokenWinnerNames(const std::vector<std::string>& gbkLines);

} // namespace Pronunciation
