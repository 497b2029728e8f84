#pragma once

#include <string>
#include <vector>

class ShowFolder;

// Looks over the show's files before the first draw, so that settings that
// would make the show misbehave later are found while there is time to fix
// them: the operator is told once, in one message listing every problem and
// what to do. Only what would make the show draw from the wrong list or lose
// results stops it; everything else lets it go on. The participant list being
// missing, empty or unreadable is the draw's own start-up message.
//
// What start-up itself met before the main window (CLotteryApp's
// startupProblems) is handed in, so that it stands in the same message.
namespace StartupCheck {

struct Findings {
    std::vector<std::string> problems; // GBK, each with what to do
    bool refuse = false;               // the show must not start

    bool empty() const { return problems.empty(); }
    // The one message, in the show's words.
    std::string message() const;
};

// The problems start-up met come first, then those found here.
Findings Run(const ShowFolder& folder, const std::vector<std::string>& startupProblems = {});

} // namespace StartupCheck
