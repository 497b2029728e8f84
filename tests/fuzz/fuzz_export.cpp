// The results export reads a winners file and run logs that may have been
// cut by a crash or edited by hand, and names that may hold anything. The
// input is cut into parts at NUL bytes. Three properties:
//   1. whatever the winners file and the run log hold (the first two parts),
//      every line of the winners file is exported exactly once as a winner;
//   2. the CSV of it reads back, by RFC 4180, as a header and one record of
//      five fields per row, each name as written (led by an apostrophe where
//      a spreadsheet would take it for a formula or a number);
//   3. a show recorded as the draw records it (the first part a prize name,
//      the rest its winners, places 1, 2, …) exports every winner on the
//      prize's sheet at their place, however strange the names.
#include "FuzzSupport.h"
#include "base/Gbk.h"
#include "draw/DrawTexts.h"
#include "draw/WinnerExport.h"

#include <vector>

namespace {

// RFC 4180 records of a text with CR LF line ends.
std::vector<std::vector<std::string>> readCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && field.empty()) {
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
            ++i;
        } else {
            FUZZ_CHECK(c != '"' && c != '\r' && c != '\n'); // these only inside quotes
            field += c;
        }
    }
    FUZZ_CHECK(!quoted && field.empty() && record.empty()); // the last line ended
    return records;
}

void exportsEveryRecordOnce(const std::vector<std::string>& parts) {
    WinnerExport::Sources sources;
    sources.winners = FuzzSupport::SplitAt(parts[0], '\n');
    sources.runLogLines = parts.size() > 1 ? FuzzSupport::SplitAt(parts[1], '\n') : std::vector<std::string>{};
    sources.prizes = parts.size() > 2 ? FuzzSupport::SplitAt(parts[2], '\n') : std::vector<std::string>{};
    const std::vector<WinnerExport::Sheet> sheets = WinnerExport::Arrange(sources);
    const long long winners = WinnerExport::Count(sheets, WinnerExport::Kind::Prize) +
                              WinnerExport::Count(sheets, WinnerExport::Kind::Extra);
    FUZZ_CHECK(winners == static_cast<long long>(sources.winners.size()));

    std::vector<const WinnerExport::Row*> rows;
    for (const WinnerExport::Sheet& sheet : sheets) {
        for (const WinnerExport::Row& row : sheet.rows) {
            rows.push_back(&row);
        }
    }
    const auto records = readCsv(WinnerExport::Csv(sheets, WinnerExport::CsvEncoding::Gbk));
    FUZZ_CHECK(records.size() == rows.size() + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string>& r = records[i + 1];
        FUZZ_CHECK(r.size() == 5);
        const std::string& name = rows[i]->name;
        FUZZ_CHECK(r[3] == name || r[3] == "'" + name);
        FUZZ_CHECK(r[3].empty() ||
                   (r[3][0] != '=' && r[3][0] != '+' && r[3][0] != '-' && r[3][0] != '@'));
        FUZZ_CHECK(r[4] == rows[i]->time);
    }
}

void aRecordedShowExportsWhole(const std::vector<std::string>& parts) {
    // A prize's name is GBK text: the prize page saves no cut character.
    const std::string& prize = parts[0];
    if (prize.empty() || !Gbk::isGbkText(prize) || parts.size() < 2) {
        return;
    }
    WinnerExport::Sources sources;
    sources.prizes = {prize};
    for (std::size_t i = 1; i < parts.size(); ++i) {
        // A name is one line of the list: no line end inside.
        if (parts[i].empty() || parts[i].find_first_of("\r\n") != std::string::npos) {
            return;
        }
        sources.winners.push_back(DrawTexts::WinnerRecord(prize, parts[i]));
        sources.runLogLines.push_back(
            std::to_string(i) + ": 2014-12-31 20:30:00 " +
            DrawTexts::WinnerLine(prize, static_cast<long long>(i), parts[i]));
    }
    const std::vector<WinnerExport::Sheet> sheets = WinnerExport::Arrange(sources);
    const WinnerExport::Sheet& sheet = sheets.front();
    FUZZ_CHECK(sheet.title == prize && sheet.rows.size() == parts.size() - 1);
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        FUZZ_CHECK(sheet.rows[i].prize == prize && sheet.rows[i].name == parts[i + 1]);
        FUZZ_CHECK(sheet.rows[i].place == static_cast<long long>(i + 1));
        FUZZ_CHECK(sheet.rows[i].time == "2014-12-31 20:30:00");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> parts = FuzzSupport::SplitAt(FuzzSupport::AsText(data, size), '\0');
    exportsEveryRecordOnce(parts);
    aRecordedShowExportsWhole(parts);
    return 0;
}
