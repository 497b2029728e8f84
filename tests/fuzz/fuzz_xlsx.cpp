// The workbook reader: any bytes as a picked .xlsx. It refuses with a reason
// in the show's words, or gives rows within its bounds (rows, columns, cell
// length), which the import's plan takes without fault.
#include "FuzzSupport.h"
#include "draw/ImportPlan.h"
#include "sheet/SpreadsheetReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::ClearScratch();
    const std::filesystem::path file =
        FuzzSupport::WriteScratchFile("list.xlsx", FuzzSupport::AsText(data, size));
    SpreadsheetReader::Sheet sheet = SpreadsheetReader::ReadXlsx(file);
    if (!sheet.error.empty()) {
        return 0;
    }
    FUZZ_CHECK(sheet.rows.size() <= ParticipantImport::kMaxRows);
    for (const ParticipantImport::TextRow& row : sheet.rows) {
        FUZZ_CHECK(row.cells.size() <= static_cast<std::size_t>(SpreadsheetReader::kMaxColumns));
        for (const std::string& cell : row.cells) {
            FUZZ_CHECK(cell.size() <= SpreadsheetReader::kMaxCellBytes);
        }
    }
    const ImportPlan plan(std::move(sheet.rows));
    for (const std::string& name : plan.names().gbk) {
        FUZZ_CHECK(!name.empty() && name.find_first_of("\r\n") == std::string::npos);
    }
    return 0;
}
