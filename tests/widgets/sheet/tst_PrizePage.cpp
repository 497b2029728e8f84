// The prize tab: the grid and its in-place editor, the prize count, Apply.
#include "SheetFixture.h"
#include "base/Gbk.h"
#include "platform/FontSetup.h"
#include "sheet/CCellEditor.h"
#include "sheet/CPpLottySetting.h"
#include "sheet/CPrizeListCtrl.h"
#include "widgets/CValueSpinCtrl.h"

#include <QLineEdit>
#include <QtTest>

namespace {

QStringList row(const CPrizeListCtrl& grid, int r) {
    QStringList cells;
    for (int c = 0; c < grid.columnCount(); ++c) {
        cells << grid.cellText(r, c);
    }
    return cells;
}

// A page on screen, so the editors can take the focus.
struct PrizePage {
    SheetFixture f;
    CPpLottySetting page{f.context};
    CValueSpinCtrl& count = *page.findChild<CValueSpinCtrl*>(QStringLiteral("prizeCountSpin"));
    CPrizeListCtrl& grid = page.grid();

    PrizePage() {
        page.resize(700, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    // The editor that has the focus, after the event loop moved it there.
    CCellEditor* editor() {
        QCoreApplication::processEvents();
        return qobject_cast<CCellEditor*>(QApplication::focusWidget());
    }
};

} // namespace

class PrizePageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FontSetup::installSubstitutions(); }
    void showsTheTable();
    void countGrowsShrinksAndRestoresRows();
    void countWithAnEmptyTableAddsNothing();
    void editorKeys();
    void escapeCancelsAndFocusLossCommits();
    void editorWidensAsTextGrows();
    void applyRebuildsAndSavesTheTable();
    void longNamesAreCutAndTold();
    void theGridFollowsTurnsDrawnBehindIt();
    void namesTheFileCannotHoldAreRefused();
    void arrowKeysKeepSteppingTheCount();
};

void PrizePageTest::showsTheTable() {
    PrizePage p;
    QCOMPARE(p.grid.rowCount(), 5);
    QCOMPARE(row(p.grid, 0), (QStringList{"1", "鼓励奖", "30", "5", "0"}));
    QCOMPARE(row(p.grid, 4), (QStringList{"5", "特等奖", "2", "1", "0"}));
    QCOMPARE(p.page.rowStrings().first(), QStringLiteral("1\t鼓励奖\t30\t5\t0"));
    QCOMPARE(p.page.findChild<QLineEdit*>(QStringLiteral("prizeCount"))->text(),
             QStringLiteral("5"));
    auto* perTurn = p.page.findChild<QLineEdit*>(QStringLiteral("perTurn"));
    QCOMPARE(perTurn->text(), QStringLiteral("6"));
    QVERIFY(!perTurn->isEnabled());
    QVERIFY(!p.page.findChild<CValueSpinCtrl*>(QStringLiteral("perTurnSpin"))->isEnabled());
}

void PrizePageTest::countGrowsShrinksAndRestoresRows() {
    PrizePage p;
    p.count.Step(2);
    QCOMPARE(p.grid.rowCount(), 7);
    QCOMPARE(row(p.grid, 5), (QStringList{"6", "奖项名称", "1", "1", "0"}));
    QCOMPARE(row(p.grid, 6), (QStringList{"7", "奖项名称", "1", "1", "0"}));
    p.count.Step(-2);
    QCOMPARE(p.grid.rowCount(), 5);

    p.grid.setCellText(0, 1, QStringLiteral("edited"));
    p.count.Step(-2);
    QCOMPARE(p.grid.rowCount(), 3);
    p.count.Step(2);
    QCOMPARE(p.grid.rowCount(), 5);
    QCOMPARE(row(p.grid, 3), (QStringList{"4", "一等奖", "10", "5", "0"}));
    QCOMPARE(p.grid.cellText(0, 1), QStringLiteral("鼓励奖")); // the edit is gone

    // The count stops at 15 and at 1.
    p.count.Step(20);
    QCOMPARE(p.grid.rowCount(), 15);
    p.count.Step(-30);
    QCOMPARE(p.grid.rowCount(), 1);
    p.count.Step(-1);
    QCOMPARE(p.grid.rowCount(), 1);
}

void PrizePageTest::countWithAnEmptyTableAddsNothing() {
    SheetFixture f;
    f.app->prizeTable().records().clear();
    CPpLottySetting page(f.context);
    page.findChild<CValueSpinCtrl*>(QStringLiteral("prizeCountSpin"))->Step(3);
    QCOMPARE(page.grid().rowCount(), 0);
}

