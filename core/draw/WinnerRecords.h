#pragma once

#include "base/TurnJournal.h"

#include <filesystem>
#include <string>
#include <vector>

class Clock;
class ShowFolder;

// The two records of the winners: the winners file (WINNERFILE + ".txt"), which
// collects every winner of a show across runs, and the run log
// (WINNERFILE + "_" + time stamp + ".txt"), which numbers and time-stamps the
// winners of one run. Both only grow, through the turn journal, which puts
// each append on disk before the turn goes on. The WINNERFILE name is read
// afresh at every operation.
class WinnerRecords {
public:
    WinnerRecords(const ShowFolder& folder, const Clock& clock);

    // The appends of a draw, prepared for a turn journal: the file, its size
    // now and the bytes to add.
    //
    // The winners file gets one line per text, "(prize)entry", each ending in
    // "\n" (bare LF, raw bytes).
    //
    // The run log gets one line per text, "<n>: <YYYY-mm-dd HH:MM:SS> <text>",
    // numbered from 0 over the whole run, with CR LF line ends. Its file name
    // takes the time of the first line of the run and keeps it; the name and
    // the numbering move on only when RunLogWritten is told the bytes are on
    // disk.
    struct RunLogWrite {
        TurnJournal::Write write;
        int nextSequence = 0;
    };
    TurnJournal::Write WinnersWrite(const std::vector<std::string>& texts) const;
    RunLogWrite PrepareRunLog(const std::vector<std::string>& texts) const;
    void RunLogWritten(const RunLogWrite& done);

    // An absent winner's record replaced by the replacement's: the whole
    // winners file with the last line that is exactly `absentText` now
    // `replacementText`. An error when the file cannot be read or holds no
    // such line (edited by hand), so nothing is replaced blindly.
    Result<TurnJournal::Write> WinnersReplaceWrite(const std::string& absentText,
                                                   const std::string& replacementText) const;
    // The absent list (缺席名单.txt in the program folder) gets the entry as
    // one line: the absent do not go back into the draw.
    TurnJournal::Write AbsentListWrite(const std::string& entry) const;
    std::filesystem::path absentListFile() const;

    // The lines of the winners file, line ends removed; none when it is missing.
    std::vector<std::string> LoadWinnersForScroller() const;

    int runLogSequence() const { return m_sequence; }
    const std::filesystem::path& runLogFile() const { return m_runLogFile; }
    std::filesystem::path winnersFile() const;

private:
    const ShowFolder& m_folder;
    const Clock& m_clock;
    int m_sequence = 0;
    std::filesystem::path m_runLogFile;
};
