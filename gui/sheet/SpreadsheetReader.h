#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Reads the first worksheet of a spreadsheet: .xlsx (a zip of XML parts) or
// the older binary .xls. Cells come as UTF-8 text, numbers as they would be
// typed; rows keep their order, empty cells are left out.
namespace SpreadsheetReader {

struct Sheet {
    std::vector<std::vector<std::string>> rows;
    std::string error; // empty on success, else why, in the show's words (UTF-8)
};

// Parts of an .xlsx larger than this are refused: a real participant list is
// far smaller, and a crafted zip must not take all memory.
constexpr std::size_t kMaxPartBytes = 256u * 1024 * 1024;

Sheet ReadXlsx(const std::filesystem::path& file);
// Any sheet of an .xlsx, by its place in the workbook's order (0: the first),
// and the names of them all in that order (none when it cannot be read).
Sheet ReadXlsxSheet(const std::filesystem::path& file, std::size_t index);
std::vector<std::string> XlsxSheetNames(const std::filesystem::path& file);
Sheet ReadXls(const std::filesystem::path& file);

} // namespace SpreadsheetReader
