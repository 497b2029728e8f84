// The settings sheet over the show, on a 1920 x 1080 offscreen screen: opening
// it to its first painted tab (the system's whole font list in the font
// combo), the font list opening with hundreds of families, one spin step on a
// style page to the repainted main window behind the sheet, and the import of
// a 100,000-line UTF-8 participant list.
#include "TempFolder.h"
#include "ToneWav.h"
#include "base/Clock.h"
#include "base/FileIo.h"
#include "base/Gbk.h"
#include "base/RandomGenerator.h"
#include "draw/CLineFile.h"
#include "draw/DrawCycle.h"
#include "draw/ParticipantImport.h"
#include "platform/FontSetup.h"
#include "platform/SoundPlayer.h"
#include "settings/CLotteryApp.h"
#include "settings/Templates.h"
#include "sheet/CZanforControlSheet.h"
#include "sheet/SheetLauncher.h"
#include "sheet/SheetPage.h"
#include "show/CLotteryDlg.h"
#include "widgets/CFontNameCombo.h"
#include "widgets/CValueSpinCtrl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QTabWidget>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

SoundPlayer* g_sound = nullptr;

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
    picture.save(QString::fromStdString((folder.path() / "image" / "抽奖背景.jpg").string()),
                 "JPG");
}

void waitUntilExposed(QWidget& window) {
    QElapsedTimer deadline;
    deadline.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           deadline.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// The show on screen with the sheet's context wired as the program wires it.
struct ShowWithSheet {
    TempFolder folder;
    std::unique_ptr<CLotteryApp> app;
    RandomGenerator random;
    SystemClock clock;
    std::unique_ptr<CLotteryDlg> dlg;
    std::unique_ptr<SheetContext> context;

    ShowWithSheet() {
        makeShowFolder(folder);
        app = std::make_unique<CLotteryApp>(folder.path());
        dlg = std::make_unique<CLotteryDlg>(*app, random, clock, *g_sound);
        dlg->OnInitDialog();
        waitUntilExposed(*dlg);
        context = std::make_unique<SheetContext>(*app, dlg->cycle());
        CLotteryDlg* show = dlg.get();
        context->repaintShow = [show] { show->update(); };
    }
};

void BM_SheetOpensToFirstPaintedTab(benchmark::State& state) {
    ShowWithSheet s;
    state.counters["fonts"] = static_cast<double>(QFontDatabase::families().size());
    for (auto _ : state) {
        std::unique_ptr<CZanforControlSheet> sheet(
            SheetLauncher::buildSheet(*s.context, s.dlg.get()));
        sheet->show();
        waitUntilExposed(*sheet);
        sheet->repaint(); // the first tab painted, font combo included
        state.PauseTiming();
        sheet->reject();
        sheet.reset();
        state.ResumeTiming();
    }
}

// Hundreds of families: filling and opening the list draws only the rows in sight.
void BM_FontListOpens(benchmark::State& state) {
    const QStringList installed = QFontDatabase::families();
    QList<QPair<QString, bool>> families;
    for (int i = 0; i < state.range(0); ++i) {
        families.append(
            {installed[i % installed.size()] + QStringLiteral(" %1").arg(i), i % 3 != 0});
        if (i < installed.size()) {
            families.last().first = installed[i]; // the real ones, drawn in their faces
        }
    }
    for (auto _ : state) {
        CFontNameCombo combo;
        combo.SetPreviewMode(CFontNameCombo::PreviewMode::NameInOwnFont);
        combo.Fill(families);
        combo.show();
        combo.showPopup();
        waitUntilExposed(*combo.view()->window());
        combo.view()->viewport()->repaint();
        state.PauseTiming();
        combo.hidePopup();
        state.ResumeTiming();
    }
}

void BM_SpinStepToRepaintedShow1080p(benchmark::State& state) {
    ShowWithSheet s;
    std::unique_ptr<CZanforControlSheet> sheet(SheetLauncher::buildSheet(*s.context, s.dlg.get()));
    sheet->show();
    waitUntilExposed(*sheet);
    auto* top = sheet->page(0)->findChild<CValueSpinCtrl*>(QStringLiteral("topSpin"));
    int direction = 1;
    for (auto _ : state) {
        top->Step(direction);
        direction = -direction; // the title moves one pixel down and back up
        s.dlg->repaint();       // what update() asked for, done now
    }
    sheet->reject();
}

// A new font size renders the title anew (no cached text image helps).
void BM_FontSizeStepToRepaintedShow1080p(benchmark::State& state) {
    ShowWithSheet s;
    std::unique_ptr<CZanforControlSheet> sheet(SheetLauncher::buildSheet(*s.context, s.dlg.get()));
    sheet->show();
    waitUntilExposed(*sheet);
    auto* size = sheet->page(0)->findChild<CValueSpinCtrl*>(QStringLiteral("fontSizeSpin"));
    for (auto _ : state) {
        if (size->GetValue() >= 120) {
            state.PauseTiming();
            size->SetValue(40);
            s.dlg->repaint();
            state.ResumeTiming();
        }
        size->Step(1);
        s.dlg->repaint();
    }
    sheet->reject();
}

void BM_ImportUtf8List(benchmark::State& state) {
    std::string utf8 = "\xEF\xBB\xBF";
    for (int i = 0; i < state.range(0); ++i) {
        utf8 += std::to_string(100000 + i) + ",张伟明,销售部\r\n";
    }
    TempFolder folder;
    for (auto _ : state) {
        const ParticipantImport::Lines lines = ParticipantImport::FromText(utf8);
        const Result<> written =
            FileIo::ReplaceFile(folder / "list.txt", CLineFile::TextModeBytes(lines.lines));
        if (!written || lines.lines.size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("the import failed");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * utf8.size()));
}

} // namespace

BENCHMARK(BM_SheetOpensToFirstPaintedTab)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3);
BENCHMARK(BM_FontListOpens)->Arg(26)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SpinStepToRepaintedShow1080p)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FontSizeStepToRepaintedShow1080p)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportUtf8List)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    TempFolder config;
    WriteBytes(config / "screen.json",
               R"({"screens":[{"name":"show","x":0,"y":0,"width":1920,"height":1080,)"
               R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    qputenv("QT_QPA_PLATFORM",
            ("offscreen:configfile=" + (config / "screen.json").string()).c_str());
    QApplication app(argc, argv);
    FontSetup::installSubstitutions();
    SoundPlayer sound;
    g_sound = &sound;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
