/*
 * Turns a draw turn's list of file writes into one checksummed journal, reads such a journal back
 * only when it is whole and every path stays inside the folder, and drives the turn through
 * commit, apply and finish. Writes are built by Write's factories and added in order; commit()
 * encodes them and replaces the journal file atomically; apply() first resolves appends whose end
 * was unknown and recommits, then performs every write; finish() removes the journal. Recover()
 * runs at start-up: it drops a leftover temporary file or an undecodable journal, and reapplies a
 * decodable one. Reader and numbers() parse the format strictly, failing on any byte out of place.
 */
#include "base/TurnJournal.h"

#include <charconv>
#include <cstdio>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

// decode() refuses any bytes that do not begin with exactly this line.
const std::string_view kHeader = "ZANFOR TURN JOURNAL 1\n";
const std::string_view kAppend = "append ";
const std::string_view kAppendAtEnd = "append-at-end ";
const std::string_view kReplace = "replace ";
const std::string_view kChecksum = "crc32 ";
// No line of a whole journal (kind and lengths, or the checksum) is longer.
constexpr std::size_t kMaxLineBytes = 100;

std::uint32_t crc32Of(std::string_view bytes) {
    return static_cast<std::uint32_t>(
        ::crc32_z(0L, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// Eight hex digits plus the NUL need 9 bytes; %08x pads, so a CRC of 0x1a2b is written "00001a2b"
// and the checksum line is always 15 bytes.
std::string checksumLine(std::string_view body) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(crc32Of(body)));
    return std::string(kChecksum) + hex + "\n";
}

// A path a journal may name: a file below the program folder. Files are only
// ever named by settings that cannot leave the folder, and a journal that
// names anything else is not one this program wrote.
bool namesFileInFolder(const fs::path& relative) {
    // Windows counts "/etc/passwd" (no drive) and "C:a" (no root) as relative:
    // either would still leave the folder when appended to it.
    return !relative.empty() && relative.is_relative() && !relative.has_root_directory() &&
           !relative.has_root_name() && relative.has_filename() && relative.filename() != "." &&
           relative.filename() != ".." && *relative.begin() != ".." &&
           relative.u8string().find('\0') == std::string::npos;
}

// Reads a journal front to back; every step fails rather than read past the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_rest(bytes) {}

    bool atEnd() const { return m_rest.empty(); }
    std::size_t left() const { return m_rest.size(); }

    bool literal(std::string_view text) {
        if (m_rest.substr(0, text.size()) != text) {
            return false;
        }
        m_rest.remove_prefix(text.size());
        return true;
    }

    // The rest of the current line, its "\n" consumed.
    std::optional<std::string_view> line() {
        // The newline must lie within the first kMaxLineBytes bytes, so a length line holds at
        // most 99 bytes and a corrupt journal never makes this scan the whole buffer.
        const std::size_t nl = m_rest.substr(0, kMaxLineBytes).find('\n');
        if (nl == std::string_view::npos) {
            return std::nullopt;
        }
        std::string_view text = m_rest.substr(0, nl);
        m_rest.remove_prefix(nl + 1);
        return text;
    }

    // The 64-bit count is compared before the cast, so a huge length read from a corrupt journal
    // fails instead of being truncated to a smaller size_t.
    std::optional<std::string_view> take(std::uint64_t count) {
        if (count > m_rest.size()) {
            return std::nullopt;
        }
        std::string_view taken = m_rest.substr(0, static_cast<std::size_t>(count));
        m_rest.remove_prefix(static_cast<std::size_t>(count));
        return taken;
    }

private:
    std::string_view m_rest;
};

// Decimal numbers separated by single blanks, nothing else.
std::optional<std::vector<std::uint64_t>> numbers(std::string_view text, std::size_t count) {
    std::vector<std::uint64_t> values;
    while (values.size() < count) {
        std::uint64_t value = 0;
        // from_chars takes no sign or leading blank, and a value beyond 64 bits gives
        // result_out_of_range, so both fail here.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end == text.data()) {
            return std::nullopt;
        }
        values.push_back(value);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        // Exactly one blank is skipped between values: with count 2, "3 5" gives [3, 5], while "3
        // 5" fails at the second number, "3 5 7" leaves " 7" and fails below, and "3" fails on the
        // empty rest.
        if (values.size() < count && !text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
    }
    if (!text.empty()) {
        return std::nullopt;
    }
    return values;
}

} // namespace

