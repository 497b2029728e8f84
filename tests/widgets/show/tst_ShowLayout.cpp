// Where the scene lands on screens of other sizes: the scale, the text areas,
// the list rows (fitted or not) and the prize picture, worked out by hand for
// the style template's looks.
#include "base/Gbk.h"
#include "settings/ValueSyntax.h"
#include "show/CLotteryDlg.h"
#include "show/ListLayout.h"
#include "show/ShowPainter.h"
#include "show/ShowScale.h"

#include <QtTest>

namespace {

// Builds a test area from a font size and a scene rectangle. The rectangle's left, top, width and
// height are copied into the style's four fields, and every area gets the same font name and
// colour.
TextAreaStyle style(int size, QRect rect) {
    TextAreaStyle s;
    s.fontName = Gbk::fromUtf8("黑体");
    s.fontSize = size;
    s.color = ValueSyntax::Rgb(255, 255, 100);
    s.left = rect.left();
    s.top = rect.top();
    s.width = rect.width();
    s.height = rect.height();
    return s;
}

// The style template's areas.
const TextAreaStyle kTitle = style(55, QRect(140, 15, 750, 70));
const TextAreaStyle kPrompt = style(60, QRect(210, 140, 490, 50));
// A single 45-pixel row. ListLayout stacks rows of this height from top 240, so on 1024x768 row 5
// starts at 240 + 5 × 45 = 465.
const TextAreaStyle kList = style(55, QRect(250, 240, 410, 45));

} // namespace

