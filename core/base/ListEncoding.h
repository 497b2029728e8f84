#pragma once

#include <string>
#include <vector>

// How a participant list is written. The show keeps GBK, but today's editors
// save UTF-8 (with or without a byte-order mark), and a wrong file picked by
// mistake may be no text at all.
namespace ListEncoding {

enum class Kind {
    Gbk,     // GBK text (plain ASCII included)
    Utf8,    // a byte-order mark, or valid UTF-8 holding non-ASCII text
    NotText, // neither: binary bytes, or control bytes inside the lines
};

// The kind of the list whose lines (each as read, line end included) these are.
Kind Detect(const std::vector<std::string>& lines);

// UTF-8 lines made GBK in place, the byte-order mark dropped. A character GBK
// cannot hold becomes '?'; the lines that lost one are returned (GBK, without
// line end), so the operator can be told which names to fix.
std::vector<std::string> ConvertUtf8ToGbk(std::vector<std::string>& lines);

} // namespace ListEncoding
