// The winners scroller: binding, frame logic, restart, centring, colours.
#include "base/Gbk.h"
#include "platform/FontSetup.h"
#include "widgets/CTextScroller.h"

#include <QFontInfo>
#include <QtTest>

namespace {

const QRect kShowGeometry(223, 237, 456, 303);
const QRgb kRed = qRgb(255, 0, 0);

std::vector<std::string> gbkLines(std::initializer_list<const char*> utf8) {
    std::vector<std::string> lines;
    for (const char* line : utf8) {
        lines.push_back(Gbk::fromUtf8(line));
    }
    return lines;
}

// Text pixels: yellow letters combined with the red field keep red at 255 and
// blue at 0; green carries the letter's coverage.
bool isInk(QRgb pixel) {
    return qGreen(pixel) > 128;
}

// The rows and columns that hold ink, within `rows`; an empty rectangle when none.
QRect inkBounds(const QImage& frame, int fromRow = 0, int toRow = -1) {
    if (toRow < 0) {
        toRow = frame.height() - 1;
    }
    QRect bounds;
    for (int y = qMax(0, fromRow); y <= qMin(toRow, frame.height() - 1); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (isInk(frame.pixel(x, y))) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

bool onlyRed(const QImage& frame) {
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (frame.pixel(x, y) != kRed) {
                return false;
            }
        }
    }
    return true;
}

// A scroller that only moves when the test says so.
struct StillScroller {
    explicit StillScroller(QRect geometry = kShowGeometry) : scroller(geometry) {
        scroller.Stop();
    }
    CTextScroller scroller;
};

} // namespace

class TextScrollerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void bindingStartsAtBottomEdgeAndAnimates();
    void emptyListDrawsOnlyRedField();
    void linesRiseByStepAndRestartFromBottom();
    void lineVanishesWhenItsTopReachesTopEdge();
    void lettersAreYellowOnRed();
    void linesAreCentredAndClipped();
    void widgetShowsRenderedFrame();
    void hiddenTimerMovesTextWithoutDrawing();
    void resizeTakesNewSize();
    void scaledLinesAreTallerAndFurtherApart();
};

void TextScrollerTest::initTestCase() {
    FontSetup::installSubstitutions();
    StillScroller still;
    const QFontInfo info(still.scroller.lineFont());
    QVERIFY2(info.family().startsWith("Noto Sans CJK"), qPrintable(info.family()));
    QVERIFY(info.bold());
    QCOMPARE(info.pixelSize(), 40);
}

void TextScrollerTest::bindingStartsAtBottomEdgeAndAnimates() {
    CTextScroller scroller(kShowGeometry);
    // The binding frame has been drawn and moved the text up by one step.
    QCOMPARE(scroller.scrollStep(), 2);
    QCOMPARE(scroller.textPosition(), 303 - 2);
    QCOMPARE(scroller.frame().size(), QSize(456, 303));
    QVERIFY(scroller.isRunning());
    QVERIFY(!scroller.isVisible()); // it animates hidden too
    QTRY_VERIFY_WITH_TIMEOUT(scroller.textPosition() <= 303 - 2 * 3, 10000);

    scroller.Stop();
    QVERIFY(!scroller.isRunning());
    scroller.Start();
    QVERIFY(scroller.isRunning());
}

void TextScrollerTest::emptyListDrawsOnlyRedField() {
    StillScroller still;
    CTextScroller& scroller = still.scroller;
    for (int frame = 0; frame < 400; ++frame) {
        const int before = scroller.textPosition();
        scroller.RenderFrame();
        // With nothing to show, the position only keeps falling.
        QCOMPARE(scroller.textPosition(), before - 2);
    }
    QVERIFY(onlyRed(scroller.frame()));
}

