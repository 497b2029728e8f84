// The font-name list of the style pages.
#include "platform/FontSetup.h"
#include "widgets/CFontNameCombo.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

QString anInstalledFamily() {
    const QStringList families = QFontDatabase::families();
    return families.isEmpty() ? QString() : families.first();
}

// One row drawn by the combo's delegate onto white, unselected.
QImage drawRow(CFontNameCombo& combo, int row) {
    QImage image(240, combo.fontHeight() + 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.initFrom(combo.view());
    option.rect = image.rect();
    option.state = QStyle::State_Enabled;
    option.palette.setColor(QPalette::Base, Qt::white);
    option.palette.setColor(QPalette::Text, Qt::black);
    QPainter painter(&image);
    combo.view()->itemDelegate()->paint(&painter, option, combo.model()->index(row, 0));
    return image;
}

int darkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            dark += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
        }
    }
    return dark;
}

} // namespace

class FontNameComboTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FontSetup::installSubstitutions(); }
    void fillsSortedAndSelectsTheCurrentName();
    void listsTheInstalledFamilies();
    void drawsTheMarkAndTheNameInItsFace();
};

void FontNameComboTest::fillsSortedAndSelectsTheCurrentName() {
    const QString installed = anInstalledFamily();
    QVERIFY(!installed.isEmpty());
    CFontNameCombo combo;
    QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
    combo.SetCurrentFontName(installed);
    combo.Fill({{QStringLiteral("Zeta Sans"), true},
                {installed, true},
                {QStringLiteral("alpha mono"), false}});
    QStringList order;
    for (int i = 0; i < combo.count(); ++i) {
        order << combo.itemText(i);
    }
    QStringList expected{QStringLiteral("Zeta Sans"), installed, QStringLiteral("alpha mono")};
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    QCOMPARE(order, expected);
    QCOMPARE(combo.currentText(), installed);
    QCOMPARE(
        combo.itemData(combo.findText(QStringLiteral("alpha mono")), CFontNameCombo::kScalableRole)
            .toBool(),
        false);
    QCOMPARE(changes.count(), 0); // filling is not a choice of the operator

    // A name that is not installed (or differs in case) selects nothing.
    combo.SetCurrentFontName(installed.toUpper() + QStringLiteral(" X"));
    combo.Fill({{installed, true}});
    QCOMPARE(combo.currentIndex(), -1);
}

void FontNameComboTest::listsTheInstalledFamilies() {
    CFontNameCombo combo;
    combo.Fill();
    // The names settings files use come first in the list, and are drawn.
    QStringList expected = FontSetup::windowsNames();
    for (const char* name : {"黑体", "宋体", "楷体", "微软雅黑"}) {
        QVERIFY2(expected.contains(QString::fromUtf8(name)), name);
        QVERIFY(combo.canCreate(QString::fromUtf8(name)));
        const QImage row = drawRow(combo, combo.findText(QString::fromUtf8(name)));
        QVERIFY2(darkPixels(row, QRect(25, 0, 215, 20)) > 20, name);
    }
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family)) {
            expected << family;
        }
    }
    QCOMPARE(combo.count(), expected.size());
    for (const QString& family : expected) {
        QVERIFY2(combo.findText(family, Qt::MatchExactly) >= 0, qPrintable(family));
    }
    // Every row has the same height, font height + 4, so the view lays out
    // only the rows in sight.
    QStyleOptionViewItem option;
    QCOMPARE(combo.view()->itemDelegate()->sizeHint(option, combo.model()->index(0, 0)).height(),
             20);
}

void FontNameComboTest::drawsTheMarkAndTheNameInItsFace() {
    const QString installed = anInstalledFamily();
    CFontNameCombo combo;
    combo.SetPreviewMode(CFontNameCombo::PreviewMode::NameInOwnFont);
    QVERIFY(!combo.mark().isNull());
    QCOMPARE(combo.mark().size(), QSize(15, 12));
    combo.Fill({{installed, true},
                {QStringLiteral("No Such Family 42"), true},
                {QStringLiteral("Bitmap Only"), false}});
    const int good = combo.findText(installed);
    const int missing = combo.findText(QStringLiteral("No Such Family 42"));
    const int bitmap = combo.findText(QStringLiteral("Bitmap Only"));
    const QRect markArea(5, 4, 15, 12);
    const QRect textArea(25, 0, 215, 20);

    const QImage goodRow = drawRow(combo, good);
    QVERIFY(darkPixels(goodRow, markArea) > 0);
    QVERIFY(darkPixels(goodRow, textArea) > 20);

    // A family that cannot be made into a font keeps its row and its mark, without a name.
    const QImage missingRow = drawRow(combo, missing);
    QVERIFY(darkPixels(missingRow, markArea) > 0);
    QCOMPARE(darkPixels(missingRow, textArea), 0);

    // A family that does not scale has no mark.
    const QImage bitmapRow = drawRow(combo, bitmap);
    QCOMPARE(darkPixels(bitmapRow, QRect(0, 0, 25, 20)), 0);
}

QTEST_MAIN(FontNameComboTest)
#include "tst_FontNameCombo.moc"
