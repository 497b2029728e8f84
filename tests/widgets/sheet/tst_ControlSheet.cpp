// The settings sheet: its tabs, when pages are made, what closing saves, and
// that only one sheet opens at a time.
#include "SheetFixture.h"
#include "base/Gbk.h"
#include "platform/FontSetup.h"
#include "sheet/CZanforControlSheet.h"
#include "sheet/SheetLauncher.h"
#include "sheet/SheetPage.h"
#include "widgets/CValueSpinCtrl.h"

#include <QLabel>
#include <QTabWidget>
#include <QtTest>

namespace {

// A style file with no looks at all: whatever section a closing page writes shows.
std::string bareStyleFile() {
    // Converted to GBK because styleValue compares GBK bytes; with only a SYSTEM section in the
    // file, any other section found after closing was written by a page.
    return Gbk::fromUtf8("[SYSTEM]\r\nMAINTITLE=年会\r\n");
}

// The ways an operator can close the sheet; closingAtOnceSavesOnlyTheFirstTab runs once for each
// of them through its data table.
enum class Ending { Ok, Cancel, CloseBox, Escape };

// Maps each ending to the call or input that makes it: accept for OK, reject for Cancel, close for
// the title-bar box, and a real Escape key press sent to the sheet.
void end(CZanforControlSheet& sheet, Ending ending) {
    switch (ending) {
    case Ending::Ok:
        sheet.accept();
        break;
    case Ending::Cancel:
        sheet.reject();
        break;
    case Ending::CloseBox:
        sheet.close();
        break;
    case Ending::Escape:
        QTest::keyClick(&sheet, Qt::Key_Escape);
        break;
    }
}

} // namespace

// Lets QTest::addColumn<Ending> and QFETCH store the enum in the data table.
Q_DECLARE_METATYPE(Ending)

class ControlSheetTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test, so every sheet below is built after the font substitutions are
    // installed.
    void initTestCase() { FontSetup::installSubstitutions(); }
    void tabsInOrderEachPageMadeWhenFirstShown();
    void closingAtOnceSavesOnlyTheFirstTab_data();
    void closingAtOnceSavesOnlyTheFirstTab();
    void cancelKeepsAndSavesTheLiveChanges();
    void oneSheetAtATime();
    void aboutShowsTheProgramsPicture();
};

void ControlSheetTest::tabsInOrderEachPageMadeWhenFirstShown() {
    SheetFixture f;
    // The unique_ptr owns the parentless sheet; it is declared after f, so it is destroyed before
    // the fixture it records into.
    std::unique_ptr<CZanforControlSheet> sheet(SheetLauncher::buildSheet(f.context, nullptr));
    QCOMPARE(sheet->windowTitle(), QStringLiteral("系统设置"));
    QStringList captions;
    for (int i = 0; i < sheet->tabs().count(); ++i) {
        captions << sheet->tabs().tabText(i);
    }
    QCOMPARE(captions, (QStringList{"主题区域设置", "提示区设置", "抽奖区设置", "抽奖设置",
                                    "中奖设置", "关于", "语音"}));
    // Pages are built lazily: until the sheet is shown, page(i) is null for every tab.
    for (int i = 0; i < sheet->pageCount(); ++i) {
        QVERIFY2(!sheet->page(i), "no page before the sheet shows");
    }
    sheet->show();
    QVERIFY(QTest::qWaitForWindowExposed(sheet.get()));
    QCOMPARE(sheet->tabs().currentIndex(), 0);
    QVERIFY(sheet->page(0));
    for (int i = 1; i < sheet->pageCount(); ++i) {
        QVERIFY(!sheet->page(i));
    }
    // Jumping straight to tab 2 builds only that page; tab 1 stays unbuilt, so pages are made per
    // tab shown, not up to the chosen index.
    sheet->tabs().setCurrentIndex(2);
    QVERIFY(sheet->page(2));
    QVERIFY(!sheet->page(1));
    // Showing the starting values tells the show nothing.
    QCOMPARE(f.repaints, 0);
    sheet->reject();
}

// One row per Ending, so the same saving checks run for each way of closing.
void ControlSheetTest::closingAtOnceSavesOnlyTheFirstTab_data() {
    QTest::addColumn<Ending>("ending");
    QTest::addRow("OK") << Ending::Ok;
    QTest::addRow("Cancel") << Ending::Cancel;
    QTest::addRow("close box") << Ending::CloseBox;
    QTest::addRow("Escape") << Ending::Escape;
}