void PrizePageTest::editorKeys() {
    PrizePage p;
    // Column 0 is never edited.
    QVERIFY(!p.grid.EditCell(0, 5));
    emit p.grid.cellClicked(1, 0);
    QVERIFY(!p.editor());

    emit p.grid.cellClicked(1, 2);
    CCellEditor* e = p.editor();
    QVERIFY(e);
    QCOMPARE(e->text(), QStringLiteral("20"));
    QCOMPARE(e->selectedText(), QStringLiteral("20")); // typing replaces the cell
    QTest::keyClicks(e, "25");
    QTest::keyClick(e, Qt::Key_Return); // commits and moves down
    QCOMPARE(p.grid.cellText(1, 2), QStringLiteral("25"));
    e = p.editor();
    QCOMPARE(std::pair(e->row(), e->column()), std::pair(2, 2));

    QTest::keyClick(e, Qt::Key_Up);
    e = p.editor();
    QCOMPARE(e->row(), 1);
    QTest::keyClick(e, Qt::Key_Down);
    e = p.editor();
    QCOMPARE(e->row(), 2);
    QTest::keyClick(e, Qt::Key_Tab);
    e = p.editor();
    QCOMPARE(e->row(), 3);
    QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier);
    e = p.editor();
    QCOMPARE(e->row(), 4);
    // On the last row Down does nothing and Enter commits, staying there.
    QTest::keyClick(e, Qt::Key_Down);
    QCOMPARE(p.editor(), e);
    QTest::keyClicks(e, "9");
    QTest::keyClick(e, Qt::Key_Return);
    QCOMPARE(p.grid.cellText(4, 2), QStringLiteral("9"));
    QCOMPARE(p.editor(), e);
    QTest::keyClick(e, Qt::Key_Home, Qt::ControlModifier);
    e = p.editor();
    QCOMPARE(e->row(), 0);
    QTest::keyClick(e, Qt::Key_Up); // nothing above row 0
    QCOMPARE(p.editor(), e);
    // Page Down moves on the key's release, by a page, not past the last row.
    QTest::keyPress(e, Qt::Key_PageDown);
    QCOMPARE(p.editor(), e);
    QTest::keyRelease(e, Qt::Key_PageDown);
    e = p.editor();
    QCOMPARE(e->row(), std::min(4, p.grid.rowsPerPage()));
    QTest::keyRelease(e, Qt::Key_PageUp);
    QCOMPARE(p.editor()->row(), 0);
    // Down onto an empty cell does nothing.
    p.grid.setCellText(1, 2, QString());
    e = p.editor();
    QTest::keyClick(e, Qt::Key_Down);
    QCOMPARE(p.editor()->row(), 0);
}

void PrizePageTest::escapeCancelsAndFocusLossCommits() {
    PrizePage p;
    CCellEditor* e = p.grid.EditCell(0, 1);
    QVERIFY(e);
    QTest::keyClicks(e, "abc");
    QTest::keyClick(e, Qt::Key_Escape);
    QTRY_VERIFY(!p.editor());
    QCOMPARE(p.grid.cellText(0, 1), QStringLiteral("鼓励奖"));
    QVERIFY(p.page.isVisible()); // Escape did not reach the sheet

    e = p.grid.EditCell(0, 1);
    QTest::keyClicks(e, "xyz");
    p.count.setFocus(); // the operator clicks elsewhere
    QTRY_COMPARE(p.grid.cellText(0, 1), QStringLiteral("xyz"));
    QTRY_VERIFY(!p.grid.editor());
}

void PrizePageTest::editorWidensAsTextGrows() {
    PrizePage p;
    CCellEditor* e = p.grid.EditCell(0, 2);
    const int narrow = e->width();
    QTest::keyClicks(e, QStringLiteral("12345678901234567890123456789012345678901234567890"));
    QVERIFY(e->width() > narrow);
    QVERIFY(e->geometry().right() <= p.grid.viewport()->rect().right() + 1);
}

void PrizePageTest::applyRebuildsAndSavesTheTable() {
    PrizePage p;
    p.count.Step(-2);
    p.grid.setCellText(0, 2, QStringLiteral("abc")); // no digits: 0
    p.grid.setCellText(1, 3, QStringLiteral("7人"));
    QVERIFY(p.page.Apply());
    const std::vector<PrizeRecord>& records = p.f.app->prizeTable().records();
    QCOMPARE(records.size(), std::size_t{3});
    QCOMPARE(records[0].totalCount, 0);
    QCOMPARE(records[1].perCount, 7);
    QCOMPARE(records[2].name, Gbk::fromUtf8("二等奖"));
    // Each prize keeps its picture.
    QCOMPARE(records[0].image, Gbk::fromUtf8("蓝牙耳机.png"));
    QCOMPARE(records[2].image, std::string("ipad.png"));
    const std::string file = p.f.readFile("lottery.ini");
    QVERIFY(file.find("COUNT=3\r\n") != std::string::npos);
    QVERIFY(file.find("[NO4]") == std::string::npos);
    QVERIFY(file.find("IMAGE=ipad.png\r\n") != std::string::npos);
    QCOMPARE(p.f.app->prizeTable().totalRemaining(), 0 + 20 + 15);
    QCOMPARE(p.page.rowStrings().size(), 3);
    // A new row beyond the table has no picture.
    p.count.Step(1);
    QVERIFY(p.page.Apply());
    QCOMPARE(p.f.app->prizeTable().records()[3].image, std::string());
    // Closing the sheet saves nothing of this page.
    WriteBytes(p.f.file("lottery.ini"), "x");
    p.page.sheetClosing();
    QCOMPARE(p.f.readFile("lottery.ini"), std::string("x"));
}

