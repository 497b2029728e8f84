#pragma once

#include <string_view>
#include <vector>

// The surnames the show knows: the common single ones and the compound ones,
// each with its reading as a surname where the Mandarin voice reads the
// character otherwise (任 is read ren4 unless told ren2). Two things rest on
// it: finding the name in a list line (a run of characters that starts with a
// surname looks like a name) and reading that name aloud.
namespace Surnames {

struct Surname {
    std::string_view characters; // UTF-8
    // Tone-numbered pinyin, one syllable per character, separated by a blank
    // ("zhang3 sun1"); empty where the voice reads the characters right.
    std::string_view reading;
};

// Every surname known, compound ones first.
const std::vector<Surname>& All();

// The surname a name (UTF-8) starts with, a compound one before its first
// character (长孙 before 长), or nullptr. A person is never a surname alone, so
// a compound surname is taken only where characters follow it: 单于 of two
// characters is 单 and 于.
const Surname* AtStartOf(std::string_view utf8Name);

// Whether the text (UTF-8) is a surname itself: 王, 欧阳.
bool IsSurname(std::string_view utf8Text);

} // namespace Surnames