void TextScrollerTest::linesRiseByStepAndRestartFromBottom() {
    StillScroller still;
    CTextScroller& scroller = still.scroller;
    scroller.SetLines(gbkLines({"一等奖 张三", "二等奖 李四", "三等奖 王五"}));
    QCOMPARE(scroller.textPosition(), 301);

    QImage previous;
    int frames = 0;
    while (scroller.textPosition() + 2 * 40 > 0) { // until the third line's top reaches the edge
        const int before = scroller.textPosition();
        scroller.RenderFrame();
        QCOMPARE(scroller.textPosition(), before - 2);
        // Once the whole list is in the field, each frame is the last one moved up 2 rows.
        if (before <= 150 && before >= 12) {
            const QImage& now = scroller.frame();
            QCOMPARE(now.copy(0, 0, 456, 301), previous.copy(0, 2, 456, 301));
        }
        previous = scroller.frame();
        QVERIFY(++frames < 1000);
    }
    // The last frame drew the third line at y = 1; the first two were gone.
    QCOMPARE(scroller.textPosition(), -81);
    QVERIFY(!inkBounds(scroller.frame(), 0, 40).isEmpty());
    QVERIFY(inkBounds(scroller.frame(), 50).isEmpty());

    // The restart frame: nothing drawn, the position back at the bottom edge.
    scroller.RenderFrame();
    QVERIFY(onlyRed(scroller.frame()));
    QCOMPARE(scroller.textPosition(), 303 - 2);

    // The next frames bring the list up from the bottom again.
    while (scroller.textPosition() > 200) {
        scroller.RenderFrame();
    }
    const QRect ink = inkBounds(scroller.frame());
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.top() > 200, qPrintable(QString::number(ink.top())));
}

void TextScrollerTest::lineVanishesWhenItsTopReachesTopEdge() {
    // 300 rows high: the position passes through every even value, 0 included.
    StillScroller still(QRect(0, 0, 456, 300));
    CTextScroller& scroller = still.scroller;
    scroller.SetLines(gbkLines({"中奖者", "中奖者"}));
    while (scroller.textPosition() != 2) {
        scroller.RenderFrame();
    }
    scroller.RenderFrame(); // first line at y = 2: drawn
    QVERIFY(!inkBounds(scroller.frame(), 0, 20).isEmpty());
    scroller.RenderFrame(); // first line at y = 0: not drawn, second at y = 40 still is
    QVERIFY(inkBounds(scroller.frame(), 0, 30).isEmpty());
    QVERIFY(!inkBounds(scroller.frame(), 40, 80).isEmpty());
}

void TextScrollerTest::lettersAreYellowOnRed() {
    StillScroller still;
    CTextScroller& scroller = still.scroller;
    scroller.SetLines(gbkLines({"恭喜发财", "WINNER 2015"}));
    while (scroller.textPosition() > 100) {
        scroller.RenderFrame();
    }
    const QImage& frame = scroller.frame();
    int fullyYellow = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb pixel = frame.pixel(x, y);
            QCOMPARE(qRed(pixel), 255);
            QCOMPARE(qBlue(pixel), 0);
            fullyYellow += pixel == qRgb(255, 255, 0);
        }
    }
    QVERIFY(fullyYellow > 200);
}

void TextScrollerTest::linesAreCentredAndClipped() {
    StillScroller still;
    CTextScroller& scroller = still.scroller;
    // A short symmetric line, and a line about 1200 pixels wide.
    scroller.SetLines(
        gbkLines({"中中", "中中中中中中中中中中中中中中中中中中中中中中中中中中中中中中"}));
    while (scroller.textPosition() > 100) {
        scroller.RenderFrame();
    }
    const int top = scroller.textPosition() + 2; // the frame was drawn one step lower
    const QImage& frame = scroller.frame();

    const QRect shortLine = inkBounds(frame, top, top + 39);
    QVERIFY(!shortLine.isEmpty());
    QVERIFY(shortLine.width() < 100);
    const int leftGap = shortLine.left();
    const int rightGap = frame.width() - 1 - shortLine.right();
    QVERIFY2(qAbs(leftGap - rightGap) <= 2,
             qPrintable(QString("%1 / %2").arg(leftGap).arg(rightGap)));

    const QRect wideLine = inkBounds(frame, top + 40, top + 79);
    QCOMPARE(wideLine.left(), 0);
    QCOMPARE(wideLine.right(), frame.width() - 1);
}

