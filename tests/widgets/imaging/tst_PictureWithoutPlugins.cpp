// A machine whose Qt lacks the JPEG and GIF readers: such pictures get their
// own message, which says the platform's picture support is missing.
#include "PictureFixtures.h"
#include "imaging/CPicture.h"
#include "imaging/PictureTexts.h"

#include <QApplication>
#include <QImageReader>
#include <QtTest>

// Checks the messages CPicture::LoadFromBuffer gives when Qt has no JPEG or GIF reader, and checks
// that a format Qt reads without plugins still loads.
class PictureWithoutPluginsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Every row below expects the missing-support message, so the run stops here if a jpeg or
        // gif reader turns out to be present.
        QVERIFY(!QImageReader::supportedImageFormats().contains("jpeg"));
        QVERIFY(!QImageReader::supportedImageFormats().contains("gif"));
    }

    void reportsMissingPictureSupport_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("report");
        // The length 14 is passed explicitly because the bytes contain zeros, which would end a
        // plain C string early.
        QTest::newRow("JPEG") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00", 14)
                              << PictureTexts::kNoInterfaceText;
        QTest::newRow("GIF") << PictureFixtures::gifBytes(2, 1, QByteArray(12, '\x7f'),
                                                          QByteArray(2, '\0'))
                             << PictureTexts::kNoInterfaceText;
        // Bytes of no known format get a message different from the one for missing support.
        QTest::newRow("unknown data")
            << QByteArray("no picture") << QStringLiteral("这些数据不是可以显示的图片。");
    }

    void reportsMissingPictureSupport() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, report);
        CPicture picture;
        const Result<> loaded = picture.LoadFromBuffer(bytes.constData(), std::size_t(bytes.size()));
        QVERIFY(!loaded);
        QCOMPARE(QString::fromStdString(loaded.error()), report);
        // A refused buffer leaves the picture unloaded.
        QVERIFY(!picture.isLoaded());
    }

    void readsBuiltInFormatsStill() {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Qt reads BMP itself, without an image-format plugin, so this load works even with the
        // library paths emptied.
        QVERIFY(image.save(&buffer, "BMP"));
        CPicture picture;
        const Result<> loaded = picture.LoadFromBuffer(bytes.constData(), std::size_t(bytes.size()));
        QVERIFY2(loaded, loaded.error().c_str());
        QCOMPARE(QSize(picture.width(), picture.height()), QSize(3, 2));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Image-format plugins load on first use; with no plugin folder none can.
    QCoreApplication::setLibraryPaths({});
    PictureWithoutPluginsTest test;
    // The tests run only after the library paths are emptied, so no case can load a plugin.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PictureWithoutPlugins.moc"
