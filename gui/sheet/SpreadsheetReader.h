#pragma once

#include "draw/ParticipantImport.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// Reads a spreadsheet: .xlsx (a zip of XML parts) or the older binary .xls.
// The sheet read is the first, in the workbook's order, that holds any text
// (a workbook often begins with an empty or a cover sheet). Cells come as UTF-8
// text as the spreadsheet shows them: numbers as typed, dates as 2020-01-01,
// each at its column (empty cells are empty strings).
//
// A workbook is small on disk and can unpack to gigabytes, so every part is
// read as a stream, within limits far above any real list and far below the
// show's memory: past them the file is refused, quickly, before it is kept.
namespace SpreadsheetReader {

struct Sheet {
    std::vector<ParticipantImport::TextRow> rows; // `line`: the row's number in the sheet
    std::string name;                             // the worksheet's name (UTF-8)
    std::string error; // empty on success, else why, in the show's words (UTF-8)
};

constexpr std::size_t kMaxSheetPartBytes = 64u * 1024 * 1024;
constexpr std::size_t kMaxSharedStringsBytes = 16u * 1024 * 1024;
// All cell text kept for a sheet, counted with a small overhead per cell.
constexpr std::size_t kMaxTextBytes = 32u * 1024 * 1024;
constexpr std::size_t kMaxCellBytes = 4096;
constexpr int kMaxColumns = 256;
constexpr int kMaxSheets = 256;
// freexl reads a whole .xls into memory.
constexpr std::size_t kMaxXlsFileBytes = 32u * 1024 * 1024;

Sheet ReadXlsx(const std::filesystem::path& file);
// Any sheet of an .xlsx, by its place in the workbook's order (0: the first),
// and the names of them all in that order (none when it cannot be read).
Sheet ReadXlsxSheet(const std::filesystem::path& file, std::size_t index);
std::vector<std::string> XlsxSheetNames(const std::filesystem::path& file);
Sheet ReadXls(const std::filesystem::path& file);

} // namespace SpreadsheetReader