TurnJournal::Write TurnJournal::Write::append(fs::path file, std::uint64_t sizeBefore,
                                              std::string bytes) {
    return {Kind::Append, std::move(file), sizeBefore, std::move(bytes)};
}

// Starts as AppendAtEnd with sizeBefore 0; when learnEnd() succeeds it becomes an Append at the
// current size, and when it fails the write is left exactly as built.
TurnJournal::Write TurnJournal::Write::appendLines(fs::path file, std::string lines) {
    Write write{Kind::AppendAtEnd, std::move(file), 0, std::move(lines)};
    // An end that cannot be read now is learned when the journal is applied.
    static_cast<void>(write.learnEnd());
    return write;
}

// The line end closing an open last line is the one the new lines use.
Result<> TurnJournal::Write::learnEnd() {
    const Result<FileIo::FileEnd> end = FileIo::ReadEnd(file);
    if (!end) {
        return Result<>::failureOf(end);
    }
    // Fields change only after the end was read. Because the kind becomes Append, a later
    // learnEnds() never inserts the line end a second time.
    kind = Kind::Append;
    sizeBefore = end->size;
    if (end->openLine) {
        // The line end comes from the new lines' last two bytes. A 10-byte file ending "abc" with
        // lines "x\r\n" gives sizeBefore 10 and bytes "\r\nx\r\n".
        const bool crlf = bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0;
        bytes.insert(0, crlf ? "\r\n" : "\n");
    }
    return {};
}

TurnJournal::Write TurnJournal::Write::replace(fs::path file, std::string bytes) {
    return {Kind::Replace, std::move(file), 0, std::move(bytes)};
}

bool TurnJournal::Write::operator==(const Write& other) const {
    return kind == other.kind && file == other.file && sizeBefore == other.sizeBefore &&
           bytes == other.bytes;
}

// "/show/" normalizes with an empty filename and becomes "/show"; a root such as "/" has no
// relative path and is kept as it is.
TurnJournal::TurnJournal(fs::path folder) : m_folder(folder.lexically_normal()) {
    if (!m_folder.has_filename() && m_folder.has_relative_path()) {
        m_folder = m_folder.parent_path(); // "/show/" names the same folder as "/show"
    }
}

fs::path TurnJournal::FilePath(const fs::path& folder) {
    return folder / kFileName;
}

fs::path TurnJournal::TempFilePath(const fs::path& folder) {
    return FileIo::ReplaceTempPath(FilePath(folder));
}

std::size_t TurnJournal::add(Write write) {
    m_writes.push_back(std::move(write));
    return m_writes.size() - 1;
}

std::optional<fs::path> TurnJournal::relativePath(const fs::path& file) const {
    // A file outside the folder becomes a path starting with "..", which namesFileInFolder
    // refuses: with folder /show, /show/data/a.txt gives data/a.txt, while /other/a.txt gives
    // ../other/a.txt. A path that cannot be made relative comes back empty and is refused too.
    const fs::path relative = file.lexically_normal().lexically_relative(m_folder);
    if (!namesFileInFolder(relative)) {
        return std::nullopt;
    }
    return relative;
}

std::optional<std::string> TurnJournal::encode() const {
    std::vector<std::string> paths;
    // An upper bound, not the exact size: the header and checksum line count as kHeader plus one
    // full line, and each write as one full length line plus its path, bytes and closing newline.
    // It is checked after every write, so the loop stops as soon as the bound is passed.
    std::size_t size = kHeader.size() + kMaxLineBytes;
    for (const Write& write : m_writes) {
        const std::optional<fs::path> relative = relativePath(write.file);
        if (!relative) {
            return std::nullopt;
        }
        paths.push_back(relative->u8string());
        size += kMaxLineBytes + paths.back().size() + write.bytes.size() + 1;
        if (size > kMaxBytes) {
            return std::nullopt;
        }
    }
    std::string out;
    out.reserve(size);
    out += kHeader;
    for (std::size_t i = 0; i < m_writes.size(); ++i) {
        const Write& write = m_writes[i];
        switch (write.kind) {
        case Write::Kind::Append:
            out += kAppend;
            out += std::to_string(write.sizeBefore) + " ";
            break;
        case Write::Kind::AppendAtEnd:
            out += kAppendAtEnd;
            break;
        case Write::Kind::Replace:
            out += kReplace;
            break;
        }
        // Path and bytes follow the length line with no separator; only the lengths say where each
        // ends. An Append of "ab\n" after 10 bytes to "w.txt" is written "append 10 5
        // 3\nw.txtab\n\n".
        out += std::to_string(paths[i].size()) + " " + std::to_string(write.bytes.size()) + "\n";
        out += paths[i];
        out += write.bytes;
        out += '\n';
    }
    // The CRC covers the header and every record.
    out += checksumLine(out);
    return out;
}

