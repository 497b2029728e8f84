#include "draw/ShowCheck.h"

#include "base/ErrorTexts.h"
#include "base/FileIo.h"
#include "base/ListCodec.h"
#include "base/TurnJournal.h"
#include "draw/CLineFile.h"
#include "draw/CheckTexts.h"
#include "draw/DrawTexts.h"
#include "draw/RecordLine.h"
#include "settings/PrizeTable.h"
#include "settings/ShowFolder.h"

#include <algorithm>
#include <map>

namespace fs = std::filesystem;

// The check reads back whatever list the draw could have read.
static_assert(ShowSnapshot::kMaxListBytes >= CLineFile::kMaxFileBytes);

namespace {

// The lines of a record file as the show reads them back (CLineFile), each
// without its line end; nothing when there are more than the show reads.
std::optional<std::vector<std::string>> linesOf(const std::string& bytes) {
    if (ListCodec::CountLines(bytes) > ListCodec::kMaxLines) {
        return std::nullopt;
    }
    std::vector<std::string> lines = ListCodec::SplitEntries(bytes);
    for (std::string& line : lines) {
        line = ListCodec::NameOf(line);
    }
    return lines;
}

// The participants of a list as the draw reads it (UTF-8 made GBK, blank
// lines dropped), by name; nothing when there are more lines than it reads.
std::optional<std::vector<std::string>> participantsOf(const std::string& bytes) {
    std::optional<ListCodec::Participants> participants = ListCodec::FromBytes(bytes);
    if (!participants) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    names.reserve(participants->entries.size());
    for (const std::string& entry : participants->entries) {
        names.push_back(ListCodec::NameOf(entry));
    }
    return names;
}

struct Counts {
    long long atStart = 0;
    long long inList = 0;
    long long inWinners = 0;
    long long inRunLogs = 0;
    long long absentInRunLogs = 0; // a winner's place drawn again: no longer a winner
    long long inAbsentList = 0;
    // The prize of each record, in the order met.
    std::vector<std::string> prizesInWinners;
    std::vector<std::string> prizesInRunLogs;
    std::vector<std::string> prizesAbsent;
};

// Removes one element equal to `value`; false when there is none.
bool removeOne(std::vector<std::string>& from, const std::string& value) {
    auto it = std::find(from.begin(), from.end(), value);
    if (it == from.end()) {
        return false;
    }
    from.erase(it);
    return true;
}

// Pairs of (prize in the winners file, prize in the run logs) that differ.
// A prize both records give the winner cancels out; what is left on both
// sides is paired in the order written. What is left on one side only is a
// record the other lacks, which the counts already report.
std::vector<std::pair<std::string, std::string>> prizesDisagreeing(const Counts& c) {
    std::vector<std::string> logged = c.prizesInRunLogs;
    for (const std::string& prize : c.prizesAbsent) {
        removeOne(logged, prize);
    }
    std::vector<std::string> inWinners;
    for (const std::string& prize : c.prizesInWinners) {
        if (!removeOne(logged, prize)) {
            inWinners.push_back(prize);
        }
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i < inWinners.size() && i < logged.size(); ++i) {
        pairs.emplace_back(inWinners[i], logged[i]);
    }
    return pairs;
}

// Names in the order they were first met, with their counts.
class Tally {
public:
    Counts& operator[](const std::string& name) {
        auto [it, added] = m_counts.try_emplace(name);
        if (added) {
            m_order.push_back(name);
        }
        return it->second;
    }
    bool known(const std::string& name) const {
        auto it = m_counts.find(name);
        return it != m_counts.end() && it->second.atStart > 0;
    }
    const std::vector<std::string>& order() const { return m_order; }

private:
    std::map<std::string, Counts> m_counts;
    std::vector<std::string> m_order;
};

// Of the ways to read a record line, the first whose entry the list held;
// the first of all when none did, so an unknown name is reported as it was
// written.
std::optional<RecordLine::Reading> choose(const std::vector<RecordLine::Reading>& readings,
                                          const Tally& tally) {
    for (const RecordLine::Reading& r : readings) {
        if (tally.known(r.entry)) {
            return r;
        }
    }
    if (readings.empty()) {
        return std::nullopt;
    }
    return readings.front();
}

} // namespace

