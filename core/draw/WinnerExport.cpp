#include "draw/WinnerExport.h"

namespace WinnerExport {

std::vector<std::string> ToCsvLines(const std::vector<std::string>& winnerLines) {
    std::vector<std::string> csv;
    csv.reserve(winnerLines.size());
    for (const std::string& line : winnerLines) {
        const std::size_t close = line.find(')');
        if (close == std::string::npos) {
            csv.push_back("," + line);
            continue;
        }
        // The prize is between the opening "(" and the first ")".
        const std::string prize = close > 0 ? line.substr(1, close - 1) : std::string();
        csv.push_back(prize + "," + line.substr(close + 1));
    }
    return csv;
}

} // namespace WinnerExport
