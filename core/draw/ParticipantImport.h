#pragma once

#include <string>
#include <string_view>
#include <vector>

// Turns what the operator picked into participant list lines (GBK, one
// participant a line): a text file in GBK or in UTF-8, or the rows of a
// spreadsheet. Nothing here writes; the caller writes the list only when
// nothing was lost on the way.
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

// Spreadsheet rows (cells in UTF-8): the non-empty cells of a row joined by
// one blank make one participant; empty rows are dropped.
Lines FromRows(const std::vector<std::vector<std::string>>& rows);

} // namespace ParticipantImport