std::string ShowCheck::Report::text() const {
    std::string out;
    if (whole()) {
        return CheckTexts::Whole(started, winners, remaining, absent) + "\n";
    }
    out = CheckTexts::NotWhole(static_cast<long long>(differences.size())) + "\n";
    for (const std::string& d : differences) {
        out += "  - " + d + "\n";
    }
    return out;
}

ShowCheck::Report ShowCheck::Reconcile(const Inputs& in) {
    Report report;
    std::vector<std::string>& diff = report.differences;
    for (const std::string& problem : in.unreadable) {
        diff.push_back(problem);
    }
    if (in.turnPending) {
        diff.push_back(CheckTexts::TurnPending());
    }
    if (!in.snapshot) {
        diff.push_back(CheckTexts::NoSnapshot());
        return report;
    }
    const std::string actual = ShowSnapshot::Sha256Hex(in.snapshot->listBytes);
    if (actual != in.snapshot->record.sha256) {
        diff.push_back(CheckTexts::SnapshotAltered(in.snapshot->record.sha256, actual));
    }

    // Every file is read as the show reads it; one with more lines than the
    // show reads is named, and counts as empty.
    auto read = [&diff](const std::string& name, std::optional<std::vector<std::string>> lines) {
        if (!lines) {
            diff.push_back(CheckTexts::UnreadableFile(
                name, CheckTexts::TooManyLines(static_cast<long long>(ListCodec::kMaxLines))));
            return std::vector<std::string>();
        }
        return std::move(*lines);
    };

    Tally tally;
    for (const std::string& name :
         read(ShowSnapshot::kListCopyName, participantsOf(in.snapshot->listBytes))) {
        ++tally[name].atStart;
        ++report.started;
    }
    if (in.list) {
        for (const std::string& name : read(in.list->name, participantsOf(in.list->bytes))) {
            ++tally[name].inList;
            ++report.remaining;
        }
    } else {
        diff.push_back(CheckTexts::ListMissing(in.snapshot->record.listFile));
    }
    for (const std::string& line : read(in.winners.name, linesOf(in.winners.bytes))) {
        if (std::optional<RecordLine::Reading> s = choose(RecordLine::WinnerRecord(line), tally)) {
            Counts& c = tally[s->entry];
            ++c.inWinners;
            c.prizesInWinners.push_back(s->prize);
            ++report.winners;
        } else {
            diff.push_back(CheckTexts::UnreadableLine(in.winners.name, line));
        }
    }
    for (const std::string& name : read(in.absentList.name, linesOf(in.absentList.bytes))) {
        ++tally[name].inAbsentList;
        ++report.absent;
    }
    std::map<std::string, long long> mainDrawWinners; // by prize name
    for (const File& log : in.runLogs) {
        for (const std::string& line : read(log.name, linesOf(log.bytes))) {
            const std::optional<RecordLine::RunLogLine> parsed = RecordLine::RunLog(line);
            const std::optional<RecordLine::Reading> s =
                parsed ? choose(parsed->readings, tally) : std::nullopt;
            if (!s) {
                diff.push_back(CheckTexts::UnreadableLine(log.name, line));
                continue;
            }
            if (s->kind == RecordLine::Kind::Absent) {
                Counts& c = tally[s->entry];
                ++c.absentInRunLogs;
                c.prizesAbsent.push_back(s->prize);
                continue;
            }
            Counts& c = tally[s->entry];
            ++c.inRunLogs;
            c.prizesInRunLogs.push_back(s->prize);
            if (s->kind == RecordLine::Kind::Won) {
                ++mainDrawWinners[s->prize];
            }
        }
    }

    for (const std::string& name : tally.order()) {
        const Counts c = tally[name];
        // A run log's winner lines, less those whose winner was absent.
        const long long logged = c.inRunLogs - c.absentInRunLogs;
        if (c.atStart == 0) {
            if (c.inList > 0 || c.inAbsentList > 0) {
                diff.push_back(CheckTexts::UnknownInList(name, c.inList + c.inAbsentList));
            }
            if (c.inWinners > 0 || c.inRunLogs > 0) {
                diff.push_back(CheckTexts::UnknownWinner(name, std::max(c.inWinners, c.inRunLogs)));
            }
            continue;
        }
        if (c.inWinners != logged) {
            diff.push_back(CheckTexts::RecordsDisagree(name, c.inWinners, logged));
        }
        for (const auto& [inWinners, inRunLogs] : prizesDisagreeing(c)) {
            diff.push_back(CheckTexts::PrizeDisagrees(name, inWinners, inRunLogs));
        }
        if (c.inAbsentList != c.absentInRunLogs) {
            diff.push_back(CheckTexts::AbsenceDisagrees(name, c.inAbsentList, c.absentInRunLogs));
        }
        const long long won = std::max(c.inWinners, logged);
        const long long accounted = c.inList + won + c.inAbsentList;
        if (accounted < c.atStart) {
            diff.push_back(CheckTexts::NameLost(name, c.atStart - accounted));
        } else if (accounted > c.atStart) {
            if (won > c.atStart) {
                diff.push_back(CheckTexts::WonMoreThanListed(name, won, c.atStart));
            } else if (won > 0 || c.inAbsentList > 0) {
                diff.push_back(CheckTexts::WinnerStillListed(name));
            } else {
                diff.push_back(CheckTexts::ListedMoreThanAtStart(name, c.inList, c.atStart));
            }
        }
    }

    for (const PrizeRecord& prize : in.prizes) {
        auto it = mainDrawWinners.find(prize.name);
        const long long recorded = it == mainDrawWinners.end() ? 0 : it->second;
        if (recorded != prize.drawnCount) {
            diff.push_back(CheckTexts::PrizeProgress(prize.name, prize.drawnCount, recorded));
        }
    }
    return report;
}

