#pragma once

#include <string>
#include <vector>

// The codes the speech client can report, each with its symbol and a Chinese
// message for the operator (GBK). 117 codes besides 0 and 9000.
namespace SpeechErrorTable {

struct Entry {
    int code;
    std::string symbol;  // ASCII
    std::string message; // GBK, ends with the full-width "！"
};

// The whole table, in code groups.
const std::vector<Entry>& All();

// The entry of the code, or null when the table does not hold it.
const Entry* Find(int code);

} // namespace SpeechErrorTable
