// The costs of the draw that the show feels: the 10 ms roll tick, the read of
// the participant list at start-up, and the stop of a turn, which records the
// winners and rewrites the list and the prize file before the show goes on.

#include "TempFolder.h"
#include "base/Clock.h"
#include "base/FileIo.h"
#include "base/Gbk.h"
#include "base/RandomGenerator.h"
#include "base/TurnJournal.h"
#include "draw/DrawCycle.h"
#include "draw/DrawHost.h"
#include "settings/CLotteryApp.h"
#include "settings/Templates.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/vfs.h>

namespace fs = std::filesystem;

namespace {

class SilentHost : public DrawHost {
public:
    void showMessage(const std::string&, const std::string&, MessageIcon) override {}
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    void playSound(const std::string&, bool) override {}
    void startRollTimer() override {}
    void stopRollTimer() override {}
    void startPhaseTimer(int) override {}
    void stopPhaseTimer() override {}
    void invalidatePrompt() override {}
    void invalidateListRows(int rows) override { benchmark::DoNotOptimize(rows); }
    void setPrizePictureVisible(bool) override {}
    void showPrizePicture(const fs::path&) override {}
    void setScrollerLines(const std::vector<std::string>&) override {}
    void setScrollerStep(int) override {}
    void setScrollerVisible(bool) override {}
    void startScrollerTimer() override {}
    void stopScrollerTimer() override {}
    void announce(const std::string&) override {}
    void announceWinners(const std::vector<std::string>&) override {}
    void pause(int) override {}
    void closeMainWindow() override {}
    void showDataChanged() override {}
};

// About 20 bytes a line, as a staff number and a name: 1,000,000 lines ≈ 20 MB.
std::string ListOf(int lines) {
    const std::string name = Gbk::fromUtf8("张三丰员工");
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 22);
    char number[16];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(number, sizeof number, "%07d ", i);
        text += number + name + "\r\n";
    }
    return text;
}

// One prize that never runs out in a benchmark, drawn 6 at a time.
const char kPrizes[] = "[SYSTEM]\r\nCOUNT=2\r\nMAXPERCOUNT=6\r\n"
                       "[NO1]\r\nNAME=A\r\nTOTALCOUNT=1000000000\r\nPERCOUNT=6\r\nCURINDEX=0\r\n"
                       "IMAGE=\r\n"
                       "[NO2]\r\nNAME=B\r\nTOTALCOUNT=10\r\nPERCOUNT=5\r\nCURINDEX=0\r\nIMAGE=\r\n";

// A show folder with the draw on it, started.
struct Show {
    Show(const fs::path& folder, int participants) : app(folder) {
        WriteBytes(folder / "zanvor.ini", Templates::StyleTemplate());
        WriteBytes(folder / "lottery.ini", kPrizes);
        WriteBytes(folder / "抽奖名单.txt", ListOf(participants));
        app.LoadDisplaySettings();
        cycle = std::make_unique<DrawCycle>(app.folder(), app.prizeTable(), host, random, clock);
        cycle->setDrawMode(app.drawMode()); // the template's: the fair draw
        cycle->setMinimumRollMs(0);         // turns are stopped as soon as started
        cycle->LoadParticipants();
    }
    CLotteryApp app;
    SilentHost host;
    RandomGenerator random;
    SystemClock clock;
    std::unique_ptr<DrawCycle> cycle;
};

void BM_RollTick(benchmark::State& state) {
    TempFolder dir;
    Show show(dir.path(), 100'000);
    show.cycle->OnDraw(false); // rolling, 6 names a tick
    for (auto _ : state) {
        show.cycle->RollTick();
        benchmark::DoNotOptimize(show.cycle->shownNames().data());
    }
    show.cycle->setRollCursor(0);
    show.cycle->RollTick();
    if (show.cycle->shownNames().size() != 6) {
        state.SkipWithError("the tick did not show 6 names");
    }
}
BENCHMARK(BM_RollTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadParticipants(benchmark::State& state) {
    TempFolder dir;
    const int lines = static_cast<int>(state.range(0));
    Show show(dir.path(), lines);
    for (auto _ : state) {
        if (!show.cycle->LoadParticipants()) {
            state.SkipWithError("the list did not load");
            break;
        }
    }
    state.counters["MB"] = static_cast<double>(fs::file_size(dir / "抽奖名单.txt")) / 1e6;
}
BENCHMARK(BM_LoadParticipants)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The stop of a turn of 6 winners among 100,000 participants: the fair
// shuffle of the remaining names, the turn
// journal written (it holds the whole new list), the winners appended to the
// winners file and the run log, the list replaced, the prize file replaced,
// each flushed to disk, and the journal removed.
void StopTurn(benchmark::State& state, const fs::path& folder) {
    Show show(folder, 100'000);
    int position = 0;
    for (auto _ : state) {
        state.PauseTiming();
        show.cycle->OnDraw(false);
        position = (position + 7919) % 90'000;
        show.cycle->setRollCursor(position);
        state.ResumeTiming();
        show.cycle->OnDraw(false);
    }
    if (show.cycle->rolling() || show.cycle->shownNames().size() != 6) {
        state.SkipWithError("the turn did not stop with 6 winners");
    } else if (FileIo::FileExists(TurnJournal::FilePath(folder))) {
        state.SkipWithError("the turn left its journal behind");
    }
}

void BM_StopTurnSynced(benchmark::State& state) {
    TempFolder dir; // on the disk the temporary folder lives on
    StopTurn(state, dir.path());
}
BENCHMARK(BM_StopTurnSynced)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3);

// The same on a memory file system, where a flush to disk costs nothing: the
// work of the stop itself.
void BM_StopTurnWithoutSyncCost(benchmark::State& state) {
    struct statfs fsInfo;
    const long kTmpfsMagic = 0x01021994;
    if (::statfs("/dev/shm", &fsInfo) != 0 || static_cast<long>(fsInfo.f_type) != kTmpfsMagic) {
        state.SkipWithError("/dev/shm is not a memory file system");
        return;
    }
    char pattern[] = "/dev/shm/zanfor-bench-XXXXXX";
    if (!::mkdtemp(pattern)) {
        state.SkipWithError("cannot make a folder in /dev/shm");
        return;
    }
    const fs::path folder = pattern;
    StopTurn(state, folder);
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_StopTurnWithoutSyncCost)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
