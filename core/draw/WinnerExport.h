#pragma once

#include "base/Result.h"

#include <filesystem>
#include <string>
#include <vector>

class ShowFolder;

// The show's results as operators take them away: the winners file says who
// won (an absent winner's record already replaced), the run logs of this show
// add each winner's place and time, tell an extra draw from a prize's own
// draw, and name the absent winners. Arranged as sheets — one per prize in
// the prize table's order (then any prize the table no longer holds), one for
// the extra draws, one for the absent winners — and written as an .xlsx
// workbook or as one CSV table. Texts are GBK until a writer converts them.
namespace WinnerExport {

enum class Kind {
    Prize,  // a place of the prize's own draw, or that place drawn again
    Extra,  // an extra draw (加抽, or 追加奖 after the results)
    Absent, // a winner who was absent; the place went to someone else
};

struct Row {
    Kind kind = Kind::Prize;
    std::string prize;
    long long place = 0; // 0: unknown (no run log tells it) or an extra draw after the results
    std::string name;
    std::string time; // "YYYY-mm-dd HH:MM:SS", empty when no run log tells it
};

struct Sheet {
    std::string title; // GBK, as the operator knows it; the xlsx writer makes it a valid sheet name
    Kind kind = Kind::Prize;
    std::vector<Row> rows;
};

struct Sources {
    std::vector<std::string> winners;     // the winners file's lines, without line ends
    std::vector<std::string> runLogLines; // this show's run logs, oldest first
    std::vector<std::string> prizes;      // the prize table's names, in its order
};

// The winners file and this show's run logs (those its start snapshot counts;
// every run log when the show has none). A missing file reads as no lines; an
// unreadable one fails, naming it (GBK).
Result<Sources> Read(const ShowFolder& folder, std::vector<std::string> prizes);

std::vector<Sheet> Arrange(const Sources& sources);

// How many rows the sheets hold of that kind.
long long Count(const std::vector<Sheet>& sheets, Kind kind);

enum class CsvEncoding {
    Utf8Bom, // UTF-8 with a byte-order mark: Excel in any language, WPS, LibreOffice
    Gbk,     // code page 936: Excel and WPS on a Chinese Windows, without a BOM
};

// One table "类别,奖项,名次,姓名,时间", lines ending in CR LF, every field as
// CsvField makes it.
std::string Csv(const std::vector<Sheet>& sheets, CsvEncoding encoding);

// A field of a CSV line (GBK in, GBK out): text a spreadsheet would read as a
// formula (starting with = + - @, a tab or a CR) or as a number it would
// change (digits with a leading 0, or more than 15 digits) gets a leading
// apostrophe; a field holding a comma, a quote or a line end is quoted, its
// quotes doubled.
std::string CsvField(const std::string& text);

enum class Format { Xlsx, CsvUtf8Bom, CsvGbk };

// Writes the sheets to the file, replacing it whole or leaving it as it was.
// In the workbook every cell of the operator's text is a text cell (never a
// number or a formula), the place a number; Excel's rules for sheet names are
// kept (at most 31 characters, none of []:*?/\, no quote at either end,
// unique). The reason of a failure is GBK.
Result<> Write(const std::vector<Sheet>& sheets, const std::filesystem::path& target,
               Format format);

// The sheet names the xlsx writer gives these titles (GBK in, UTF-8 out).
std::vector<std::string> SheetNames(const std::vector<Sheet>& sheets);

} // namespace WinnerExport
