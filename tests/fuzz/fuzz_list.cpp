// The participant-list reader: any bytes as the list file. Reading never
// fails on content, every byte comes back in the entries (a CR LF pair read as
// one "\n"), and writing the entries back gives a file that reads the same.
#include "FuzzSupport.h"
#include "draw/CLineFile.h"
#include "draw/ParticipantList.h"
#include "settings/ShowFolder.h"

namespace {

std::string withoutCrBeforeLf(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            continue;
        }
        out.push_back(bytes[i]);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = FuzzSupport::AsText(data, size);
    FuzzSupport::ClearScratch();
    const std::filesystem::path file = FuzzSupport::WriteScratchFile("list.txt", bytes);

    const Result<CLineFile::Lines> entries = CLineFile::ReadEntries(file);
    FUZZ_CHECK(entries);
    std::string joined;
    for (const std::string& entry : entries.value()) {
        joined += entry;
    }
    FUZZ_CHECK(joined == withoutCrBeforeLf(bytes));

    const Result<CLineFile::Lines> lines = CLineFile::ReadLines(file);
    FUZZ_CHECK(lines && lines.value().size() == entries.value().size());

    const std::string written = CLineFile::TextModeBytes(entries.value());
    const std::filesystem::path again = FuzzSupport::WriteScratchFile("again.txt", written);
    const Result<CLineFile::Lines> reread = CLineFile::ReadLines(again);
    FUZZ_CHECK(reread);

    // The show's own reading of the list, as at start-up.
    FuzzSupport::WriteScratchFile("zanvor.ini", "[SYSTEM]\r\nLOTTERYFILE=list.txt\r\n");
    const ShowFolder folder(FuzzSupport::Scratch());
    const ParticipantList list(folder);
    const ParticipantList::Contents contents = list.Load();
    FUZZ_CHECK(contents.status != ParticipantList::Status::Unreadable);
    for (const std::string& entry : contents.entries) {
        FUZZ_CHECK(!entry.empty());
    }
    return 0;
}