void TextScrollerTest::widgetShowsRenderedFrame() {
    StillScroller still;
    CTextScroller& scroller = still.scroller;
    scroller.SetLines(gbkLines({"特等奖 赵六"}));
    while (scroller.textPosition() > 150) {
        scroller.RenderFrame();
    }
    scroller.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroller));
    QCOMPARE(scroller.grab().toImage().convertToFormat(QImage::Format_RGB32), scroller.frame());
}

// Hidden, the timer moves the text on but draws nothing; shown, the control
// draws the text where it has got to.
void TextScrollerTest::hiddenTimerMovesTextWithoutDrawing() {
    CTextScroller scroller(kShowGeometry);
    scroller.SetLines(gbkLines({"特等奖 赵六", "一等奖 张三"}));
    scroller.SetScrollStep(20); // three steps bring the first line well into the field
    const QImage before = scroller.frame().copy();
    const int start = scroller.textPosition();
    QTRY_VERIFY_WITH_TIMEOUT(scroller.textPosition() <= start - 20 * 3, 10000);
    QCOMPARE(scroller.frame(), before);

    scroller.Stop();
    scroller.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroller));
    const QRect ink = inkBounds(scroller.frame());
    QVERIFY(!ink.isEmpty());
    QVERIFY2(std::abs(ink.top() - scroller.textPosition()) < CTextScroller::kLineHeight,
             qPrintable(QString("ink at %1, text at %2").arg(ink.top()).arg(scroller.textPosition())));
    QCOMPARE(scroller.grab().toImage().convertToFormat(QImage::Format_RGB32), scroller.frame());
}

void TextScrollerTest::resizeTakesNewSize() {
    StillScroller still;
    CTextScroller& scroller = still.scroller;
    scroller.resize(200, 100);
    scroller.RenderFrame();
    QCOMPARE(scroller.frame().size(), QSize(200, 100));
    QVERIFY(onlyRed(scroller.frame()));
}

// A show scaled to a 4K screen: the lines are drawn at the scaled height (not
// stretched) and stand that far apart; the restart waits for the last line.
void TextScrollerTest::scaledLinesAreTallerAndFurtherApart() {
    StillScroller still(QRect(0, 0, 1282, 852));
    CTextScroller& scroller = still.scroller;
    scroller.SetLines(gbkLines({"中中", "中中"}));
    scroller.SetLineHeight(112);
    QCOMPARE(scroller.lineHeight(), 112);
    QCOMPARE(QFontInfo(scroller.lineFont()).pixelSize(), 112);
    while (scroller.textPosition() > 300) {
        scroller.RenderFrame();
    }
    // The two lines' ink, top to bottom: two bands with a gap between.
    const QImage& frame = scroller.frame();
    std::vector<QRect> bands;
    bool inBand = false;
    for (int y = 0; y < frame.height(); ++y) {
        const QRect row = inkBounds(frame, y, y);
        if (!row.isEmpty()) {
            if (!inBand) {
                bands.push_back(row);
            }
            bands.back() |= row;
        }
        inBand = !row.isEmpty();
    }
    QCOMPARE(bands.size(), std::size_t{2});
    QVERIFY2(bands[0].height() > 80, qPrintable(QString::number(bands[0].height())));
    QCOMPARE(bands[1].top() - bands[0].top(), 112);
    QCOMPARE(bands[1].size(), bands[0].size());

    while (scroller.textPosition() + 112 > 0) {
        scroller.RenderFrame();
    }
    scroller.RenderFrame(); // the last line's top has reached the top edge: restart
    QCOMPARE(scroller.textPosition(), 852 - 2);
}

QTEST_MAIN(TextScrollerTest)
#include "tst_TextScroller.moc"
