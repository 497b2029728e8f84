// Frame costs of the imaging pieces the show draws while it runs.
#include "base/Gbk.h"
#include "imaging/CPicture.h"
#include "platform/FontSetup.h"
#include "widgets/CPngPreview.h"
#include "widgets/CTextScroller.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

std::vector<std::string> winners(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(Gbk::fromUtf8("(一等奖)第" + std::to_string(i + 1) + "名 张三丰"));
    }
    return lines;
}

// One frame of the winners scroller at its show size, once every line has
// been rasterised (the steady state of the final scene).
void BM_ScrollerFrame(benchmark::State& state) {
    CTextScroller scroller(QRect(223, 237, 456, 303));
    scroller.Stop();
    scroller.SetLines(winners(int(state.range(0))));
    const int cycle = (303 + int(state.range(0)) * 40) / 2 + 2;
    for (int i = 0; i < cycle; ++i) {
        scroller.RenderFrame();
    }
    for (auto _ : state) {
        scroller.RenderFrame();
        benchmark::DoNotOptimize(scroller.frame().constBits());
    }
}
BENCHMARK(BM_ScrollerFrame)->Arg(6)->Arg(200)->Unit(benchmark::kMicrosecond);

// A frame's first meeting with a line: rasterising it once.
void BM_ScrollerFrameRasterisingNewLines(benchmark::State& state) {
    CTextScroller scroller(QRect(223, 237, 456, 303));
    scroller.Stop();
    const std::vector<std::string> lines = winners(8);
    for (auto _ : state) {
        scroller.SetLines(lines); // drops the rendered lines
        scroller.RenderFrame();
    }
}
BENCHMARK(BM_ScrollerFrameRasterisingNewLines)->Unit(benchmark::kMicrosecond);

QImage photo(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, Qt::darkRed);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    return image;
}

// The background stretched to a 1920 × 1080 frame every time, against a copy
// scaled once per window size and then only copied.
void BM_BackgroundStretchedPerFrame(benchmark::State& state) {
    CPicture picture;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo(QSize(1600, 1200)).save(&buffer, "JPG");
    if (!picture.LoadFromBuffer(bytes.constData(), std::size_t(bytes.size()))) {
        state.SkipWithError("the photo does not decode");
        return;
    }
    QImage frame(1920, 1080, QImage::Format_RGB32);
    const QImage cached = picture.scaled(frame.size());
    const bool stretch = state.range(0) != 0;
    for (auto _ : state) {
        QPainter painter(&frame);
        if (stretch) {
            picture.Render(painter, frame.rect());
        } else {
            painter.drawImage(0, 0, cached);
        }
    }
    state.SetLabel(stretch ? "Render per frame" : "cached copy");
}
BENCHMARK(BM_BackgroundStretchedPerFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A prize picture of 1024 × 768 decoded and stretched into a 300 × 200 control.
void BM_PrizePictureShow(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath("prize.png");
    photo(QSize(1024, 768)).save(path, "PNG");
    CPngPreview preview;
    preview.resize(300, 200);
    for (auto _ : state) {
        benchmark::DoNotOptimize(preview.ShowPng(path.toStdString()));
    }
}
BENCHMARK(BM_PrizePictureShow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    FontSetup::installSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