void PrizePageTest::longNamesAreCutAndTold() {
    PrizePage p;
    const QString longName = QString(30, QChar(0x5956)); // 奖 x 30 = 60 bytes in GBK
    p.grid.setCellText(0, 1, longName);
    QVERIFY(p.page.Apply());
    QCOMPARE(p.f.app->prizeTable().records()[0].name.size(), std::size_t{50});
    QCOMPARE(p.grid.cellText(0, 1), QString(25, QChar(0x5956)));
    QCOMPARE(p.f.messages.size(), std::size_t{1});
}

// Turns drawn behind the sheet show on the page at once. Edits begun before
// a turn are not applied over it: Apply is refused, says why, and the page
// shows the live table again, so no place is given twice.
void PrizePageTest::theGridFollowsTurnsDrawnBehindIt() {
    PrizePage p;
    std::string list;
    for (int i = 0; i < 100; ++i) {
        list += "E" + std::to_string(100 + i) + "\r\n";
    }
    WriteBytes(p.f.file("抽奖名单.txt"), list);
    QVERIFY(p.f.startDraw());
    p.f.drawHost.onShowDataChanged = [&p] { p.page.showDataChanged(); };
    const auto drawTurn = [&p] {
        p.f.draw->OnDraw(false);
        p.f.draw->OnDraw(false);
    };

    drawTurn();
    QCOMPARE(row(p.grid, 0), (QStringList{"1", "鼓励奖", "25", "5", "5"}));

    p.grid.setCellText(1, 1, QStringLiteral("三等奖（音箱）"));
    QVERIFY(p.page.edited());
    drawTurn();
    QCOMPARE(row(p.grid, 0), (QStringList{"1", "鼓励奖", "25", "5", "5"})); // the edit stays
    QVERIFY(!p.page.Apply());
    QVERIFY2(QString::fromStdString(p.f.messages.back()).contains(QStringLiteral("已经改变")),
             p.f.messages.back().c_str());
    const std::string file = p.f.readFile("lottery.ini");
    QVERIFY(file.find("TOTALCOUNT=20\r\n") != std::string::npos);
    QVERIFY(file.find("CURINDEX=10\r\n") != std::string::npos);
    QCOMPARE(row(p.grid, 0), (QStringList{"1", "鼓励奖", "20", "5", "10"}));
    QCOMPARE(p.grid.cellText(1, 1), QStringLiteral("三等奖"));

    // Edited again on the live table, it is applied and the progress stays.
    p.grid.setCellText(1, 1, QStringLiteral("三等奖（音箱）"));
    QVERIFY(p.page.Apply());
    QCOMPARE(p.f.app->prizeTable().records()[0].totalCount, 20);
    QCOMPARE(p.f.app->prizeTable().records()[0].drawnCount, 10);
    QCOMPARE(p.f.app->prizeTable().records()[1].name, Gbk::fromUtf8("三等奖（音箱）"));
}

// An emoji would reach lottery.ini as "?": Apply says so and saves nothing.
void PrizePageTest::namesTheFileCannotHoldAreRefused() {
    PrizePage p;
    const std::string before = p.f.readFile("lottery.ini");
    p.grid.setCellText(0, 1, QStringLiteral("鼓励奖🎁"));
    QVERIFY(!p.page.Apply());
    QCOMPARE(p.f.readFile("lottery.ini"), before);
    QVERIFY2(QString::fromStdString(p.f.messages.back()).contains(QStringLiteral("鼓励奖〔U+1F381〕")),
             p.f.messages.back().c_str());
}

// The count's arrow keys step it again and again, an open cell edit or not.
void PrizePageTest::arrowKeysKeepSteppingTheCount() {
    PrizePage p;
    QLineEdit* count = p.page.findChild<QLineEdit*>(QStringLiteral("prizeCount"));
    QVERIFY(p.grid.EditCell(1, 1));
    QVERIFY(p.editor());
    count->setFocus();
    QCoreApplication::processEvents();
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    }
    QCOMPARE(count->text(), QStringLiteral("8"));
    QCOMPARE(p.grid.rowCount(), 8);
}

QTEST_MAIN(PrizePageTest)
#include "tst_PrizePage.moc"
