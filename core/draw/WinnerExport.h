#pragma once

#include <string>
#include <vector>

// The winners file as CSV lines for a spreadsheet: each line "(prize)name"
// becomes "prize,name"; a line without ")" becomes ",line". GBK in, GBK out.
namespace WinnerExport {

std::vector<std::string> ToCsvLines(const std::vector<std::string>& winnerLines);

} // namespace WinnerExport
