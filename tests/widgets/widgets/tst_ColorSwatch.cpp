// The colour preview of the style pages.
#include "widgets/CColorSwatch.h"

#include <QtTest>

namespace {

// Checks every pixel of the inclusive rectangle against the colour's RGB; bottom() and right() are
// the last row and column, so QRect(10, 20, 40, 30) covers x 10..49 and y 20..49.
bool filledWith(const QImage& image, const QRect& area, QColor colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != colour.rgb()) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

class ColorSwatchTest : public QObject {
    Q_OBJECT
private slots:
    void fillsCreationSizeWithColour();
    void convertsColorRef();
};

void ColorSwatchTest::fillsCreationSizeWithColour() {
    QWidget page;
    page.resize(120, 80);
    page.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::magenta);
    page.setPalette(palette);
    CColorSwatch swatch;
    // The swatch becomes a child of the page at this rectangle, and the magenta page background
    // shows wherever the swatch does not paint.
    QVERIFY(swatch.CreateSwatch(QRect(10, 20, 40, 30), &page));
    QCOMPARE(swatch.parentWidget(), &page);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QCOMPARE(swatch.color(), QColor(Qt::white));
    QVERIFY(filledWith(page.grab().toImage(), QRect(10, 20, 40, 30), Qt::white));

    // The value's low byte is red, as convertsColorRef shows, so 0x000000FF is pure red.
    swatch.SetColor(std::uint32_t{0x000000FF}); // red as the settings write it
    const QImage shown = page.grab().toImage();
    QVERIFY(filledWith(shown, QRect(10, 20, 40, 30), QColor(255, 0, 0)));
    // The rows above the swatch (y 0..19) and the columns from x 50 to the page's right edge keep
    // the page colour.
    QVERIFY(filledWith(shown, QRect(0, 0, 120, 20), Qt::magenta));
    QVERIFY(filledWith(shown, QRect(50, 20, 70, 60), Qt::magenta));

    // Only the creation size is filled, even in a larger window.
    swatch.resize(60, 50);
    // After the resize the widget spans x 10..69, yet x 50..69 still shows magenta.
    QVERIFY(filledWith(page.grab().toImage(), QRect(50, 20, 20, 50), Qt::magenta));
}

void ColorSwatchTest::convertsColorRef() {
    CColorSwatch swatch;
    swatch.SetColor(std::uint32_t{0x00336699});
    QCOMPARE(swatch.color(), QColor(0x99, 0x66, 0x33));
    swatch.SetColor(QColor(1, 2, 3));
    // Converting back packs red into the low byte, so (1, 2, 3) gives 0x00030201.
    QCOMPARE(swatch.colorRef(), std::uint32_t{0x00030201});
}

QTEST_MAIN(ColorSwatchTest)
#include "tst_ColorSwatch.moc"
