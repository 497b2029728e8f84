// The sheet over the real main window, wired as the program wires them: a
// change on a page is on the show at once, and the hot keys work behind the
// sheet (pressed as the operator would: in the window on Linux's offscreen
// platform, through the input queue on Windows).
#include "HotKeyPress.h"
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
#include "sheet/CZanforControlSheet.h"
#include "sheet/SheetLauncher.h"
#include "sheet/SheetPage.h"
#include "show/CLotteryDlg.h"
#include "show/HotKeyTable.h"
#include "widgets/CValueSpinCtrl.h"

#include <QTabWidget>
#include <QtTest>

namespace {

struct ShowWithSheet {
    TempFolder folder;
    std::unique_ptr<CLotteryApp> app;
    RandomGenerator random;
    SystemClock clock;
    SoundPlayer sound;
    std::unique_ptr<CLotteryDlg> dlg;
    std::unique_ptr<SheetLauncher> launcher;
    int paints = 0;

    ShowWithSheet() {
        WriteBytes(folder / "zanvor.ini", Templates::StyleTemplate());
        WriteBytes(folder / "lottery.ini", Templates::PrizeTemplate());
        // Both sounds, or start-up would stop to say they are missing.
        WriteToneWav(folder / "drum.wav", 220, 0.2);
        WriteToneWav(folder / "gong.wav", 440, 0.2);
        std::string list;
        for (int i = 0; i < 100; ++i) {
            list += "E" + std::to_string(100 + i) + Gbk::fromUtf8(" 员工") + "\r\n";
        }
        WriteBytes(folder / "抽奖名单.txt", list);
        app = std::make_unique<CLotteryApp>(folder.path());
        dlg = std::make_unique<CLotteryDlg>(*app, random, clock, sound);
        dlg->cycle().setMinimumRollMs(0); // rolls are stopped as soon as started
        // The same wiring as the program's.
        SheetContext context(*app, dlg->cycle());
        CLotteryDlg* show = dlg.get();
        context.repaintShow = [show] { show->update(); };
        context.showBackground = [show](const QImage& p) { show->setBackgroundPicture(p); };
        context.showInView = [show] { return show->showInView(); };
        launcher = std::make_unique<SheetLauncher>(context, dlg.get());
        QObject::connect(dlg.get(), &CLotteryDlg::showDataDidChange, launcher.get(),
                         &SheetLauncher::showDataChanged);
        QObject::connect(dlg.get(), &CLotteryDlg::settingsRequested, launcher.get(),
                         &SheetLauncher::open, Qt::QueuedConnection);
    }
};

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(int& count) : m_count(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        m_count += event->type() == QEvent::Paint;
        return false;
    }

private:
    int& m_count;
};

int changedPixels(const QImage& a, const QImage& b, const QRect& area) {
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            changed += a.pixel(x, y) != b.pixel(x, y);
        }
    }
    return changed;
}

} // namespace

class SheetOverShowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FontSetup::installSubstitutions(); }
    void aStepMovesTheTitleOnTheShowAtOnce();
    void hotKeysBehindTheSheet();
    void theSheetOpensBesideTheShow();
};

void SheetOverShowTest::aStepMovesTheTitleOnTheShowAtOnce() {
    ShowWithSheet s;
    QVERIFY(s.dlg->OnInitDialog());
    QVERIFY(QTest::qWaitForWindowExposed(s.dlg.get()));
    PaintCounter counter(s.paints);
    s.dlg->installEventFilter(&counter);
    const QImage before = s.dlg->grab().toImage();

    connect(s.launcher.get(), &SheetLauncher::opened, this, [&](CZanforControlSheet* sheet) {
        QTimer::singleShot(0, sheet, [&, sheet] {
            auto* top = sheet->page(0)->findChild<CValueSpinCtrl*>(QStringLiteral("topSpin"));
            QVERIFY(top);
            const int paintsBefore = s.paints;
            for (int i = 0; i < 40; ++i) {
                top->Step(1);
            }
            QCOMPARE(s.app->looks().mainTitle.top, 55);
            QTRY_VERIFY(s.paints > paintsBefore); // repainted behind the open sheet
            sheet->accept();
        });
    });
    s.launcher->open();
    const QImage after = s.dlg->grab().toImage();
    // The title left its old band and stands 40 pixels lower.
    QVERIFY(changedPixels(before, after, QRect(140, 15, 750, 40)) > 200);
    QVERIFY(changedPixels(before, after, QRect(140, 85, 750, 30)) > 200);
}

void SheetOverShowTest::hotKeysBehindTheSheet() {
    ShowWithSheet s;
    QVERIFY(s.dlg->OnInitDialog());
    QVERIFY(QTest::qWaitForWindowExposed(s.dlg.get()));
    int opened = 0;
    bool checked = false;
    connect(s.launcher.get(), &SheetLauncher::opened, this, [&](CZanforControlSheet* sheet) {
        if (++opened > 1) {
            QTimer::singleShot(0, sheet, &QDialog::accept);
            return;
        }
        QTimer::singleShot(0, sheet, [&, sheet] {
            PressHotKey(s.dlg->hotKeys(), *sheet, Qt::Key_F11); // a second Alt+F11
            QCoreApplication::processEvents();
            QCOMPARE(opened, 1);
            PressHotKey(s.dlg->hotKeys(), *sheet, Qt::Key_F2);
            QVERIFY(s.dlg->cycle().rolling());
            QTRY_VERIFY(!s.dlg->cycle().shownNames().empty());
            PressHotKey(s.dlg->hotKeys(), *sheet, Qt::Key_F2);
            QVERIFY(!s.dlg->cycle().rolling());
            QCOMPARE(s.dlg->cycle().pool().size(), std::size_t{95});
            QVERIFY(sheet->isVisible());
            checked = true;
            sheet->reject();
        });
    });
    PressHotKey(s.dlg->hotKeys(), *s.dlg, Qt::Key_F11);
    QTRY_COMPARE(opened, 1);
    QTRY_VERIFY(checked);
    QVERIFY(!s.launcher->isOpen());
    // Closed, Alt+F11 opens it again.
    PressHotKey(s.dlg->hotKeys(), *s.dlg, Qt::Key_F11);
    QTRY_COMPARE(opened, 2);
}

// The room keeps seeing the winners, the list, the title and the prompt
// while the sheet is open (a 1280 x 1024 screen, the show in its middle).
void SheetOverShowTest::theSheetOpensBesideTheShow() {
    ShowWithSheet s;
    QVERIFY(s.dlg->OnInitDialog());
    QVERIFY(QTest::qWaitForWindowExposed(s.dlg.get()));
    s.dlg->OnHotKey(HotKeyTable::kDraw);
    s.dlg->OnHotKey(HotKeyTable::kDraw); // five winners on screen
    QTRY_VERIFY(!s.dlg->winnersUnseen());
    QRect sheetArea;
    connect(s.launcher.get(), &SheetLauncher::opened, this, [&](CZanforControlSheet* sheet) {
        QTimer::singleShot(0, sheet, [&, sheet] {
            sheetArea = sheet->geometry();
            sheet->reject();
        });
    });
    s.launcher->open();
    const SheetPlacement::Show show = s.dlg->showInView();
    QVERIFY(!sheetArea.isEmpty());
    QVERIFY(!show.names.isEmpty());
    QVERIFY(show.screen.contains(sheetArea));
    QVERIFY(!sheetArea.intersects(show.names));
    QVERIFY(!sheetArea.intersects(show.list));
    QVERIFY(!sheetArea.intersects(show.texts));
}

QTEST_MAIN(SheetOverShowTest)
#include "tst_SheetOverShow.moc"
