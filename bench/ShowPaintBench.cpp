// Cost of painting the show into its off-screen surface.
#include "ResourcePaths.h"
#include "TempFolder.h"
#include "base/Gbk.h"
#include "platform/FontSetup.h"
#include "settings/StyleFile.h"
#include "settings/Templates.h"
#include "show/ListLayout.h"
#include "show/ShowPainter.h"
#include "show/ShowScale.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRegion>
#include <benchmark/benchmark.h>

namespace {

// Fills an RGB32 image of the given size with a diagonal gradient from dark red at the top left to
// orange at the bottom right, so the background has pixels that differ along both rows and
// columns.
QImage gradientImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(150, 0, 0));
    g.setColorAt(1, QColor(230, 160, 30));
    p.fillRect(image.rect(), g);
    return image;
}

// The scene of a rolling show with the template's looks and six names.
ShowScene templateScene() {
    // The style template is written to a temporary folder and read back through StyleFile::Load,
    // so the looks go through the same parsing as a show folder's; the result is dereferenced
    // without a check, so the template must load.
    TempFolder folder;
    WriteBytes(folder / "zanvor.ini", Templates::StyleTemplate());
    const ShowLooks looks = *StyleFile::Load(folder / "zanvor.ini");
    ShowScene scene;
    scene.mainTitleStyle = looks.mainTitle;
    scene.promptStyle = looks.prompt;
    scene.listStyle = looks.list;
    scene.mainTitle = looks.mainTitleText;
    scene.prompt = Gbk::fromUtf8("抽取鼓励奖");
    for (const char* n : {"A001 张伟", "A002 王芳", "A003 李娜", "A004 刘洋", "A005 陈静", "A006 杨帆"}) {
        scene.shownNames.push_back(Gbk::fromUtf8(n));
    }
    return scene;
}

void paintFullFrame(benchmark::State& state, QSize size, bool picture) {
    ShowPainter painter;
    // The built-in background is 1024 x 768. When picture is true, a 1600 x 900 picture is set as
    // well, a size that matches neither that background nor the 1920 x 1080 surface.
    painter.setBuiltInBackground(gradientImage({1024, 768}));
    if (picture) {
        painter.setBackgroundPicture(gradientImage({1600, 900}));
    }
    const ShowScene scene = templateScene();
    QImage surface(size, QImage::Format_RGB32);
    const QRect client = surface.rect();
    // Each iteration opens a new QPainter on the same surface and repaints the whole client rect,
    // so painter setup is part of the measured time.
    for (auto _ : state) {
        QPainter p(&surface);
        painter.paint(p, client, QRegion(client), scene);
    }
}

void BM_FullPaint1024(benchmark::State& state) { paintFullFrame(state, {1024, 768}, false); }
void BM_FullPaint1080p(benchmark::State& state) { paintFullFrame(state, {1920, 1080}, true); }

// A roll tick repaints the list rows only, with the names moved up by one.
void BM_ListRowsRepaint1080p(benchmark::State& state) {
    ShowPainter painter;
    painter.setBuiltInBackground(gradientImage({1024, 768}));
    painter.setBackgroundPicture(gradientImage({1600, 900}));
    ShowScene scene = templateScene();
    std::vector<std::string> names;
    // Builds 120 names: i = 0 gives "A100 张伟明" and i = 119 gives "A219 张伟明", with the text parts
    // converted by Gbk::fromUtf8.
    for (int i = 0; i < 120; ++i) {
        names.push_back(Gbk::fromUtf8("A") + std::to_string(100 + i) + Gbk::fromUtf8(" 张伟明"));
    }
    QImage surface(1920, 1080, QImage::Format_RGB32);
    // Only the rectangle of the six list rows from ListLayout is repainted, while the client rect
    // stays the full surface.
    const QRegion rows(ListLayout::sceneRowsRect(scene.listStyle, 6));
    std::size_t cursor = 0;
    for (auto _ : state) {
        scene.shownNames.clear();
        // The six shown names slide over the 120 and wrap through the modulo: at cursor 118 they
        // are names 118, 119, 0, 1, 2 and 3. Every tick therefore changes every row.
        for (std::size_t i = 0; i < 6; ++i) {
            scene.shownNames.push_back(names[(cursor + i) % names.size()]);
        }
        ++cursor;
        QPainter p(&surface);
        painter.paint(p, surface.rect(), rows, scene);
    }
}

