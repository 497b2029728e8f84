#pragma once

#include "base/Result.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Turns what the operator picked into participant list lines (GBK, one
// participant a line): a text file decoded into rows of cells (DecodeText,
// TextRows) for the import's preview (ImportPlan), whose names are converted
// here (FromUtf8Lines). Nothing here writes.
namespace ParticipantImport {

// A line of the source that GBK cannot hold.
struct Unconvertible {
    int line;         // 1 for the first line (or row) of the source
    std::string text; // UTF-8
};

struct Lines {
    std::vector<std::string> lines; // GBK, none empty, without line ends
    std::vector<Unconvertible> unconvertible;
};

// True when the bytes are UTF-8 text rather than GBK: a byte-order mark, or
// valid UTF-8 with at least one non-ASCII character (Chinese GBK text is
// practically never valid UTF-8).
bool IsUtf8(std::string_view bytes);

// The lines of a text file, whole (a CSV line is one participant); LF and CR LF
// line ends; empty lines dropped. UTF-8 is converted to GBK.
Lines FromText(std::string_view bytes);

// A participant's line in UTF-8 and the number of its line (or row) in the source.
struct NumberedText {
    int line;
    std::string text;
};

// UTF-8 lines to GBK; those GBK cannot hold are set apart, named by their line.
Lines FromUtf8Lines(const std::vector<NumberedText>& lines);

// The text of a list file as UTF-8, whatever it was written in: UTF-8 (with
// or without a byte-order mark), UTF-16 little or big endian (with a mark, or
// plain Latin text without one), or GBK. Bytes that are no text (a picture, a
// document, NUL bytes, control characters) are refused with the reason (GBK),
// so that nothing unreadable ever reaches the list.
Result<std::string> DecodeText(std::string_view bytes);

// The rows of a decoded list, their cells trimmed of blanks (the ideographic
// space included). A CSV line is split at its commas, quotes respected; a text
// line at its tabs, or kept whole. Lines of blanks only are left out; `line`
// of each row is its line in the text.
struct TextRow {
    int line;
    std::vector<std::string> cells;
};
// More rows than kMaxRows are refused: no show has so many people, and the
// rows of a file of tiny lines would take far more memory than the file.
constexpr std::size_t kMaxRows = 300'000;
constexpr std::size_t kMaxTextFileBytes = 16u * 1024 * 1024;
Result<std::vector<TextRow>> TextRows(std::string_view utf8, bool csv);

// `text` without the blanks around it: ASCII blanks, the no-break space, the
// ideographic (full-width) space and a stray byte-order mark.
std::string_view TrimBlanks(std::string_view text);

// Spreadsheet rows (cells in UTF-8): the non-empty cells of a row joined by
// one blank make one participant; empty rows are dropped.
Lines FromRows(const std::vector<std::vector<std::string>>& rows);

} // namespace ParticipantImport
