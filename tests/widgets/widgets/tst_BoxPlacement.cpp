// Where a message box goes on the screen: off the list of winners in the free
// part of the whole screen, narrower or in smaller type where that is what it
// takes, over empty rows or names only when nothing else fits.
#include "widgets/BoxPlacement.h"

#include <QtTest>
#include <algorithm>

using BoxPlacement::Side;

Q_DECLARE_METATYPE(BoxPlacement::Side)

namespace {

// A box drawn as the show draws them, in a simple model: type of `px`
// pixels, square characters, an icon and margins of 5 px beside the text,
// a title and the buttons taking 4 px of height, lines 1.5 px apart. Each
// paragraph starts a new line.
struct ModelBox {
    QList<int> paragraphs; // characters in each
    std::vector<int> pixelSizes;

    int heightAt(int look, int width) const {
        const int px = pixelSizes[static_cast<std::size_t>(look)];
        const int perLine = std::max(1, (width - 5 * px) / px);
        int lines = 0;
        for (int characters : paragraphs) {
            lines += (characters + perLine - 1) / perLine;
        }
        return 4 * px + lines * px * 3 / 2;
    }

    BoxPlacement::Box box() const {
        BoxPlacement::Box box;
        for (int px : pixelSizes) {
            box.looks.push_back({16 * px, 40 * px});
        }
        box.heightForWidth = [this](int look, int width) { return heightAt(look, width); };
        return box;
    }
};

// The type sizes the show uses on a screen of this height: height / 27, then
// two pixels smaller each, down to 14.
std::vector<int> pixelSizesFor(int screenHeight) {
    std::vector<int> sizes;
    for (int px = std::clamp(screenHeight / 27, 24, 64); px >= 14; px -= 2) {
        sizes.push_back(px);
    }
    return sizes;
}

// The results-waiting warning: its first line, two files that could not be
// written with their reasons, and what to do.
const QList<int> kLong{29, 45, 40, 38};
// "本奖项已经抽完了，请换下一个奖项"
const QList<int> kShort{16};

// The template's list rows (left 250, top 240, 410 wide, 45 high) in a
// 1024 x 768 window at `window`.
QRect listRows(QPoint window, int rows, int left = 250, int top = 240, int width = 410) {
    return QRect(window + QPoint(left, top), QSize(width, 45 * rows));
}

QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class BoxPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void placesTheBox_data();
    void placesTheBox();
};

void BoxPlacementTest::placesTheBox_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("list");
    QTest::addColumn<QRect>("names");
    QTest::addColumn<QList<int>>("paragraphs");
    QTest::addColumn<Side>("side");
    QTest::addColumn<int>("look");

    const QRect fullHd(0, 0, 1920, 1080);
    const QRect xga(0, 0, 1024, 768);
    const QPoint centred(448, 156); // a 1024 x 768 window on the 1920 x 1080 screen
    const QPoint atOrigin(0, 0);

    // Too tall for the bands below and above the list: beside it, in the
    // screen's free part right of the list, in the largest type.
    QTest::addRow("1920x1080, centred window, long box: right of the list")
        << fullHd << listRows(centred, 5) << listRows(centred, 5) << kLong << Side::Right << 0;
    // One line: below the list, as boxes have always stood, in the largest type.
    QTest::addRow("1920x1080, centred window, short box: below the list")
        << fullHd << listRows(centred, 5) << listRows(centred, 5) << kShort << Side::Below << 0;
    // On the small screen no large type fits around the list: the first type
    // small enough for a readable line in the room right of the list.
    QTest::addRow("1024x768, long box: right of the list in smaller type")
        << xga << listRows(atOrigin, 5) << listRows(atOrigin, 5) << kLong << Side::Right << 3;
    QTest::addRow("1024x768, short box: below the list")
        << xga << listRows(atOrigin, 5) << listRows(atOrigin, 5) << kShort << Side::Below << 0;
    // Ten rows across nearly the whole window, three of them named: no type
    // is small enough for the room around the list, so the box covers empty
    // rows, in the largest type that fits below the names.
    QTest::addRow("1024x768, wide ten-row list, three names: over the empty rows")
        << xga << listRows(atOrigin, 10, 50, 200, 924) << listRows(atOrigin, 3, 50, 200, 924)
        << kLong << Side::OverEmptyRows << 0;
    // Every row named and no room around them: the smallest type, against the
    // edge on the side with more room.
    QTest::addRow("1024x768, wide ten-row list full of names: over the names")
        << xga << listRows(atOrigin, 10, 50, 200, 924) << listRows(atOrigin, 10, 50, 200, 924)
        << kLong << Side::OverNames << 7;
    // Before the show's window is laid out there is nothing to keep clear of.
    QTest::addRow("1920x1080, nothing to keep clear: centred")
        << fullHd << QRect() << QRect() << kLong << Side::Centre << 0;
}

void BoxPlacementTest::placesTheBox() {
    QFETCH(QRect, screen);
    QFETCH(QRect, list);
    QFETCH(QRect, names);
    QFETCH(QList<int>, paragraphs);
    QFETCH(Side, side);
    QFETCH(int, look);

    const ModelBox model{paragraphs, pixelSizesFor(screen.height())};
    const BoxPlacement::Box described = model.box();
    const BoxPlacement::Placement placed = BoxPlacement::place(screen, {list, names}, described);
    const QRect& box = placed.rect;
    const QString where = describe(box);

    QCOMPARE(BoxPlacement::sideName(placed.side), BoxPlacement::sideName(side));
    QCOMPARE(placed.look, look);
    QVERIFY2(screen.contains(box), qPrintable(where));
    // Tall enough for its lines at its width.
    QVERIFY2(box.height() >= model.heightAt(placed.look, box.width()), qPrintable(where));

    switch (side) {
    case Side::OverNames: {
        // Against the screen's edge, covering only the rows the box cannot miss.
        QVERIFY2(box.top() == screen.top() || box.bottom() == screen.bottom(), qPrintable(where));
        const int freeAbove = names.top() - screen.top();
        const int freeBelow = screen.bottom() - names.bottom();
        QVERIFY2(box.intersected(names).height() == box.height() - std::max(freeAbove, freeBelow),
                 qPrintable(where));
        break;
    }
    case Side::OverEmptyRows:
        QVERIFY2(box.intersects(list), qPrintable(where));
        QVERIFY2(!box.intersects(names.adjusted(0, 0, 0, BoxPlacement::kGap)), qPrintable(where));
        break;
    case Side::Centre:
        QCOMPARE(box.center(), screen.center());
        break;
    default:
        // A gap between the box and the list on every side.
        QVERIFY2(!box.intersects(list.adjusted(-BoxPlacement::kGap, -BoxPlacement::kGap,
                                               BoxPlacement::kGap, BoxPlacement::kGap)),
                 qPrintable(where));
        break;
    }

    if (side != Side::OverNames) {
        // Within its look's widths, and no wider than its lines need.
        const BoxPlacement::Look& l = described.looks[static_cast<std::size_t>(placed.look)];
        QVERIFY2(box.width() >= l.minWidth && box.width() <= l.maxWidth, qPrintable(where));
        QVERIFY2(box.width() == l.minWidth ||
                     model.heightAt(placed.look, box.width() - 1) > box.height(),
                 qPrintable(where));
    }
}

QTEST_APPLESS_MAIN(BoxPlacementTest)
#include "tst_BoxPlacement.moc"
