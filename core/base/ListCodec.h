#pragma once

#include "base/ListEncoding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text of the participant list, from the file's bytes to the participants
// the draw sees, and back to the bytes the draw writes. The draw, the list kept
// at the show's start and the show check all go through this one codec, so
// they count the same people. Its text mode (a CR LF pair reads as "\n", every
// "\n" is written as CR LF) is that of every line file the show shares with
// the operator's other programs.
namespace ListCodec {

// A file of more lines is refused before it is split, so a runaway file can
// never take unbounded memory. A real participant list is a few thousand lines.
constexpr std::size_t kMaxLines = 2'000'000;

// The lines of the bytes: a last line without a line end counts, the empty
// rest after a final "\n" does not.
std::size_t CountLines(std::string_view bytes);

// Text mode: every line whole, ending in "\n" (the last line keeps none when
// the bytes do not end in one). A blank line is an entry "\n".
std::vector<std::string> SplitEntries(std::string_view bytes);

// The participants of a list.
struct Participants {
    std::vector<std::string> entries; // GBK, one per participant, each as read (with its "\n")
    ListEncoding::Kind encoding = ListEncoding::Kind::Gbk; // as found in the bytes
    std::vector<std::string> namesGbkCannotHold; // UTF-8 lines that lost a character (GBK)
};

// The participants of the list's entries (SplitEntries): a list saved as
// UTF-8 is converted to GBK, and lines of nothing but blanks (spaces, tabs,
// the full-width space of GBK), which name nobody, are dropped. Duplicate
// lines stay: two people may share a name.
Participants FromEntries(std::vector<std::string> entries);
// The same from the list's bytes; nothing when they hold more than kMaxLines.
std::optional<Participants> FromBytes(std::string_view bytes);

// A participant's name: the entry without its line end.
std::string NameOf(std::string_view entry);

// Text mode: the bytes of a file holding every non-empty element, each ending
// in a line end. The participants' entries give the list as the draw writes it.
std::string TextModeBytes(const std::vector<std::string>& lines);
// `text` with every "\n" written as CR LF.
std::string ToTextMode(std::string_view text);

} // namespace ListCodec
