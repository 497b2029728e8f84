// The turn journal as found at start-up: any bytes. Recovery never crashes,
// never writes outside the program folder, and leaves no journal behind unless
// it says the turn could not be finished.
//
// When the first byte of the input is odd, the rest is taken as a journal's
// body and given its correct checksum line, so the fuzzer also reaches what a
// whole journal makes recovery do.
#include "FuzzSupport.h"
#include "base/TurnJournal.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <zlib.h>

namespace fs = std::filesystem;

namespace {

std::string withChecksum(std::string_view body) {
    const auto crc = static_cast<unsigned>(
        ::crc32_z(0L, reinterpret_cast<const Bytef*>(body.data()), body.size()));
    char line[32];
    std::snprintf(line, sizeof line, "crc32 %08x\n", crc);
    return std::string(body) + line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string_view input = FuzzSupport::AsText(data, size);
    const bool sealed = (input.front() & 1) != 0;
    input.remove_prefix(1);
    const std::string journal = sealed ? withChecksum(input) : std::string(input);

    FuzzSupport::ClearScratch();
    const fs::path show = FuzzSupport::Scratch() / "show";
    fs::create_directory(show);
    // A file beside the program folder that no journal may reach.
    FuzzSupport::WriteScratchFile("outside.txt", "untouched");
    FuzzSupport::WriteScratchFile("show/" + std::string(TurnJournal::kFileName), journal);

    const TurnJournal::Recovery recovery = TurnJournal::Recover(show);
    FUZZ_CHECK(recovery.outcome != TurnJournal::Recovery::Outcome::NothingFound);
    if (recovery.outcome != TurnJournal::Recovery::Outcome::Failed) {
        FUZZ_CHECK(!fs::exists(TurnJournal::FilePath(show)));
    }
    std::size_t beside = 0;
    for (const auto& entry : fs::directory_iterator(FuzzSupport::Scratch())) {
        (void)entry;
        ++beside;
    }
    FUZZ_CHECK(beside == 2); // show/ and outside.txt, nothing else
    std::ifstream outside(FuzzSupport::Scratch() / "outside.txt", std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(outside)),
                           std::istreambuf_iterator<char>());
    FUZZ_CHECK(kept == "untouched");
    return 0;
}
