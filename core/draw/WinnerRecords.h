#pragma once

#include "base/TurnJournal.h"
#include "draw/CLineFile.h"

#include <filesystem>
#include <string>
#include <vector>

class CLotteryApp;
class Clock;

// The two records of the winners: the winners file (WINNERFILE + ".txt"), which
// collects every winner of a show across runs, and the run log
// (WINNERFILE + "_" + time stamp + ".txt"), which numbers and time-stamps the
// winners of one run. Both only grow; every append is on disk before it
// returns. The WINNERFILE name is read afresh at every operation.
class WinnerRecords {
public:
    WinnerRecords(CLotteryApp& app, const Clock& clock);

    // Appends one line per text, "(prize)entry", each ending in "\n" (bare LF,
    // raw bytes), in a single write. Returns 1, or 0 with lastError().
    int AppendWinners(const std::vector<std::string>& texts);
    int AppendWinner(const std::string& text) { return AppendWinners({text}); }

    // Appends one line per text, "<n>: <YYYY-mm-dd HH:MM:SS> <text>", numbered
    // from 0 over the whole run, with CR LF line ends. The file name takes the
    // time of the first line of the run and keeps it. Returns 1, or 0 with
    // lastError().
    int AppendRunLog(const std::vector<std::string>& texts);
    int AppendRunLog(const std::string& text) { return AppendRunLog(std::vector{text}); }

    // The same appends, prepared for a turn journal instead of written: the
    // file, its size now and the bytes to add. The run log's file name and
    // numbering move on only when RunLogWritten is told the bytes are on disk.
    struct RunLogWrite {
        TurnJournal::Write write;
        int nextSequence = 0;
    };
    TurnJournal::Write WinnersWrite(const std::vector<std::string>& texts) const;
    RunLogWrite PrepareRunLog(const std::vector<std::string>& texts) const;
    void RunLogWritten(const RunLogWrite& done);

    // The lines of the winners file, line ends removed; none when it is missing.
    std::vector<std::string> LoadWinnersForScroller();

    const std::string& lastError() const { return m_file.lastError(); }
    int runLogSequence() const { return m_sequence; }
    const std::filesystem::path& runLogFile() const { return m_runLogFile; }
    std::filesystem::path winnersFile() const;

private:
    CLotteryApp& m_app;
    const Clock& m_clock;
    CLineFile m_file;
    int m_sequence = 0;
    std::filesystem::path m_runLogFile;
};
