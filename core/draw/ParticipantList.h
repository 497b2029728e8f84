#pragma once

#include "base/ListEncoding.h"
#include "base/TurnJournal.h"

#include <filesystem>
#include <string>
#include <vector>

class ShowFolder;

// The participant list file (LOTTERYFILE of the style file, in the program
// folder): read once at start-up into the pool, rewritten from the pool after
// every draw, so that a restart never draws a winner again. The file name is
// read afresh at every operation.
class ParticipantList {
public:
    enum class Status { Loaded, Missing, Empty, Unreadable };

    struct Contents {
        Status status = Status::Missing;
        std::filesystem::path file;
        std::vector<std::string> entries; // one per line, each with its "\n"
        std::string error;                // why an existing file could not be read (GBK)
        ListEncoding::Kind encoding = ListEncoding::Kind::Gbk; // as found in the file
        std::vector<std::string> namesGbkCannotHold; // UTF-8 lines that lost a character (GBK)
    };

    explicit ParticipantList(const ShowFolder& folder);

    // Every line becomes an entry, but for lines of nothing but blanks, which
    // name nobody. Duplicate lines stay: two people may share a name. A list
    // saved as UTF-8 is converted to the show's GBK.
    Contents Load() const;

    // The file holding one line per entry, in order (CR LF line ends),
    // prepared for a turn journal, which replaces the file atomically.
    TurnJournal::Write Replacement(const std::vector<std::string>& entries) const;

    // The list file as named now.
    std::filesystem::path file() const;

private:
    const ShowFolder& m_folder;
};
