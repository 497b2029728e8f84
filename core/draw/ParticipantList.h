#pragma once

#include "base/TurnJournal.h"
#include "draw/CLineFile.h"

#include <filesystem>
#include <string>
#include <vector>

class CLotteryApp;

// The participant list file (LOTTERYFILE of the style file, in the program
// folder): read once at start-up into the pool, rewritten from the pool after
// every draw, so that a restart never draws a winner again. The file name is
// read afresh at every operation and kept as the application's list file name.
class ParticipantList {
public:
    enum class Status { Loaded, Missing, Empty, Unreadable };

    struct Contents {
        Status status = Status::Missing;
        std::filesystem::path file;
        std::vector<std::string> entries; // one per line, each with its "\n"
        std::string error;                // why an existing file could not be read (GBK)
    };

    explicit ParticipantList(CLotteryApp& app);

    // Every line becomes an entry, but for lines of nothing but blanks, which
    // name nobody. Duplicate lines stay: two people may share a name.
    Contents Load();

    // Replaces the file with one line per entry, in order (CR LF line ends).
    // Returns 1, or 0 with lastError() when the file could not be written; the
    // old file is then left as it was.
    int Save(const std::vector<std::string>& entries);

    // The same replacement, prepared for a turn journal instead of written.
    TurnJournal::Write Replacement(const std::vector<std::string>& entries);

    const std::string& lastError() const { return m_file.lastError(); }

    // The list file as named now.
    std::filesystem::path file();

private:
    CLotteryApp& m_app;
    CLineFile m_file;
};