void ControlSheetTest::closingAtOnceSavesOnlyTheFirstTab() {
    QFETCH(Ending, ending);
    SheetFixture f(bareStyleFile());
    // Snapshot of the prize file, compared after closing to show the sheet never writes it.
    const std::string prizes = f.readFile("lottery.ini");
    std::unique_ptr<CZanforControlSheet> sheet(SheetLauncher::buildSheet(f.context, nullptr));
    sheet->show();
    QVERIFY(QTest::qWaitForWindowExposed(sheet.get()));
    end(*sheet, ending);
    QVERIFY(!sheet->isVisible());

    // The main-title page saved its reader defaults and the title; the pages
    // never shown wrote nothing; the prize file is untouched.
    QCOMPARE(f.styleValue("MAINTITLESTYLE", "LEFT"), std::string("160"));
    QCOMPARE(f.styleValue("MAINTITLESTYLE", "FONTNAME"), Gbk::fromUtf8("楷体"));
    QCOMPARE(f.styleValue("SYSTEM", "MAINTITLE"), Gbk::fromUtf8("年会"));
    // No LEFT key appears for sections whose pages were never shown.
    QCOMPARE(f.styleValue("TITLESTYLE", "LEFT"), std::string());
    QCOMPARE(f.styleValue("LISTSTYLE", "LEFT"), std::string());
    QCOMPARE(f.readFile("lottery.ini"), prizes);
    // Closing twice (close box after OK) saves nothing more.
    WriteBytes(f.file("zanvor.ini"), bareStyleFile());
    sheet->close();
    QCOMPARE(f.styleValue("MAINTITLESTYLE", "LEFT"), std::string());
}

void ControlSheetTest::cancelKeepsAndSavesTheLiveChanges() {
    SheetFixture f;
    std::unique_ptr<CZanforControlSheet> sheet(SheetLauncher::buildSheet(f.context, nullptr));
    sheet->show();
    QVERIFY(QTest::qWaitForWindowExposed(sheet.get()));
    // Tab 2 is the list area; building it gives page(2) the spin control looked up below.
    sheet->tabs().setCurrentIndex(2); // the list area, stepping by 10
    auto* left = sheet->page(2)->findChild<CValueSpinCtrl*>(QStringLiteral("leftSpin"));
    QVERIFY(left);
    QCOMPARE(f.app->looks().list.left, 250);
    // One step up on a control stepping by 10: 250 becomes 260 in the application's looks at once,
    // and the show is asked for one repaint.
    left->Step(1);
    QCOMPARE(f.app->looks().list.left, 260);
    QCOMPARE(f.repaints, 1);
    // Cancel keeps the live value and also writes it: 260 ends up under LISTSTYLE in the style
    // file.
    sheet->reject();
    QCOMPARE(f.app->looks().list.left, 260);
    QCOMPARE(f.styleValue("LISTSTYLE", "LEFT"), std::string("260"));
    // The page shown but untouched saved its values unchanged.
    QCOMPARE(f.styleValue("MAINTITLESTYLE", "LEFT"), std::string("140"));
}

void ControlSheetTest::oneSheetAtATime() {
    SheetFixture f;
    QWidget owner;
    SheetLauncher launcher(f.context, &owner);
    int opened = 0;
    int sheetsSeen = 0;
    // open() does not return until the sheet closes, so the checks are queued with a zero timer
    // and run inside the sheet's loop while it is open.
    connect(&launcher, &SheetLauncher::opened, this, [&](CZanforControlSheet* sheet) {
        ++opened;
        // The sheet is the timer's context, so the call is dropped if the sheet is destroyed
        // first.
        QTimer::singleShot(0, sheet, [&, sheet] {
            QVERIFY(launcher.isOpen());
            launcher.open(); // a second request while open: nothing
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // Counts visible top-level sheets; a second sheet opened by the repeated open()
                // would make this 2.
                sheetsSeen += qobject_cast<CZanforControlSheet*>(w) && w->isVisible();
            }
            // Accepting closes the sheet, which lets the first open() return.
            sheet->accept();
        });
    });
    launcher.open();
    QCOMPARE(opened, 1);
    QCOMPARE(sheetsSeen, 1);
    // Once closed, the launcher forgets its sheet: isOpen is false and sheet() is null.
    QVERIFY(!launcher.isOpen());
    QVERIFY(!launcher.sheet());
    // Closed, it opens again.
    launcher.open();
    QCOMPARE(opened, 2);
}

void ControlSheetTest::aboutShowsTheProgramsPicture() {
    SheetFixture f;
    std::unique_ptr<CZanforControlSheet> sheet(SheetLauncher::buildSheet(f.context, nullptr));
    sheet->show();
    // Index 5 is the 关于 tab in the caption order checked above.
    sheet->tabs().setCurrentIndex(5);
    auto* picture = sheet->page(5)->findChild<QLabel*>(QStringLiteral("aboutPicture"));
    QVERIFY(picture);
    QCOMPARE(picture->pixmap().size(), QSize(531, 449));
    // The contents rect is only checked after exposure, once the page's layout has given the label
    // its final size.
    QVERIFY(QTest::qWaitForWindowExposed(sheet.get()));
    // The whole picture fits on the page.
    QVERIFY(picture->contentsRect().width() >= 531);
    QVERIFY(picture->contentsRect().height() >= 449);
    sheet->reject();
}

QTEST_MAIN(ControlSheetTest)
#include "tst_ControlSheet.moc"