// QtTest runs each private slot as a test. A slot named X_data adds rows whose columns slot X
// reads back with QFETCH, so both must declare the same names and types in the same order.
class ShowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Every edge is the scene's edge times the factor plus the offset,
    // rounded: rows stay seamless, neighbours share their edges.
    void scaledAreas_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<QRect>("title");
        QTest::addColumn<QRect>("prompt");
        QTest::addColumn<QRect>("row0");
        QTest::addColumn<QRect>("row5");
        QTest::addColumn<int>("listFont");
        QTest::addColumn<QRect>("prizePicture");
        QTest::addRow("1024x768, as it always was")
            << QSize(1024, 768) << 1.0 << QPointF(0, 0) << QRect(140, 15, 750, 70)
            << QRect(210, 140, 490, 50) << QRect(250, 240, 410, 45) << QRect(250, 465, 410, 45)
            << 55 << QRect(362, 518, 300, 200);
        // The height limits the factor to 768 / 768 = 1, and the unused width is split evenly:
        // (1366 − 1024) / 2 = 171. The title's left edge becomes 140 + 171 = 311.
        QTest::addRow("1366x768, centred, unscaled")
            << QSize(1366, 768) << 1.0 << QPointF(171, 0) << QRect(311, 15, 750, 70)
            << QRect(381, 140, 490, 50) << QRect(421, 240, 410, 45) << QRect(421, 465, 410, 45)
            << 55 << QRect(533, 518, 300, 200);
        // The factor is 1080 / 768 = 1.40625, so the scene is 1440 wide and the offset is (1920 −
        // 1440) / 2 = 240. The title's left edge is 140 × 1.40625 + 240 ≈ 436.9, which rounds to
        // 437. Its right edge is 890 × 1.40625 + 240 ≈ 1491.6, which rounds to 1492, so the width
        // is 1055.
        QTest::addRow("1920x1080")
            << QSize(1920, 1080) << 1.40625 << QPointF(240, 0) << QRect(437, 21, 1055, 99)
            << QRect(535, 197, 689, 70) << QRect(592, 338, 576, 63) << QRect(592, 654, 576, 63)
            << 77 << QRect(749, 728, 422, 282);
        // Rounding edges rather than sizes makes the row heights differ. Row 0 spans 675 to
        // 801.6→802, giving 127. Row 5 spans 1307.8→1308 to 1434.4→1434, giving 126.
        QTest::addRow("3840x2160")
            << QSize(3840, 2160) << 2.8125 << QPointF(480, 0) << QRect(874, 42, 2109, 197)
            << QRect(1071, 394, 1378, 140) << QRect(1183, 675, 1153, 127)
            << QRect(1183, 1308, 1153, 126) << 155 << QRect(1498, 1457, 844, 562);
        // Here the width limits the factor: 1280 / 1024 = 1.25. The scene is then 960 high, so the
        // vertical offset is (1024 − 960) / 2 = 32. The list font is 55 × 1.25 = 68.75, which
        // rounds to 69.
        QTest::addRow("1280x1024, taller than 4:3")
            << QSize(1280, 1024) << 1.25 << QPointF(0, 32) << QRect(175, 51, 938, 87)
            << QRect(263, 207, 612, 63) << QRect(313, 332, 512, 56) << QRect(313, 613, 512, 57)
            << 69 << QRect(453, 680, 375, 250);
    }
    void scaledAreas() {
        QFETCH(QSize, screen);
        QFETCH(double, factor);
        QFETCH(QPointF, offset);
        QFETCH(QRect, title);
        QFETCH(QRect, prompt);
        QFETCH(QRect, row0);
        QFETCH(QRect, row5);
        QFETCH(int, listFont);
        QFETCH(QRect, prizePicture);

        const ShowScale scale = ShowScale::filling(screen);
        QCOMPARE(scale.factor(), factor);
        QCOMPARE(scale.offset(), offset);
        // 1366x768 also has factor 1, but its offset of 171 keeps it from being the identity.
        QCOMPARE(scale.isIdentity(), screen == QSize(1024, 768));
        QVERIFY(QRect(QPoint(0, 0), screen).contains(scale.sceneOnWindow()));
        QCOMPARE(scale.areaRect(kTitle), title);
        QCOMPARE(scale.areaRect(kPrompt), prompt);
        QCOMPARE(scale.toWindow(CLotteryDlg::kPrizePictureRect), prizePicture);
        QCOMPARE(scale.toWindow(kTitle).fontSize, scale.length(55));

        // Six rows need 240 + 6 × 45 = 510 scene pixels, which fit within 768, so the rows keep
        // their styled height instead of being fitted.
        const ListLayout rows(kList, 6, QRect(QPoint(0, 0), screen), scale);
        QVERIFY(!rows.fitted());
        QCOMPARE(rows.rowRect(0), row0);
        QCOMPARE(rows.rowRect(5), row5);
        QCOMPARE(rows.rowStyle().fontSize, listFont);
        QCOMPARE(rows.area(), row0.united(row5));
        // Neighbouring rows share an edge: each top is the row above's bottom plus one, with no
        // gap or overlap.
        for (int i = 0; i + 1 < 6; ++i) {
            QCOMPARE(rows.rowRect(i + 1).top(), rows.rowRect(i).bottom() + 1);
            QCOMPARE(rows.rowRect(i + 1).left(), row0.left());
            QCOMPARE(rows.rowRect(i + 1).width(), row0.width());
        }
    }

    // Ten winners above the prize picture: fitted in the scene (27-pixel rows
    // from 240, the font 55 × 27 / 45 = 33), then scaled; the last row ends
    // above the scaled picture on every screen.
    void fittedRowsAboveThePrizePicture_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addRow("1024x768") << QSize(1024, 768);
        QTest::addRow("1366x768") << QSize(1366, 768);
        QTest::addRow("1920x1080") << QSize(1920, 1080);
        QTest::addRow("3840x2160") << QSize(3840, 2160);
    }
    void fittedRowsAboveThePrizePicture() {
        QFETCH(QSize, screen);
        const ShowScale scale = ShowScale::filling(screen);
        const QRect picture = scale.toWindow(CLotteryDlg::kPrizePictureRect);
        QRect room(QPoint(0, 0), screen);
        // The room stops one pixel above the picture, so the picture's own top row is excluded.
        room.setBottom(picture.top() - 1);
        // Ten 45-pixel rows from 240 would end at 690, past the picture's scene top of 518. The
        // rows therefore shrink to (518 − 240) / 10 = 27.8, taken as 27.
        const ListLayout rows(kList, 10, room, scale);
        QVERIFY(rows.fitted());
        for (int i = 0; i < 10; ++i) {
            // Rows are fitted in scene coordinates and only then mapped. The expected rectangles
            // therefore go through the same toWindow rounding.
            QCOMPARE(rows.rowRect(i), scale.toWindow(QRect(250, 240 + 27 * i, 410, 27)));
        }
        QCOMPARE(rows.rowStyle().fontSize, scale.length(33));
        QVERIFY(rows.area().bottom() < picture.top());
    }

    // The scene's rectangle of the window's room, and back: what the list
    // fits into is never more than the room.
    void roomInTheScene_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("scene");
        QTest::addRow("1024x768, the same")
            << QSize(1024, 768) << QRect(5, 6, 100, 200) << QRect(5, 6, 100, 200);
        QTest::addRow("1920x1080, whole window")
            << QSize(1920, 1080) << QRect(0, 0, 1920, 1080) << QRect(-171, 0, 1366, 768);
        QTest::addRow("1920x1080, above the picture")
            << QSize(1920, 1080) << QRect(0, 0, 1920, 728) << QRect(-171, 0, 1366, 518);
        // toScene keeps the largest scene rectangle whose mapping stays inside the window. A left
        // edge of −171 would map to 480 − 480.9, which rounds to −1 and lies off the window, so
        // the left edge is −170. For the bottom, 518 × 2.8125 ≈ 1456.9, which rounds to exactly
        // 1457.
        QTest::addRow("3840x2160, above the picture")
            << QSize(3840, 2160) << QRect(0, 0, 3840, 1457) << QRect(-170, 0, 1364, 518);
    }
    void roomInTheScene() {
        QFETCH(QSize, screen);
        QFETCH(QRect, window);
        QFETCH(QRect, scene);
        const ShowScale scale = ShowScale::filling(screen);
        QCOMPARE(scale.toScene(window), scene);
        QVERIFY(window.contains(scale.toWindow(scene)));
        // One more scene pixel at any edge would not fit.
        QVERIFY(!window.contains(scale.toWindow(scene.adjusted(0, 0, 1, 0))));
        QVERIFY(!window.contains(scale.toWindow(scene.adjusted(0, 0, 0, 1))));
        QVERIFY(!window.contains(scale.toWindow(scene.adjusted(-1, 0, 0, 0))));
    }

    // Settings may hold any numbers: the rectangles stay within what Qt can hold.
    void absurdNumbersStayBounded() {
        const ShowScale scale = ShowScale::filling(QSize(3840, 2160));
        const TextAreaStyle absurd =
            style(2000000000, QRect(QPoint(-2000000000, 5), QSize(2000000000, 2000000000)));
        const QRect area = scale.areaRect(absurd);
        // The area has to straddle zero and the negative length has to stay negative. A wrapped
        // integer overflow would flip these signs.
        QVERIFY(area.left() < 0 && area.right() > 0);
        QVERIFY(scale.length(-2000000000) < 0);
        const ListLayout rows(absurd, 100, QRect(0, 0, 3840, 2160), scale);
        // Even with 100 rows of a huge height, the last row still lies below the first.
        QVERIFY(rows.rowRect(99).top() > rows.rowRect(0).top());
    }
};

QTEST_MAIN(ShowLayoutTest)
#include "tst_ShowLayout.moc"
