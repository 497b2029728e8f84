// The winners file and the run log as they are found on disk (cut by a crash,
// edited by hand, any bytes at all): the next record appended always starts
// on a line of its own and ends its line, and the old bytes stay as they were.
#include "FuzzSupport.h"
#include "base/Clock.h"
#include "base/TurnJournal.h"
#include "draw/CLineFile.h"
#include "draw/WinnerRecords.h"
#include "settings/ShowFolder.h"

#include <fstream>
#include <iterator>

namespace {

class FixedClock : public Clock {
public:
    std::tm localNow() const override {
        std::tm t{};
        t.tm_year = 2014 - 1900;
        t.tm_mon = 11;
        t.tm_mday = 31;
        t.tm_hour = 20;
        t.tm_min = 30;
        return t;
    }
    std::int64_t steadyMs() const override { return 0; }
};

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view old = FuzzSupport::AsText(data, size);
    FuzzSupport::ClearScratch();
    FuzzSupport::WriteScratchFile("zanvor.ini", "");
    const std::filesystem::path winners = FuzzSupport::WriteScratchFile("中奖结果.txt", old);
    const std::filesystem::path runLog =
        FuzzSupport::WriteScratchFile("中奖结果_20141231203000.txt", old);

    const ShowFolder folder(FuzzSupport::Scratch());
    const FixedClock clock;
    WinnerRecords records(folder, clock);

    // What the scroller shows of the file as it was.
    const std::vector<std::string> shown = records.LoadWinnersForScroller();
    const Result<CLineFile::Lines> lines = CLineFile::ReadLines(winners);
    FUZZ_CHECK(lines && shown == lines.value());

    TurnJournal turn(folder.path());
    const std::size_t w = turn.add(records.WinnersWrite({"(prize)winner\n"}));
    const WinnerRecords::RunLogWrite log = records.PrepareRunLog({"prize:winner\n"});
    const std::size_t l = turn.add(log.write);
    FUZZ_CHECK(log.write.file == runLog);
    FUZZ_CHECK(turn.commit());
    const std::vector<Result<>> written = turn.apply();
    FUZZ_CHECK(written[w] && written[l]);
    FUZZ_CHECK(turn.finish());

    const std::string newWinners = readAll(winners);
    FUZZ_CHECK(newWinners.compare(0, old.size(), old) == 0);
    const Result<CLineFile::Lines> after = CLineFile::ReadLines(winners);
    FUZZ_CHECK(after && !after.value().empty() && after.value().back() == "(prize)winner");

    const std::string newLog = readAll(runLog);
    FUZZ_CHECK(newLog.compare(0, old.size(), old) == 0);
    const Result<CLineFile::Lines> logLines = CLineFile::ReadLines(runLog);
    FUZZ_CHECK(logLines && !logLines.value().empty() &&
               logLines.value().back() == "0: 2014-12-31 20:30:00 prize:winner");
    return 0;
}
