// The main window as the audience sees it, on a 1920 x 1080 offscreen screen
// with a full-screen background picture: a roll tick with the repaint of the
// list rows it causes, and start-up to the first painted frame. And a roll
// frame of the show filling its screen (FILLSCREEN) at 1920 x 1080 and on a
// second, 3840 x 2160 screen, beside the old 1024 x 768 window.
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

// What a show folder looks like: the old layout with a full-screen picture,
// the old 1024 x 768 layout, or the built-in look filling the screen.
enum class Look { Picture, Old, Filled };

// A show folder like the demo's: templates, 150 people, a 1920 x 1080 picture
// for the picture look, FILLSCREEN=1 for the filled one.
void makeShowFolder(const TempFolder& folder, Look look) {
    std::string style = Templates::StyleTemplate();
    if (look == Look::Filled) {
        style.insert(style.find("[SYSTEM]\r\n") + 10, "FILLSCREEN=1\r\n");
    }
    WriteBytes(folder / "zanvor.ini", style);
    WriteBytes(folder / "lottery.ini", Templates::PrizeTemplate());
    // Both sounds, or start-up would stop to say they are missing.
    WriteToneWav(folder / "drum.wav", 220, 0.2);
    WriteToneWav(folder / "gong.wav", 440, 0.2);
    std::string list;
    for (int i = 0; i < 150; ++i) {
        list += "A" + std::to_string(100 + i) + Gbk::fromUtf8(" 张伟明") + "\r\n";
    }
    WriteBytes(folder.path() / "抽奖名单.txt", list);
    if (look != Look::Picture) {
        return;
    }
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

    explicit Window(SoundPlayer& player, Look look = Look::Picture) : sound(player) {
        makeShowFolder(folder, look);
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
    if (w.dlg->size() != QSize(1920, 1080)) {
        state.SkipWithError("the window is not 1920 x 1080");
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

// Paints of a widget, to make sure every frame measured was painted.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    long long paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

// A roll frame as the show makes it: a roll tick, and the repaint of what it
// invalidated (the names' ink, new and old), handled as the event loop does.
// The show fills a window of the benchmark's size (1024 x 768: the old
// layout); pixels per second are counted over the list rows.
void BM_RollFrameWindow(benchmark::State& state) {
    const QSize size(int(state.range(0)), int(state.range(1)));
    const bool old = size == QSize(1024, 768);
    Window w(*g_sound, old ? Look::Old : Look::Filled);
    w.dlg->OnInitDialog();
    if (size.width() > 1920) {
        w.dlg->setGeometry(QRect(QPoint(1920, 0), size)); // the second screen
    }
    waitUntilExposed(*w.dlg);
    if (!w.dlg->windowHandle()->isExposed() || w.dlg->size() != size) {
        state.SkipWithError(qPrintable(QString("the window was never exposed at its size: %1x%2")
                                           .arg(w.dlg->width())
                                           .arg(w.dlg->height())));
        return;
    }
    w.dlg->OnHotKey(HotKeyTable::kDraw); // the roll starts; ticks are driven here
    w.dlg->stopRollTimer();
    QCoreApplication::processEvents();
    PaintCounter counter(*w.dlg);
    for (auto _ : state) {
        w.dlg->cycle().RollTick();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    const QRect rows = w.dlg->listLayout().area();
    state.counters["px"] = benchmark::Counter(double(rows.width()) * rows.height(),
                                              benchmark::Counter::kIsIterationInvariantRate);
    state.counters["paints"] =
        benchmark::Counter(double(counter.paints), benchmark::Counter::kAvgIterations);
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
BENCHMARK(BM_RollFrameWindow)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

int main(int argc, char** argv) {
    // A 1920 x 1080 screen for the offscreen platform, and a 3840 x 2160 one
    // beside it. The offscreen platform keeps its screens by name and takes
    // the first name as the primary screen, where the show goes.
    TempFolder config;
    WriteBytes(config / "screen.json",
               R"({"screens":[{"name":"1-show","x":0,"y":0,"width":1920,"height":1080,)"
               R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1},)"
               R"({"name":"2-projector","x":1920,"y":0,"width":3840,"height":2160,)"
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
