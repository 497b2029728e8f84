#pragma once

#include "base/Result.h"

class Clock;
class ShowFolder;

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The participant list as it stood when the show began, kept so that an
// auditor can later tell whether anyone was lost, added or drawn twice
// (zanfor --check). Two files in the program folder:
//   zanfor-start-list.txt  the participants as the draw reads the list (base/
//                          ListCodec.h): GBK, one a line, with CR LF, the
//                          bytes the draw writes the list back in. (Earlier
//                          versions kept the list file's bytes unchanged;
//                          the check reads either the way the draw reads a
//                          list.)
//   zanfor-start.ini       [SHOW] STARTED (local time, YYYYmmddHHMMSS, the
//                          same stamp as the run logs' names), LISTFILE (the
//                          list file's name), SHA256 (of the copy, lower-case
//                          hex, as `sha256sum` prints it) and EARLIERLOGS (the
//                          stamps of run logs stamped STARTED or later that
//                          were already there: another show's, from the same
//                          second or from before the clock was set back).
// The SHA-256 can be read out or published before the first draw; anyone can
// then check the copy with `sha256sum zanfor-start-list.txt`.
namespace ShowSnapshot {

// The largest list kept, as large as any list the draw reads.
constexpr std::size_t kMaxListBytes = 128u * 1024 * 1024;

extern const char kListCopyName[]; // zanfor-start-list.txt
extern const char kRecordName[];   // zanfor-start.ini

struct Record {
    std::string started;  // YYYYmmddHHMMSS
    std::string listFile; // GBK
    std::string sha256;   // 64 lower-case hex digits
    std::vector<std::string> earlierLogs;

    // Whether the run log of this stamp was written by the show that began
    // here: run logs are never deleted, so the folder also holds those of
    // earlier shows.
    bool countsRunLog(const std::string& stamp) const;
};

// Where the draw writes the run logs (ShowFolder::runLogFile): beside the
// winners file, which WINNERFILE may put in a folder of its own.
struct RunLogPlace {
    std::filesystem::path folder;
    std::string namePrefix; // "<name of WINNERFILE>_", in the file system's encoding
};
RunLogPlace RunLogPlaceOf(const ShowFolder& folder);

// A run log: <WINNERFILE>_<14 digits>.txt.
struct RunLog {
    std::string stamp;
    std::filesystem::path file;
};
// Every run log of that place, by stamp.
std::vector<RunLog> RunLogs(const RunLogPlace& place);

// The SHA-256 of the bytes in lower-case hex.
std::string Sha256Hex(std::string_view bytes);

// Keeps these bytes of the list and their hash, replacing an earlier snapshot. The
// old record goes first and the new one is written last, so a record always
// describes the copy beside it; a crash in between leaves no record, and the
// next start keeps the list again.
Result<> Take(const std::filesystem::path& folder, std::string_view listBytes,
              const Record& record);

// At start-up: while the show has no winner yet (no winners file, or an empty
// one), the participants of the list as it stands now are kept, replacing
// what an earlier start of the same show kept; once a winner is recorded the
// snapshot stays as it is.
struct AtStart {
    enum class Outcome {
        Kept,         // the list was kept
        ShowUnderway, // winners are recorded: the snapshot of the show's start stays
        NoList,       // no participants to keep (the list is missing, empty,
                      // or too long to read): start-up reports it
        Failed,       // the snapshot could not be written: `error` says why
    };
    Outcome outcome;
    std::string error;
};
AtStart KeepAtStart(const ShowFolder& folder, const Clock& clock);

struct Snapshot {
    Record record;
    std::string listBytes; // zanfor-start-list.txt as it is, to be hashed
};

// The snapshot of the folder; nothing when its record or its copy is missing
// or unreadable.
std::optional<Snapshot> Load(const std::filesystem::path& folder);

} // namespace ShowSnapshot
