#include "draw/WinnerExport.h"

#include "base/ErrorTexts.h"
#include "base/FileIo.h"
#include "base/Gbk.h"
#include "draw/CLineFile.h"
#include "draw/DrawTexts.h"
#include "draw/ExportTexts.h"
#include "draw/RecordLine.h"
#include "settings/ShowFolder.h"
#include "settings/ShowSnapshot.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <xlsxwriter.h>

namespace fs = std::filesystem;

namespace WinnerExport {

namespace {

using RecordLine::Reading;
using Key = std::pair<std::string, std::string>; // prize, entry

// Of the ways to read a line, the first the other records confirm, else the
// first naming a prize of the table, else the first of all.
template <typename Confirmed>
std::optional<Reading> choose(const std::vector<Reading>& readings, Confirmed confirmed,
                              const std::vector<std::string>& prizes) {
    for (const Reading& r : readings) {
        if (confirmed(Key{r.prize, r.entry})) {
            return r;
        }
    }
    for (const Reading& r : readings) {
        if (std::find(prizes.begin(), prizes.end(), r.prize) != prizes.end()) {
            return r;
        }
    }
    if (readings.empty()) {
        return std::nullopt;
    }
    return readings.front();
}

// A winner as a run log tells it.
struct Logged {
    Reading reading;
    std::string time;
    bool absent = false; // a later line marked this winner absent
};

struct FromRunLogs {
    std::vector<Logged> winners;
    std::map<Key, std::vector<std::size_t>> byKey; // winners' indices, in log order
    std::vector<Row> absent;
};

FromRunLogs readRunLogs(const Sources& sources) {
    std::set<Key> recorded;
    for (const std::string& line : sources.winners) {
        for (const Reading& r : RecordLine::WinnerRecord(line)) {
            recorded.insert({r.prize, r.entry});
        }
    }
    FromRunLogs logs;
    // A winner line is confirmed by the winners file; an absence also by the
    // absent winner's own winner line, their record being replaced.
    auto isRecorded = [&recorded](const Key& key) { return recorded.count(key) > 0; };
    auto isRecordedOrLogged = [&recorded, &logs](const Key& key) {
        return recorded.count(key) > 0 || logs.byKey.count(key) > 0;
    };
    std::optional<Reading> lastAbsence; // its kind: that of the absent winner's draw
    for (const std::string& line : sources.runLogLines) {
        const std::optional<RecordLine::RunLogLine> parsed = RecordLine::RunLog(line);
        if (!parsed) {
            continue; // a line the draw never writes: nothing to export
        }
        std::optional<Reading> r =
            parsed->readings.front().kind == RecordLine::Kind::Absent
                ? choose(parsed->readings, isRecordedOrLogged, sources.prizes)
                : choose(parsed->readings, isRecorded, sources.prizes);
        if (r->kind == RecordLine::Kind::Redrawn && lastAbsence && lastAbsence->prize == r->prize &&
            lastAbsence->place == r->place) {
            // The place drawn again is of the draw the absent winner won in.
            r->kind = lastAbsence->kind;
        }
        const Key key{r->prize, r->entry};
        if (r->kind != RecordLine::Kind::Absent) {
            logs.byKey[key].push_back(logs.winners.size());
            logs.winners.push_back({std::move(*r), parsed->time});
            continue;
        }
        // The latest winner of that place is the one who was absent (an
        // extra draw after the results logs no place).
        lastAbsence = Reading{RecordLine::Kind::Won, r->prize, r->entry, r->place};
        auto same = logs.byKey.find(key);
        if (same != logs.byKey.end()) {
            for (auto i = same->second.rbegin(); i != same->second.rend(); ++i) {
                Logged& w = logs.winners[*i];
                if (!w.absent && (w.reading.place == r->place || w.reading.place == 0)) {
                    w.absent = true;
                    lastAbsence->kind = w.reading.kind;
                    break;
                }
            }
        }
        logs.absent.push_back({Kind::Absent, r->prize, r->place, r->entry, parsed->time});
    }
    return logs;
}

// Each record of the winners file, with the place and time of the first
// run-log winner of the same prize and entry not yet matched.
std::vector<Row> winnerRows(const Sources& sources, FromRunLogs& logs) {
    // The winners still standing, by prize and entry, each list in log order.
    std::map<Key, std::deque<std::size_t>> standing;
    for (const auto& [key, indices] : logs.byKey) {
        for (std::size_t i : indices) {
            if (!logs.winners[i].absent) {
                standing[key].push_back(i);
            }
        }
    }
    auto isStanding = [&standing](const Key& key) { return standing.count(key) > 0; };
    std::vector<Row> rows;
    for (const std::string& line : sources.winners) {
        const std::optional<Reading> r =
            choose(RecordLine::WinnerRecord(line), isStanding, sources.prizes);
        // A line not of the form "(prize)entry" is still a winner: kept whole.
        Row row{Kind::Prize, r ? r->prize : std::string(), 0, r ? r->entry : line, {}};
        auto match = standing.find(Key{row.prize, row.name});
        if (match != standing.end() && !match->second.empty()) {
            const Logged& w = logs.winners[match->second.front()];
            match->second.pop_front();
            row.kind = w.reading.kind == RecordLine::Kind::Extra ? Kind::Extra : Kind::Prize;
            row.place = w.reading.place;
            row.time = w.time;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

Result<Sources> Read(const ShowFolder& folder, std::vector<std::string> prizes) {
    Sources sources;
    sources.prizes = std::move(prizes);
    auto read = [](const fs::path& file, std::vector<std::string>& into) -> Result<> {
        if (!FileIo::FileExists(file)) {
            return {};
        }
        Result<CLineFile::Lines> lines = CLineFile::ReadLines(file);
        if (!lines) {
            return Result<>::failure(lines.kind(),
                                     FileIo::ToGbkText(file) + Gbk::fromUtf8("：") + lines.error());
        }
        // A blank line names nobody.
        std::copy_if(lines.value().begin(), lines.value().end(), std::back_inserter(into),
                     [](const std::string& line) { return !line.empty(); });
        return {};
    };
    if (Result<> r = read(folder.winnersFile(), sources.winners); !r) {
        return Result<Sources>::failureOf(r);
    }
    const std::optional<ShowSnapshot::Snapshot> snapshot = ShowSnapshot::Load(folder.path());
    for (const ShowSnapshot::RunLog& log :
         ShowSnapshot::RunLogs(ShowSnapshot::RunLogPlaceOf(folder))) {
        if (snapshot && !snapshot->record.countsRunLog(log.stamp)) {
            continue; // an earlier show's
        }
        if (Result<> r = read(log.file, sources.runLogLines); !r) {
            return Result<Sources>::failureOf(r);
        }
    }
    return sources;
}

std::vector<Sheet> Arrange(const Sources& sources) {
    FromRunLogs logs = readRunLogs(sources);
    const std::vector<Row> rows = winnerRows(sources, logs);

    std::vector<Sheet> sheets;
    std::map<std::string, std::size_t> sheetOf; // by prize; the first of two of one name
    for (const std::string& prize : sources.prizes) {
        sheetOf.emplace(prize, sheets.size());
        sheets.push_back({prize, Kind::Prize, {}});
    }
    Sheet extra{ExportTexts::ExtraWinner(), Kind::Extra, {}};
    for (const Row& row : rows) {
        if (row.kind == Kind::Extra) {
            extra.rows.push_back(row);
            continue;
        }
        // A prize renamed or removed since it was drawn keeps its winners.
        const auto [at, added] = sheetOf.emplace(row.prize, sheets.size());
        if (added) {
            sheets.push_back({row.prize, Kind::Prize, {}});
        }
        sheets[at->second].rows.push_back(row);
    }
    sheets.push_back(std::move(extra));
    sheets.push_back({ExportTexts::AbsentWinner(), Kind::Absent, std::move(logs.absent)});
    return sheets;
}

long long Count(const std::vector<Sheet>& sheets, Kind kind) {
    long long count = 0;
    for (const Sheet& sheet : sheets) {
        count += std::count_if(sheet.rows.begin(), sheet.rows.end(),
                               [kind](const Row& row) { return row.kind == kind; });
    }
    return count;
}

// ---- CSV ----

namespace {

// A field Excel would turn into a number it shows differently: a leading 0
// is dropped, digits past the 15th become zeros.
bool changedAsNumber(const std::string& text) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    return (text[0] == '0' && text.size() > 1) || text.size() > 15;
}

const std::string& kindText(Kind kind) {
    switch (kind) {
    case Kind::Extra:
        return ExportTexts::ExtraWinner();
    case Kind::Absent:
        return ExportTexts::AbsentWinner();
    case Kind::Prize:
        break;
    }
    return ExportTexts::PrizeWinner();
}

std::string placeText(long long place) {
    return place > 0 ? std::to_string(place) : std::string();
}

} // namespace

std::string CsvField(const std::string& text) {
    std::string field = text;
    // Only the first byte is looked at: in GBK it always starts a character.
    if ((!field.empty() && std::string("=+-@\t\r").find(field[0]) != std::string::npos) ||
        changedAsNumber(field)) {
        field.insert(0, 1, '\'');
    }
    // No GBK trail byte is a comma, a quote or a line end.
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string Csv(const std::vector<Sheet>& sheets, CsvEncoding encoding) {
    auto line = [](std::initializer_list<std::string> fields) {
        std::string out;
        for (const std::string& field : fields) {
            out += (out.empty() ? "" : ",") + field;
        }
        return out + "\r\n";
    };
    std::string csv =
        line({ExportTexts::KindColumn(), ExportTexts::PrizeColumn(), ExportTexts::PlaceColumn(),
              ExportTexts::NameColumn(), ExportTexts::TimeColumn()});
    for (const Sheet& sheet : sheets) {
        for (const Row& row : sheet.rows) {
            csv += line({kindText(row.kind), CsvField(row.prize), placeText(row.place),
                         CsvField(row.name), row.time});
        }
    }
    if (encoding == CsvEncoding::Gbk) {
        return csv;
    }
    return "\xEF\xBB\xBF" + Gbk::toUtf8(csv);
}

// ---- xlsx ----

namespace {

// UTF-8 text cut to at most `max` characters.
std::string firstCharacters(const std::string& utf8, std::size_t max) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && count++ == max) {
            return utf8.substr(0, i);
        }
    }
    return utf8;
}

std::string asciiLower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Excel's sheet names: 1 to 31 characters, none of []:*?/\, no apostrophe at
// either end, unique without regard to case.
std::string sheetName(const std::string& title, std::set<std::string>& taken) {
    std::string name = Gbk::toUtf8(title.empty() ? ExportTexts::UnnamedPrize() : title);
    for (char& c : name) {
        if (std::string("[]:*?/\\").find(c) != std::string::npos) {
            c = '_';
        }
    }
    while (!name.empty() && name.front() == '\'') {
        name.erase(0, 1);
    }
    name = firstCharacters(name, LXW_SHEETNAME_MAX);
    while (!name.empty() && name.back() == '\'') {
        name.pop_back();
    }
    if (name.empty()) {
        name = Gbk::toUtf8(ExportTexts::UnnamedPrize());
    }
    std::string unique = name;
    for (int n = 2; taken.count(asciiLower(unique)); ++n) {
        const std::string suffix = "(" + std::to_string(n) + ")";
        unique = firstCharacters(name, LXW_SHEETNAME_MAX - suffix.size()) + suffix;
    }
    taken.insert(asciiLower(unique));
    return unique;
}

Result<> lxwFailure(lxw_error error) {
    return Result<>::failure(ErrorKind::Io,
                             ExportTexts::WorkbookNotWritten(Gbk::fromUtf8(lxw_strerror(error))));
}

Result<> writeSheet(lxw_workbook* book, const Sheet& sheet, const std::string& name,
                    lxw_format* bold) {
    lxw_worksheet* ws = workbook_add_worksheet(book, name.c_str());
    if (!ws) {
        return lxwFailure(LXW_ERROR_SHEETNAME_ALREADY_USED);
    }
    const std::string headers[] = {ExportTexts::PrizeColumn(), ExportTexts::PlaceColumn(),
                                   ExportTexts::NameColumn(), ExportTexts::TimeColumn()};
    const double widths[] = {16, 8, 28, 20};
    for (lxw_col_t c = 0; c < 4; ++c) {
        worksheet_set_column(ws, c, c, widths[c], nullptr);
        if (lxw_error e = worksheet_write_string(ws, 0, c, Gbk::toUtf8(headers[c]).c_str(), bold)) {
            return lxwFailure(e);
        }
    }
    worksheet_freeze_panes(ws, 1, 0);
    lxw_row_t r = 1;
    for (const Row& row : sheet.rows) {
        // Strings are written as strings: "0012" keeps its zeros, "=1+2" is no formula.
        lxw_error e = worksheet_write_string(ws, r, 0, Gbk::toUtf8(row.prize).c_str(), nullptr);
        if (!e && row.place > 0) {
            e = worksheet_write_number(ws, r, 1, static_cast<double>(row.place), nullptr);
        }
        if (!e) {
            e = worksheet_write_string(ws, r, 2, Gbk::toUtf8(row.name).c_str(), nullptr);
        }
        if (!e && !row.time.empty()) {
            e = worksheet_write_string(ws, r, 3, row.time.c_str(), nullptr);
        }
        if (e) {
            return lxwFailure(e);
        }
        ++r;
    }
    return {};
}

// A file in a folder, both narrow names.
std::string inFolder(const std::string& folder, const std::string& name) {
    const char last = folder.back();
    const bool separated = last == '/' || last == '\\';
    return folder + (separated ? "" : std::string(1, char(fs::path::preferred_separator))) + name;
}

// The folder by a name libxlsxwriter can open, or "": it opens its files,
// the workbook and its own temporary ones, by narrow names. A short name on
// Windows may not open again (8.3 names switched off, or a name of
// characters the code page lacks), so a file is made there and removed.
std::string narrowFolderForTheLibrary(const fs::path& folder) {
    const std::string narrow = FileIo::NarrowPathForCLibrary(folder);
    if (narrow.empty()) {
        return {};
    }
    const std::string probe =
        inFolder(narrow, "zanfor-probe-" + std::to_string(std::random_device{}()));
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (!file) {
        return {};
    }
    std::fclose(file);
    std::remove(probe.c_str());
    return narrow;
}

// The workbook written into the folder of that narrow name (the library
// writes only to a named file, and its temporary files beside it); the
// caller removes it.
Result<> writeWorkbook(const std::vector<Sheet>& sheets, const std::string& narrowFolder,
                       const std::string& fileName) {
    std::string folder = narrowFolder;
    const std::string file = inFolder(narrowFolder, fileName);
    lxw_workbook_options options{};
    options.tmpdir = folder.data();
    lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
    if (!book) {
        return lxwFailure(LXW_ERROR_CREATING_XLSX_FILE);
    }
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    const std::vector<std::string> names = SheetNames(sheets);
    Result<> written;
    for (std::size_t i = 0; i < sheets.size() && written; ++i) {
        written = writeSheet(book, sheets[i], names[i], bold);
    }
    const lxw_error closed = workbook_close(book); // frees the workbook in every case
    if (!written) {
        return written;
    }
    return closed ? lxwFailure(closed) : Result<>();
}

} // namespace

std::vector<std::string> SheetNames(const std::vector<Sheet>& sheets) {
    std::set<std::string> taken;
    std::vector<std::string> names;
    for (const Sheet& sheet : sheets) {
        names.push_back(sheetName(sheet.title, taken));
    }
    return names;
}

Result<> Write(const std::vector<Sheet>& sheets, const fs::path& target, Format format) {
    std::string bytes;
    if (format == Format::Xlsx) {
        // Made in the temporary folder, so that a target the show cannot
        // write is told by FileIo in the show's words; in the target's
        // folder when the temporary one has no name the library can open
        // (a user name outside the system's code page on Windows).
        std::error_code noTemp;
        std::vector<fs::path> folders{target.has_parent_path() ? target.parent_path() : "."};
        const fs::path temp = fs::temp_directory_path(noTemp);
        if (!noTemp) {
            folders.insert(folders.begin(), temp);
        }
        fs::path scratch;
        std::string narrowFolder;
        for (const fs::path& folder : folders) {
            narrowFolder = narrowFolderForTheLibrary(folder);
            if (!narrowFolder.empty()) {
                scratch = folder;
                break;
            }
        }
        const std::string fileName =
            "zanfor-export-" + std::to_string(std::random_device{}()) + ".xlsx";
        scratch /= fileName;
        Result<> made = narrowFolder.empty() ? lxwFailure(LXW_ERROR_CREATING_XLSX_FILE)
                                             : writeWorkbook(sheets, narrowFolder, fileName);
        Result<std::string> read = made ? FileIo::ReadFile(scratch, CLineFile::kMaxFileBytes * 4)
                                        : Result<std::string>::failureOf(made);
        std::error_code ignored;
        fs::remove(scratch, ignored);
        if (!made) {
            return made;
        }
        if (!read) {
            return Result<>::failure(read.kind(), ErrorTexts::Reason(read));
        }
        bytes = std::move(read).value();
    } else {
        bytes = Csv(sheets, format == Format::CsvGbk ? CsvEncoding::Gbk : CsvEncoding::Utf8Bom);
    }
    const Result<> replaced = FileIo::ReplaceFile(target, bytes);
    if (!replaced) {
        return Result<>::failure(replaced.kind(), ErrorTexts::Reason(replaced));
    }
    return {};
}

} // namespace WinnerExport
