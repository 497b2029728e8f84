// The main window as the audience sees it, on a 1920 x 1080 offscreen screen
// with a full-screen background picture: a roll tick with the repaint of the
// list rows it causes, and start-up to the first painted frame.
#include "TempFolder.h"
#include "ToneWav.h"
#include "base/Clock.h"
#include "base/Gbk.h"
#include "base/RandomGenerator.h"
#include "draw/DrawCycle.h"
#include "platform/FontSetup.h"
#include "platform/SoundPlayer.h"
#include "settings/CLotteryApp.h"
#include "settings/Templates.h"
#include "show/CLotteryDlg.h"
#include "show/HotKeyTable.h"
#include "show/ListLayout.h"
#include "show/ShowPainter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A show folder like the demo's: templates, 150 people, a 1920 x 1080 picture.
void makeShowFolder(const TempFolder& folder) {
    WriteBytes(folder / "zanvor.ini", Templates::StyleTemplate());
    WriteBytes(folder / "lottery.ini", Templates::PrizeTemplate());
    // Both sounds, or start-up would stop to say they are missing.
    WriteToneWav(folder / "drum.wav", 220, 0.2);
    WriteToneWav(folder / "gong.wav", 440, 0.2);
    std::string list;
    for (int i = 0; i < 150; ++i) {
        list += "A" + std::to_string(100 + i) + Gbk::fromUtf8(" 张伟明") + "\r\n";
    }
    WriteBytes(folder.path() / "抽奖名单.txt", list);
    std::filesystem::create_directory(folder / "image");
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(QColor(120, 10, 10));
    picture.save(QString::fromStdString((folder.path() / "image" / "抽奖背景.jpg").string()), "JPG");
}

struct Window {
    TempFolder folder;
    std::unique_ptr<CLotteryApp> app;
    RandomGenerator random;
    SystemClock clock;
    SoundPlayer& sound;
    std::unique_ptr<CLotteryDlg> dlg;

    explicit Window(SoundPlayer& player) : sound(player) {
        makeShowFolder(folder);
        app = std::make_unique<CLotteryApp>(folder.path());
        dlg = std::make_unique<CLotteryDlg>(*app, random, clock, sound);
    }
};

SoundPlayer* g_sound = nullptr;

// Painting happens only once the platform has exposed the window.
void waitUntilExposed(QWidget& window) {
    QElapsedTimer deadline;
    deadline.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           deadline.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void BM_RollTickWithRepaint1080p(benchmark::State& state) {
    Window w(*g_sound);
    w.dlg->OnInitDialog();
    waitUntilExposed(*w.dlg);
    if (!w.dlg->windowHandle()->isExposed()) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    w.dlg->OnHotKey(HotKeyTable::kDraw); // the roll starts; ticks are driven here
    w.dlg->stopRollTimer();
    const QRect rows = ListLayout::sceneRowsRect(w.app->looks().list, 6);
    for (auto _ : state) {
        w.dlg->cycle().RollTick();
        w.dlg->repaint(rows);
    }
    w.sound.stop();
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Window>(*g_sound);
        state.ResumeTiming();
        w->dlg->OnInitDialog();
        waitUntilExposed(*w->dlg);
        w->dlg->repaint();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_RollTickWithRepaint1080p)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

int main(int argc, char** argv) {
    // A 1920 x 1080 screen for the offscreen platform.
    TempFolder config;
    WriteBytes(config / "screen.json",
               R"({"screens":[{"name":"show","x":0,"y":0,"width":1920,"height":1080,)"
               R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + (config / "screen.json").string()).c_str());

    QElapsedTimer processStart;
    processStart.start();
    QApplication app(argc, argv);
    FontSetup::installSubstitutions();
    std::printf("QApplication and fonts set up: %.1f ms\n", processStart.nsecsElapsed() / 1e6);
    SoundPlayer sound;
    g_sound = &sound;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
