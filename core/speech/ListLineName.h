#pragma once

#include <string>
#include <string_view>

// The person's name in a participant list line, as the operator means it. A
// list line is whatever the operator's list holds: a name alone, or a staff
// number, a department, a title, a city around it, with or without blanks
// between them ("A001单伟", "销售部 单伟", "0012 仇伟 销售部"), and a
// two-character name is often padded to the width of three with a full-width
// space ("王　伟"). The screen shows the line as it is; the voice reads only
// the name.
//
// The rule, on the line's runs of Chinese characters (letters, digits and
// punctuation end a run and are dropped):
// - runs parted by blanks only are one name where they read as a padded name:
//   two or three single characters ("王　伟", "王 小 明"), or a surname and one
//   or two characters ("王 小明", "欧阳 娜");
// - a run that glues a department to a name is parted where a department word
//   ends ("销售部单伟") or begins ("单伟销售部");
// - each run is weighed: two to four characters starting with a known surname
//   look most like a name, then two to four characters, then a single
//   character; a department, a title or a longer run least. The first run of
//   the best weight is the name, as a list puts the name before the columns
//   that describe the person.
// - A line without Chinese characters names a person in Latin letters: its
//   blank-separated words without digits ("0031 Tom Lee" is "Tom Lee").
namespace ListLineName {

// The name in the line (UTF-8 in, UTF-8 out); empty for a line of blanks.
std::string NameIn(std::string_view utf8Line);

} // namespace ListLineName
