/*
 * Checks that each compiled-in picture loads with its expected pixel size, that the pictures
 * copied to the screen carry no alpha channel, and that the TrueType mark has both white ground
 * and ink.
 */
#include "ResourcePaths.h"
#include "ResourceProbe.h"

#include <QtTest>

class ResourcesTest : public QObject {
    Q_OBJECT

private slots:
    void loadsWithItsSize_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        // The background and the splash are copied to the screen as they are:
        // a transparent pixel would show as black.
        QTest::addColumn<bool>("opaque");
        QTest::newRow("background")
            << QString(ResourcePaths::kBackground) << QSize(1024, 768) << true;
        // The expected size is the scene size scaled by the pixels-per-scene-pixel factor, applied
        // to width and height alike.
        QTest::newRow("wide background") << QString(ResourcePaths::kWideBackground)
                                         << QSize(ResourcePaths::kWideBackgroundSceneWidth,
                                                  ResourcePaths::kWideBackgroundSceneHeight) *
                                                ResourcePaths::kWideBackgroundPixelsPerScenePixel
                                         << true;
        QTest::newRow("splash") << QString(ResourcePaths::kSplash) << QSize(531, 449) << true;
        // The icon may keep its transparency, so no alpha check is made for it.
        QTest::newRow("icon") << QString(ResourcePaths::kIcon) << QSize(256, 256) << false;
        QTest::newRow("truetype mark")
            << QString(ResourcePaths::kTrueTypeMark) << QSize(15, 12) << true;
    }

    void loadsWithItsSize() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(bool, opaque);
        // The probe takes a C string, so the path is converted back to Latin-1.
        const QImage image = LoadResourceImage(path.toLatin1().constData());
        QVERIFY2(!image.isNull(), qPrintable(path + " does not load"));
        QCOMPARE(image.size(), size);
        if (opaque) {
            // Checked only for rows flagged opaque.
            QVERIFY(!image.hasAlphaChannel());
        }
    }

    void trueTypeMarkIsDrawnOnItsWhiteMask() {
        const QImage mark = LoadResourceImage(ResourcePaths::kTrueTypeMark);
        QVERIFY(!mark.isNull());
        int white = 0;
        int ink = 0;
        for (int y = 0; y < mark.height(); ++y) {
            for (int x = 0; x < mark.width(); ++x) {
                // An exact match that includes alpha: qRgb has full alpha, so a transparent white
                // pixel counts as ink.
                if (mark.pixel(x, y) == qRgb(255, 255, 255)) {
                    ++white;
                } else {
                    ++ink;
                }
            }
        }
        // The font list treats white as transparent: the mark needs both a
        // pure white ground and visible ink.
        QVERIFY(white > 0);
        QVERIFY(ink > 0);
        // The bottom-right corner must be white ground.
        QCOMPARE(mark.pixel(mark.width() - 1, mark.height() - 1), qRgb(255, 255, 255));
    }
};

QTEST_MAIN(ResourcesTest)
#include "ResourcesTest.moc"
