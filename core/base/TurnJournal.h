#pragma once

#include "base/FileIo.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Makes the writes of one draw turn all-or-nothing across files. Each file of
// a turn is crash-safe on its own (synced appends, atomic replaces), but a
// kill between two of them would leave winners recorded yet still listed and
// the prize not advanced, so a restart would draw the same turn again.
//
// Before any file is touched, every write of the turn is put into one journal
// file in the program folder, replaced atomically: that is the commit point.
// Then the writes are applied and the journal is removed. At the next start,
// Recover() applies a journal it finds again, so the files end as after the
// turn; a journal that never became whole is dropped, so the turn never
// happened. Applying is idempotent: an append first cuts its file back to the
// size it had before the turn. A file whose end could not be read when the turn
// was drawn (its folder gone for a moment, no read permission) is appended to
// "at its end": the end is read when the write is applied, and journalled
// before any byte goes in, so a second try never appends twice.
class TurnJournal {
public:
    static constexpr char kFileName[] = ".zanfor-turn.journal";
    // A journal holds the whole participant list once, so the bound is the
    // list's own read bound (128 MiB) with room for a turn's records and the
    // prize file. Nothing larger is written, nor read back at start-up.
    static constexpr std::size_t kMaxBytes = 192u * 1024 * 1024;

    struct Write {
        enum class Kind {
            Append,      // bytes added after sizeBefore
            AppendAtEnd, // lines added at the file's end, learned when applied
            Replace,     // the whole file
        };
        Kind kind = Kind::Append;
        std::filesystem::path file;   // inside the program folder
        std::uint64_t sizeBefore = 0; // appends: the file's size before the turn
        std::string bytes;            // appends: the bytes added; replaces: the whole file

        static Write append(std::filesystem::path file, std::uint64_t sizeBefore,
                            std::string bytes);
        // Whole lines added to a file: after its end as it is now, or, where
        // that end cannot be read (its folder gone for a moment, no read
        // permission), at the end it has when the journal is applied; never
        // after an end taken for 0. A last line the file leaves open (a hand
        // edit, a crash of a version without the journal) is closed first, so
        // it cannot swallow the first new line.
        static Write appendLines(std::filesystem::path file, std::string lines);
        static Write replace(std::filesystem::path file, std::string bytes);
        // An append at an unknown end learns the end the file has now.
        Result<> learnEnd();
        bool operator==(const Write& other) const;
    };

    // What Recover() found and did.
    struct Recovery {
        enum class Outcome {
            NothingFound, // no journal: the last turn ended normally
            Finished,     // a committed turn was applied again and its journal removed
            Discarded,    // a journal that never became whole was dropped
            Failed,       // a committed turn could not be finished; its journal is kept
        };
        Outcome outcome = Outcome::NothingFound;
        std::string error; // Failed: the files and why, in the platform's words
        ErrorKind kind = ErrorKind::Unspecified; // Failed: the kind of the first failure
    };

    explicit TurnJournal(std::filesystem::path folder);

    // Adds a write; writes are applied in the order they were added. Returns
    // the write's index, which is also its index in apply()'s results.
    std::size_t add(Write write);
    const std::vector<Write>& writes() const { return m_writes; }

    // The commit point: writes the journal file atomically. A failed commit
    // writes nothing: the turn must not happen, and a journal already there
    // (a turn still waiting for its files) is left as it was.
    Result<> commit() const;

    // Does every write, in order, each synced; one result per write. A write
    // that fails does not stop the ones after it. Appends at an unknown end
    // first learn it and the journal is written again with it; one whose end
    // still cannot be read fails and waits for the next try.
    std::vector<Result<>> apply();

    // Removes the journal: the turn is done.
    Result<> finish() const;

    // At start-up, before any file of the show is read: finishes a turn that
    // was committed but maybe not applied, or drops a journal that never
    // became whole.
    static Recovery Recover(const std::filesystem::path& folder);

    // The journal's bytes: a header line, each write as a line giving its kind
    // and lengths followed by its path and bytes, and a trailing CRC-32 of all
    // that precedes it. Empty when a write lies outside the folder or the
    // journal would exceed kMaxBytes.
    std::optional<std::string> encode() const;
    // Nothing unless the bytes are a whole journal whose every path stays
    // inside the folder.
    static std::optional<TurnJournal> decode(const std::filesystem::path& folder,
                                             std::string_view bytes);

    static std::filesystem::path FilePath(const std::filesystem::path& folder);
    // The file ReplaceFile writes before it renames it to the journal.
    static std::filesystem::path TempFilePath(const std::filesystem::path& folder);

private:
    std::vector<Result<>> learnEnds();
    std::optional<std::filesystem::path> relativePath(const std::filesystem::path& file) const;

    std::filesystem::path m_folder;
    std::vector<Write> m_writes;
};