namespace {

// Reads a file that may be missing; a file that exists but cannot be read is
// noted, so the check never calls a show whole on what it could not see.
std::optional<ShowCheck::File> readIfPresent(const fs::path& path,
                                             std::vector<std::string>& unreadable) {
    if (!FileIo::FileExists(path)) {
        return std::nullopt;
    }
    ShowCheck::File file{FileIo::ToGbkText(path.filename()), {}};
    Result<std::string> bytes = FileIo::ReadFile(path, CLineFile::kMaxFileBytes);
    if (!bytes) {
        unreadable.push_back(CheckTexts::UnreadableFile(file.name, ErrorTexts::Reason(bytes)));
        return std::nullopt;
    }
    file.bytes = std::move(bytes).value();
    return file;
}

} // namespace

ShowCheck::Paths ShowCheck::PathsOf(const ShowFolder& folder) {
    return {folder.path(),        folder.listFile(),
            folder.winnersFile(), ShowSnapshot::RunLogPlaceOf(folder),
            folder.prizeFile(),   folder.file(DrawTexts::AbsentListFileName())};
}

ShowCheck::Inputs ShowCheck::Read(const Paths& paths) {
    Inputs in;
    in.turnPending = FileIo::FileExists(TurnJournal::FilePath(paths.folder));
    in.snapshot = ShowSnapshot::Load(paths.folder);
    in.list = readIfPresent(paths.listFile, in.unreadable);
    if (std::optional<File> absent = readIfPresent(paths.absentListFile, in.unreadable)) {
        in.absentList = std::move(*absent);
    }
    if (std::optional<File> winners = readIfPresent(paths.winnersFile, in.unreadable)) {
        in.winners = std::move(*winners);
    } else {
        in.winners.name = FileIo::ToGbkText(paths.winnersFile.filename());
    }

    for (const ShowSnapshot::RunLog& log : ShowSnapshot::RunLogs(paths.runLogs)) {
        if (in.snapshot && !in.snapshot->record.countsRunLog(log.stamp)) {
            continue;
        }
        if (std::optional<File> file = readIfPresent(log.file, in.unreadable)) {
            in.runLogs.push_back(std::move(*file));
        }
    }

    PrizeTable table(paths.prizeFile);
    table.load();
    in.prizes = table.records();
    return in;
}
