#pragma once

#include "settings/PrizeRecord.h"
#include "settings/ShowSnapshot.h"

#include <filesystem>

class ShowFolder;
#include <optional>
#include <string>
#include <vector>

// Is the show whole? Every name of the list as it stood when the show began
// (ShowSnapshot) must now be either still in the list, in the absent list (a
// winner who was absent, whose place was drawn again) or a winner, recorded
// exactly once in the winners file and exactly once in the run logs; no name
// may appear that the list did not hold; and each prize's progress in
// lottery.ini (CURINDEX) must equal the main-draw winners the run logs record
// for it; and each winner's prize in the winners file must be the prize the
// run logs give. Every file is read as the show reads it: the participants
// are those the draw sees in a list (base/ListCodec.h: a UTF-8 list made GBK,
// blank lines dropped), and a name is a participant's line without its line
// end, compared byte for byte.
class ShowCheck {
public:
    // A file as it was read: its name for the report (GBK) and its bytes.
    struct File {
        std::string name;
        std::string bytes;
    };

    struct Inputs {
        std::optional<ShowSnapshot::Snapshot> snapshot;
        std::optional<File> list; // nothing when the list file is missing
        File winners;             // empty bytes when there is no winners file
        File absentList;          // empty bytes when nobody was absent
        std::vector<File> runLogs;
        std::vector<PrizeRecord> prizes;     // lottery.ini as it stands
        std::vector<std::string> unreadable; // files that exist but could not be read
        bool turnPending = false;            // a turn journal waits: the files are mid-turn
    };

    struct Report {
        std::vector<std::string> differences; // GBK, one per finding
        long long started = 0;                // names in the snapshot
        long long winners = 0;                // winners in the winners file
        long long remaining = 0;              // names in the list now
        long long absent = 0;                 // names in the absent list
        bool whole() const { return differences.empty(); }
        // The report as the operator reads it, GBK lines ending in "\n".
        std::string text() const;
    };

    // The paths of a show folder the check reads.
    struct Paths {
        std::filesystem::path folder;
        std::filesystem::path listFile;
        std::filesystem::path winnersFile;
        ShowSnapshot::RunLogPlace runLogs; // where the draw writes them, beside the winners file
        std::filesystem::path prizeFile;
        std::filesystem::path absentListFile;
    };

    // The files of the show in this folder, named by its zanvor.ini.
    static Paths PathsOf(const ShowFolder& folder);

    // Reads the show's files. Only the run logs of this show count (run logs
    // are never deleted, so the folder also holds those of earlier shows):
    // those the snapshot's record counts as written since it was kept.
    static Inputs Read(const Paths& paths);

    static Report Reconcile(const Inputs& inputs);
};