// The show filling a screen of the benchmark's size (width, height): the built-in
// look with its wide form, the scene scaled (1024 x 768 is the old layout).
// Pixels per second are counted over the area painted, to compare sizes.
ShowPainter& filledPainter() {
    // The function-local static is built once, on the first call, from the ResourcePaths images
    // and is never deleted. Every size of BM_FullPaintFilled and BM_RollFrameFilled shares this
    // painter and any state it keeps between paints.
    static ShowPainter* painter = [] {
        auto* p = new ShowPainter;
        using namespace ResourcePaths;
        p->setBuiltInBackground(QImage(QString::fromUtf8(kBackground)));
        p->setWideBackground(QImage(QString::fromUtf8(kWideBackground)),
                             QRect(kWideBackgroundSceneLeft, kWideBackgroundSceneTop,
                                   kWideBackgroundSceneWidth, kWideBackgroundSceneHeight));
        return p;
    }();
    return *painter;
}

void BM_FullPaintFilled(benchmark::State& state) {
    const QSize size(int(state.range(0)), int(state.range(1)));
    ShowPainter& painter = filledPainter();
    ShowScene scene = templateScene();
    scene.scale = ShowScale::filling(size);
    QImage surface(size, QImage::Format_RGB32);
    const QRect client = surface.rect();
    {
        QPainter p(&surface); // the backdrop is made once per size, before the show runs
        painter.paint(p, client, QRegion(client), scene);
    }
    for (auto _ : state) {
        QPainter p(&surface);
        painter.paint(p, client, QRegion(client), scene);
    }
    // kIsIterationInvariantRate multiplies the value by the iteration count and divides by the
    // elapsed time, giving painted pixels per second; at 1920 x 1080 each iteration counts
    // 2,073,600 pixels.
    state.counters["px"] = benchmark::Counter(double(size.width()) * size.height(),
                                              benchmark::Counter::kIsIterationInvariantRate);
}

// A roll frame on a filled screen: the six list rows repainted with the names
// moved up by one, at the scaled size.
void BM_RollFrameFilled(benchmark::State& state) {
    const QSize size(int(state.range(0)), int(state.range(1)));
    ShowPainter& painter = filledPainter();
    ShowScene scene = templateScene();
    scene.scale = ShowScale::filling(size);
    std::vector<std::string> names;
    for (int i = 0; i < 120; ++i) {
        names.push_back(Gbk::fromUtf8("A") + std::to_string(100 + i) + Gbk::fromUtf8(" 张伟明"));
    }
    QImage surface(size, QImage::Format_RGB32);
    {
        QPainter p(&surface);
        painter.paint(p, surface.rect(), QRegion(surface.rect()), scene);
    }
    // The rows rect comes from ListLayout in scene coordinates and is mapped to window coordinates
    // by the scene's scale, so both the repainted region and the px counter follow the scaled
    // size.
    const QRect rows = scene.scale.toWindow(ListLayout::sceneRowsRect(scene.listStyle, 6));
    std::size_t cursor = 0;
    for (auto _ : state) {
        scene.shownNames.clear();
        for (std::size_t i = 0; i < 6; ++i) {
            scene.shownNames.push_back(names[(cursor + i) % names.size()]);
        }
        ++cursor;
        QPainter p(&surface);
        painter.paint(p, surface.rect(), QRegion(rows), scene);
    }
    // Here the rate counts only the area of the list rows, not the whole surface.
    state.counters["px"] = benchmark::Counter(double(rows.width()) * rows.height(),
                                              benchmark::Counter::kIsIterationInvariantRate);
}

void screenSizes(benchmark::internal::Benchmark* b) {
    // Each Args pair reaches the benchmark as state.range(0) for the width and state.range(1) for
    // the height.
    b->Args({1024, 768})->Args({1920, 1080})->Args({3840, 2160});
}

} // namespace

// With ReportAggregatesOnly, only the aggregates over the five repetitions (mean, median and
// standard deviation) are reported.
BENCHMARK(BM_FullPaintFilled)
    ->Apply(screenSizes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RollFrameFilled)
    ->Apply(screenSizes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FullPaint1024)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FullPaint1080p)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ListRowsRepaint1080p)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // The QGuiApplication must exist before any QPainter draws text, and the font substitutions
    // are installed before the first benchmark paints.
    QGuiApplication app(argc, argv);
    FontSetup::installSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