std::optional<TurnJournal> TurnJournal::decode(const fs::path& folder, std::string_view bytes) {
    if (bytes.size() > kMaxBytes) {
        return std::nullopt;
    }
    TurnJournal journal(folder);
    Reader in(bytes);
    if (!in.literal(kHeader)) {
        return std::nullopt;
    }
    while (true) {
        // The offset of the line about to be read, so the checksum can be recomputed over
        // everything before it.
        const std::size_t lineStart = bytes.size() - in.left();
        if (in.literal(kChecksum)) {
            // The checksum line is the last one, and covers all before it.
            Reader last(bytes.substr(lineStart));
            // The stored line must equal the recomputed one and end the bytes exactly; a different
            // CRC or any trailing byte makes the journal not whole.
            if (!last.literal(checksumLine(bytes.substr(0, lineStart))) || !last.atEnd()) {
                return std::nullopt;
            }
            return journal;
        }
        Write write;
        std::optional<std::vector<std::uint64_t>> lengths;
        if (in.literal(kAppendAtEnd)) {
            const std::optional<std::string_view> line = in.line();
            lengths = line ? numbers(*line, 2) : std::nullopt;
            write.kind = Write::Kind::AppendAtEnd;
        } else if (in.literal(kAppend)) {
            const std::optional<std::string_view> line = in.line();
            // Three numbers: sizeBefore, path length, byte length. Dropping the first leaves the
            // same two-length layout the other kinds have.
            lengths = line ? numbers(*line, 3) : std::nullopt;
            if (lengths) {
                write.kind = Write::Kind::Append;
                write.sizeBefore = (*lengths)[0];
                lengths->erase(lengths->begin());
            }
        } else if (in.literal(kReplace)) {
            const std::optional<std::string_view> line = in.line();
            lengths = line ? numbers(*line, 2) : std::nullopt;
            write.kind = Write::Kind::Replace;
        }
        // An unknown kind leaves lengths empty as well, so it ends decoding just as bad numbers
        // do.
        if (!lengths) {
            return std::nullopt;
        }
        const std::optional<std::string_view> path = in.take((*lengths)[0]);
        const std::optional<std::string_view> data = path ? in.take((*lengths)[1]) : std::nullopt;
        // Each record must close with the newline encode() writes after its bytes.
        if (!data || !in.literal("\n")) {
            return std::nullopt;
        }
        // Normalized before the check: "a/../b" becomes "b", while "a/../../x" becomes "../x" and
        // is refused.
        const fs::path relative = fs::u8path(std::string(*path)).lexically_normal();
        if (!namesFileInFolder(relative)) {
            return std::nullopt;
        }
        // Paths are rebuilt under the folder given to decode(), not under any folder recorded in
        // the journal.
        write.file = journal.m_folder / relative;
        write.bytes = std::string(*data);
        journal.add(std::move(write));
    }
}

Result<> TurnJournal::commit() const {
    const fs::path file = FilePath(m_folder);
    Result<> result;
    if (const std::optional<std::string> bytes = encode()) {
        result = FileIo::ReplaceFile(file, *bytes);
    } else {
        // The same kind and text cover both ways encode() fails: a record past kMaxBytes and a
        // path outside the folder. In both cases nothing is written.
        result =
            Result<>::failure(ErrorKind::TooLarge,
                              file.u8string() + ": 本轮的记录过大，或要写的文件不在程序文件夹中");
    }
    return result;
}

