// The list import's text path: any bytes as a picked .txt or .csv file. The
// bytes are refused with a reason, or decoded to UTF-8 rows within bounds;
// the plan made of them gives names that are non-empty single lines, and
// every name it keeps or leaves out comes from a row after the header.
#include "FuzzSupport.h"
#include "base/Gbk.h"
#include "draw/ImportPlan.h"
#include "draw/ParticipantImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Result<std::string> text = ParticipantImport::DecodeText(FuzzSupport::AsText(data, size));
    if (!text) {
        FUZZ_CHECK(!text.error().empty());
        return 0;
    }
    FUZZ_CHECK(Gbk::isValidUtf8(text.value()));
    for (bool csv : {false, true}) {
        Result<std::vector<ParticipantImport::TextRow>> rows =
            ParticipantImport::TextRows(text.value(), csv);
        if (!rows) {
            FUZZ_CHECK(!rows.error().empty());
            continue;
        }
        FUZZ_CHECK(rows.value().size() <= ParticipantImport::kMaxRows);
        const std::size_t count = rows.value().size();
        ImportPlan plan(std::move(rows.value()));
        FUZZ_CHECK(plan.rows().size() <= count);
        FUZZ_CHECK(plan.headerRows() <= 2 &&
                   plan.headerRows() <= static_cast<int>(plan.rows().size()));
        for (bool header : {true, false}) {
            plan.setFirstRowIsHeader(header);
            const ImportPlan::Names names = plan.names();
            FUZZ_CHECK(names.gbk.size() + names.notGbk.size() <=
                       plan.rows().size() - static_cast<std::size_t>(plan.headerRows()));
            for (const std::string& name : names.gbk) {
                FUZZ_CHECK(!name.empty());
                FUZZ_CHECK(name.find_first_of("\r\n") == std::string::npos);
            }
        }
    }
    return 0;
}
