// Where the settings sheet opens: off the names, then off the list, the
// title and the prompt, smaller before it covers any of them.
#include "widgets/SheetPlacement.h"

#include <QtTest>

namespace {

// The built-in layout (the template's title, prompt and list, five names
// shown) of a 1024 x 768 show window at this place on the screen.
SheetPlacement::Show builtInShow(const QRect& screen, const QPoint& window) {
    SheetPlacement::Show show;
    show.screen = screen;
    show.texts = QRect(140, 15, 750, 70).united(QRect(210, 140, 490, 50)).translated(window);
    show.list = QRect(250, 240, 410, 270).translated(window);
    show.names = QRect(250, 240, 250, 225).translated(window);
    return show;
}

const QSize kPreferred(640, 680);
const QSize kMinimum(420, 460);

} // namespace

Q_DECLARE_METATYPE(SheetPlacement::Show)

class SheetPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void keepsTheShowInView_data() {
        QTest::addColumn<SheetPlacement::Show>("show");
        QTest::addColumn<bool>("fullSize");     // the sheet keeps its preferred size
        QTest::addColumn<bool>("coversNothing"); // names, list, title and prompt all in view
        QTest::addRow("1920x1080, window centred")
            << builtInShow(QRect(0, 0, 1920, 1080), QPoint(448, 156)) << true << true;
        QTest::addRow("1280x1024, window centred")
            << builtInShow(QRect(0, 0, 1280, 1024), QPoint(128, 128)) << false << true;
        QTest::addRow("1024x768, the window is the screen")
            << builtInShow(QRect(0, 0, 1024, 768), QPoint(0, 0)) << false << false;
        QTest::addRow("second screen, the show on the first")
            << SheetPlacement::Show{QRect(1920, 0, 1366, 768), {}, {}, {}} << true << true;
    }

    void keepsTheShowInView() {
        QFETCH(SheetPlacement::Show, show);
        QFETCH(bool, fullSize);
        QFETCH(bool, coversNothing);
        const QRect sheet = SheetPlacement::place(show, kPreferred, kMinimum);
        QVERIFY(show.screen.contains(sheet));
        QVERIFY(sheet.width() >= kMinimum.width() && sheet.height() >= kMinimum.height());
        QCOMPARE(sheet.size() == kPreferred, fullSize);
        // The room always keeps seeing every name.
        QVERIFY2(!sheet.intersects(show.names), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(sheet.x())
                                                               .arg(sheet.y())
                                                               .arg(sheet.width())
                                                               .arg(sheet.height())));
        QCOMPARE(!sheet.intersects(show.list) && !sheet.intersects(show.texts), coversNothing);
        if (show.list.isNull()) {
            QCOMPARE(sheet.center(), show.screen.center()); // nothing to avoid: centred
        }
    }

    // A screen too small for the sheet off the names: it covers as few as it can.
    void coversTheLeastWhereNothingIsFree() {
        SheetPlacement::Show show = builtInShow(QRect(0, 0, 800, 600), QPoint(-112, -84));
        show.names = QRect(0, 100, 800, 400);
        const QRect sheet = SheetPlacement::place(show, kPreferred, kMinimum);
        QCOMPARE(sheet.size(), kMinimum);
        QVERIFY(show.screen.contains(sheet));
        // Against the top or the bottom edge: 360 of the names' 400 rows of pixels.
        QCOMPARE(sheet.intersected(show.names).height(), kMinimum.height() - 100);
    }
};

QTEST_MAIN(SheetPlacementTest)
#include "tst_SheetPlacement.moc"