// Each append at an unknown end learns its end now. The journal on disk must
// say so before any of those bytes go in: otherwise a crash right after the
// append would learn the end again, past the bytes, and append them twice.
std::vector<Result<>> TurnJournal::learnEnds() {
    // Each result starts as a success. The copy lets a failed recommit restore the unresolved
    // AppendAtEnd writes, so apply() skips them and no byte goes in that the journal on disk does
    // not describe.
    std::vector<Result<>> learned(m_writes.size());
    std::vector<Write> before = m_writes;
    bool changed = false;
    for (std::size_t i = 0; i < m_writes.size(); ++i) {
        Write& write = m_writes[i];
        if (write.kind != Write::Kind::AppendAtEnd) {
            continue;
        }
        learned[i] = write.learnEnd();
        changed = changed || learned[i].ok();
    }
    if (changed) {
        if (const Result<> committed = commit(); !committed) {
            for (std::size_t i = 0; i < m_writes.size(); ++i) {
                // Only the writes whose end was just learned take the commit's failure; writes
                // whose read failed keep their own reason.
                if (before[i].kind == Write::Kind::AppendAtEnd && learned[i]) {
                    learned[i] = committed;
                }
            }
            m_writes = std::move(before);
        }
    }
    return learned;
}

std::vector<Result<>> TurnJournal::apply() {
    // Results from learnEnds() stand only for writes still AppendAtEnd; an Append or Replace has
    // its result overwritten below.
    std::vector<Result<>> results = learnEnds();
    for (std::size_t i = 0; i < m_writes.size(); ++i) {
        const Write& write = m_writes[i];
        switch (write.kind) {
        case Write::Kind::Append:
            // Per the class comment, the file is cut back to sizeBefore before the bytes go in, so
            // applying the same journal twice leaves the file as applying it once.
            results[i] = FileIo::AppendFileFrom(write.file, write.sizeBefore, write.bytes);
            break;
        case Write::Kind::AppendAtEnd:
            break; // its end could not be read: learnEnds() said why
        case Write::Kind::Replace:
            results[i] = FileIo::ReplaceFile(write.file, write.bytes);
            break;
        }
    }
    return results;
}

Result<> TurnJournal::finish() const {
    Result<> removed = FileIo::RemoveFile(FilePath(m_folder));
    // Syncing the folder makes the removal itself durable; its result is not checked, and only the
    // removal's result is returned.
    FileIo::SyncFolder(m_folder);
    return removed;
}

TurnJournal::Recovery TurnJournal::Recover(const fs::path& folder) {
    using Outcome = Recovery::Outcome;
    Recovery recovery;
    // A journal still under its temporary name was never committed.
    if (FileIo::FileExists(TempFilePath(folder))) {
        recovery.outcome = Outcome::Discarded;
        if (Result<> removed = FileIo::RemoveFile(TempFilePath(folder)); !removed) {
            return {Outcome::Failed, removed.error(), removed.kind()};
        }
    }
    const fs::path file = FilePath(folder);
    if (!FileIo::FileExists(file)) {
        return recovery;
    }

    std::optional<TurnJournal> journal;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    // A file larger than kMaxBytes is not read and is treated as never whole. A size that cannot
    // be taken still leads to a read, bounded by kMaxBytes.
    if (ec || size <= kMaxBytes) {
        const Result<std::string> bytes = FileIo::ReadFile(file, kMaxBytes);
        if (!bytes) {
            return {Outcome::Failed, bytes.error(), bytes.kind()};
        }
        journal = decode(folder, bytes.value());
    }
    if (!journal) {
        // Never whole (or not ours): the turn did not happen.
        if (Result<> removed = FileIo::RemoveFile(file); !removed) {
            return {Outcome::Failed, removed.error(), removed.kind()};
        }
        FileIo::SyncFolder(folder);
        return {Outcome::Discarded, {}};
    }

    std::string errors;
    ErrorKind kind = ErrorKind::Unspecified;
    for (const Result<>& result : journal->apply()) {
        if (!result) {
            // Failures are joined with "; " and the kind is the first failure's: "a: x" then "b:
            // y" give "a: x; b: y". The journal is kept, so the next start tries again.
            kind = errors.empty() ? result.kind() : kind;
            errors += errors.empty() ? result.error() : "; " + result.error();
        }
    }
    if (!errors.empty()) {
        return {Outcome::Failed, errors, kind};
    }
    if (Result<> removed = journal->finish(); !removed) {
        return {Outcome::Failed, removed.error(), removed.kind()};
    }
    return {Outcome::Finished, {}};
}
