/*
 * Builds, as TurnJournal writes, the bytes that the winners file, the run log and the absent list
 * receive; nothing here touches the disk itself. Only the run log has state: its file and next
 * number. PrepareRunLog reads that state without changing it, and RunLogWritten moves it on once
 * the journal reports the bytes written. Calling PrepareRunLog twice without RunLogWritten between
 * gives the same numbering and file.
 */
#include "draw/WinnerRecords.h"

#include "base/Clock.h"
#include "draw/CLineFile.h"
#include "draw/DrawTexts.h"
#include "settings/ShowFolder.h"

#include <ctime>

namespace fs = std::filesystem;

namespace {

// The result is cut to the length strftime reports, so a result that does not fit the 64-byte
// buffer comes back empty.
std::string formatTime(const std::tm& time, const char* pattern) {
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, pattern, &time);
    return std::string(buffer, n);
}

// A "\n" is added only when the text lacks one, so a text already ending in LF is not doubled, and
// an empty text becomes a bare "\n".
void appendLine(std::string& out, const std::string& text) {
    out += text;
    if (text.empty() || text.back() != '\n') {
        out.push_back('\n');
    }
}

} // namespace

WinnerRecords::WinnerRecords(const ShowFolder& folder, const Clock& clock)
    : m_folder(folder), m_clock(clock) {}

fs::path WinnerRecords::winnersFile() const {
    return m_folder.winnersFile();
}

TurnJournal::Write WinnerRecords::WinnersWrite(const std::vector<std::string>& texts) const {
    std::string bytes;
    for (const std::string& text : texts) {
        appendLine(bytes, text);
    }
    return TurnJournal::Write::appendLines(winnersFile(), bytes);
}

WinnerRecords::RunLogWrite
WinnerRecords::PrepareRunLog(const std::vector<std::string>& texts) const {
    // After the first written batch of a run, the file remembered by RunLogWritten is reused.
    fs::path file = m_runLogFile;
    if (m_sequence == 0) {
        // The run log is named after the first winner of the run.
        file = m_folder.runLogFile(formatTime(m_clock.localNow(), "%Y%m%d%H%M%S"));
    }
    std::string text;
    // This works on a copy of the sequence. For example, with m_sequence 3 and two texts, the
    // lines are numbered 3 and 4, and nextSequence is 5.
    int sequence = m_sequence;
    for (const std::string& line : texts) {
        // The clock is read for each line, so the lines of one batch can carry different seconds.
        const std::string time = formatTime(m_clock.localNow(), "%Y-%m-%d %H:%M:%S");
        appendLine(text, std::to_string(sequence) + ": " + time + " " + line);
        ++sequence;
    }
    return {TurnJournal::Write::appendLines(std::move(file), CLineFile::ToTextMode(text)),
            sequence};
}

// The journal must report the bytes written before this is called; otherwise a failed append would
// still advance the numbering.
void WinnerRecords::RunLogWritten(const RunLogWrite& done) {
    m_runLogFile = done.write.file;
    m_sequence = done.nextSequence;
}

// A winners file that cannot be read shows an empty scroller, as a missing one
// does: the end of the show must not stop on it, and the file stays as it is.
std::vector<std::string> WinnerRecords::LoadWinnersForScroller() const {
    Result<CLineFile::Lines> lines = CLineFile::ReadLines(winnersFile());
    // A read failure becomes an empty list, exactly as a missing file does.
    return lines ? std::move(lines).value() : CLineFile::Lines();
}

fs::path WinnerRecords::absentListFile() const {
    return m_folder.file(DrawTexts::AbsentListFileName());
}

Result<TurnJournal::Write>
WinnerRecords::WinnersReplaceWrite(const std::string& absentText,
                                   const std::string& replacementText) const {
    fs::path file = winnersFile();
    Result<std::string> read = FileIo::ReadFile(file, CLineFile::kMaxFileBytes);
    if (!read) {
        return Result<TurnJournal::Write>::failureOf(read);
    }
    std::string bytes = std::move(read).value();
    std::string line;
    // The key keeps its "\n", so only a whole line equal to absentText matches, not a longer line
    // that begins with it.
    appendLine(line, absentText);
    // The last record of that winner is the one the turn on screen wrote.
    std::size_t found = std::string::npos;
    // The loop checks every line start and keeps the last match. For example, if the key appears
    // at offsets 0 and 40, found is 40.
    for (std::size_t start = 0; start < bytes.size();) {
        if (bytes.compare(start, line.size(), line) == 0) {
            found = start;
        }
        const std::size_t nl = bytes.find('\n', start);
        start = nl == std::string::npos ? bytes.size() : nl + 1;
    }
    if (found == std::string::npos) {
        return Result<TurnJournal::Write>::failure(
            ErrorKind::Malformed, file.u8string() + ": 没有这一条记录（可能被手动修改过）");
    }
    std::string replacement;
    appendLine(replacement, replacementText);
    // This swaps exactly the old line and its LF; every other byte stays unchanged.
    bytes.replace(found, line.size(), replacement);
    return TurnJournal::Write::replace(std::move(file), std::move(bytes));
}

TurnJournal::Write WinnerRecords::AbsentListWrite(const std::string& entry) const {
    std::string bytes;
    appendLine(bytes, entry);
    return TurnJournal::Write::appendLines(absentListFile(), bytes);
}
