// Pictures for the show's background: formats, sizes, failures and rendering.
#include "PictureFixtures.h"
#include "TempFolder.h"
#include "imaging/CPicture.h"
#include "imaging/PictureTexts.h"

#include <QBuffer>
#include <QImageWriter>
#include <QMessageBox>
#include <QPainter>
#include <QtTest>

namespace {

// Encodes the image in memory with Qt's writer for the named format, with an optional orientation
// transformation. A format Qt cannot write stops the whole run through qFatal instead of failing
// one test.
QByteArray
encoded(const QImage& image, const char* format,
        QImageIOHandler::Transformation transformation = QImageIOHandler::TransformationNone) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(transformation);
    if (!writer.write(image)) {
        qFatal("cannot encode a %s fixture", format);
    }
    return bytes;
}

// Left half `left`, right half `right`.
QImage halves(int width, int height, QColor left, QColor right) {
    // Integer halving puts the odd column on the right: 33 wide gives 16 left columns and 17
    // right.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(right);
    QPainter(&image).fillRect(0, 0, width / 2, height, left);
    return image;
}

QImage withDpi(QImage image, int dpi) {
    // Qt stores resolution per metre: 72 dpi gives round(72 / 0.0254) = 2835, and 300 dpi gives
    // 11811.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// A 2 × 2 picture: red, green / blue, white.
QImage fourColours() {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    return image;
}

// A BMP header for a 24-bit picture of the given size, without its pixels.
QByteArray bmpHeader(int width, int height) {
    // Offsets 2 and 10 hold the file size and the pixel offset, both 54 since no pixels follow. 14
    // is the info header's size, 18 and 22 the width and height, 26 the plane count and 28 the
    // bits per pixel.
    QByteArray bmp(54, '\0');
    auto put32 = [&bmp](int at, quint32 v) {
        for (int i = 0; i < 4; ++i) {
            bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
        }
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    bmp[26] = 1;
    bmp[28] = 24;
    return bmp;
}

// Red, green and blue may each differ by up to tolerance; alpha is not compared.
bool near(QColor a, QColor b, int tolerance) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

QColor colourAt(const QImage& image, int x, int y) {
    return QColor::fromRgba(image.pixel(x, y));
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT
private slots:
    void loadsEachFormat_data();
    void loadsEachFormat();
    void showsTaggedPhotosUpright();
    void decodesHugePicturesReduced();
    void refusesBrokenFiles_data();
    void refusesBrokenFiles();
    void reportsFilesThatCannotBeRead();
    void refusesOversizedBuffer();
    void rendersStretchedIntoRectangle();
    void rendersNothingWithoutPicture();

private:
    // What the picture fails with is kept, as the operator would be told it.
    bool load(CPicture& picture, const std::filesystem::path& path) {
        return kept(picture.Load(path));
    }
    bool loadBuffer(CPicture& picture, const QByteArray& bytes) {
        return kept(picture.LoadFromBuffer(bytes.constData(), std::size_t(bytes.size())));
    }
    // Adds the error text of a failed result to m_reports, so each test can compare every message
    // the operator would see. Returns whether the load succeeded.
    bool kept(const Result<>& result) {
        if (!result) {
            m_reports << QString::fromStdString(result.error());
        }
        return result.ok();
    }
    // The file lands in the test object's temporary folder under the given name.
    std::filesystem::path write(const std::string& name, const QByteArray& bytes) {
        const auto path = m_temp / name;
        WriteBytes(path, std::string_view(bytes.constData(), bytes.size()));
        return path;
    }

    TempFolder m_temp;
    QStringList m_reports;

private slots:
    // QtTest calls init before every test function, so each one starts with no reports.
    void init() { m_reports.clear(); }
};

void PictureTest::loadsEachFormat_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("right");
    QTest::addColumn<int>("tolerance"); // JPEG is lossy

    // Each row is loaded twice below, from a file and from memory. JPEG rows allow 12 per channel
    // for their lossy colours; the others must match exactly.
    QTest::newRow("JPEG 96 x 64, 72 dpi")
        << encoded(withDpi(halves(96, 64, Qt::red, Qt::blue), 72), "jpeg") << QSize(96, 64)
        << QColor(Qt::red) << QColor(Qt::blue) << 12;
    // The pixel size counts, not the physical size the file states.
    QTest::newRow("JPEG 96 x 96, 300 dpi")
        << encoded(withDpi(halves(96, 96, Qt::green, Qt::white), 300), "jpeg") << QSize(96, 96)
        << QColor(Qt::green) << QColor(Qt::white) << 12;
    QTest::newRow("BMP 33 x 17") << encoded(halves(33, 17, Qt::yellow, Qt::black), "bmp")
                                 << QSize(33, 17) << QColor(Qt::yellow) << QColor(Qt::black) << 0;
    const QByteArray palette("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12);
    // The GIF's top-left index 0 and bottom-right index 2 are expected to show as red and blue.
    // The other rows carry the halves picture instead.
    QTest::newRow("GIF 5 x 3") << PictureFixtures::gifBytes(5, 3, palette,
                                                            QByteArray("\0\0\1\2\2"
                                                                       "\0\3\3\3\2"
                                                                       "\1\1\1\1\2",
                                                                       15))
                               << QSize(5, 3) << QColor(Qt::red) << QColor(Qt::blue) << 0;
    QTest::newRow("PNG 7 x 5") << encoded(halves(7, 5, Qt::cyan, Qt::magenta), "png") << QSize(7, 5)
                               << QColor(Qt::cyan) << QColor(Qt::magenta) << 0;
}

void PictureTest::loadsEachFormat() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(QColor, left);
    QFETCH(QColor, right);
    QFETCH(int, tolerance);

    const auto check = [&](const CPicture& picture) {
        QVERIFY(picture.isLoaded());
        QCOMPARE(QSize(picture.width(), picture.height()), size);
        // The byte size is that of the encoded input, not of the decoded pixels.
        QCOMPARE(picture.byteSize(), int(bytes.size()));
        QCOMPARE(picture.image().size(), size);
        const QColor topLeft = colourAt(picture.image(), 0, 0);
        const QColor bottomRight = colourAt(picture.image(), size.width() - 1, size.height() - 1);
        QVERIFY2(near(topLeft, left, tolerance), qPrintable(topLeft.name()));
        QVERIFY2(near(bottomRight, right, tolerance), qPrintable(bottomRight.name()));
    };

    CPicture fromFile;
    QVERIFY(load(fromFile, write("picture", bytes)));
    check(fromFile);

    CPicture fromBuffer;
    QVERIFY(loadBuffer(fromBuffer, bytes));
    check(fromBuffer);
    // Neither of the two loads may have reported anything.
    QCOMPARE(m_reports, QStringList());
}

void PictureTest::showsTaggedPhotosUpright() {
    // Stored 40 × 20 with an orientation tag that turns it a quarter.
    const QByteArray bytes =
        encoded(halves(40, 20, Qt::red, Qt::blue), "jpeg", QImageIOHandler::TransformationRotate90);
    CPicture picture;
    QVERIFY(load(picture, write("sideways.jpg", bytes)));
    // The reported size is the one after the tag is applied: stored 40 × 20, shown 20 × 40.
    QCOMPARE(QSize(picture.width(), picture.height()), QSize(20, 40));
    QCOMPARE(picture.image().size(), QSize(20, 40));
    // Turned clockwise, the stored left (red) half is now on top.
    QVERIFY(near(colourAt(picture.image(), 10, 2), Qt::red, 12));
    QVERIFY(near(colourAt(picture.image(), 10, 37), Qt::blue, 12));
}

void PictureTest::decodesHugePicturesReduced() {
    QImage huge(4100, 4100, QImage::Format_Grayscale8); // just over the decoding bound
    huge.fill(128);
    const QByteArray bytes = encoded(huge, "jpeg");
    huge = QImage();

    CPicture picture;
    QVERIFY(load(picture, write("huge.jpg", bytes)));
    // Width and height report the size the file states, 4100 × 4100 = 16 810 000 pixels. The
    // decoded image must fit within kMaxDecodedPixels and stay square, so it is reduced equally in
    // both directions.
    QCOMPARE(QSize(picture.width(), picture.height()), QSize(4100, 4100));
    const QSize decoded = picture.image().size();
    QVERIFY(qint64{decoded.width()} * decoded.height() <= CPicture::kMaxDecodedPixels);
    QVERIFY(decoded.width() > 4000);
    QCOMPARE(decoded.width(), decoded.height());
    QCOMPARE(m_reports, QStringList());
}

void PictureTest::refusesBrokenFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("report"); // %1: the file's path

    const QString notAPicture = QStringLiteral("%1 不是可以显示的图片。");
    const QString damaged = QStringLiteral("%1 已损坏，无法显示。");
    // Empty and text rows are not recognised as pictures. The other rows start like a known format
    // and then fail.
    QTest::newRow("empty") << QByteArray() << notAPicture;
    QTest::newRow("text") << QByteArray("Dear guests, welcome to the party!\n") << notAPicture;
    QTest::newRow("JPEG start, then garbage")
        << QByteArray("\xFF\xD8\xFF\xE0 this is no picture data at all, just words") << damaged;
    // left(13) keeps the signature and the screen descriptor (6 + 7 bytes) and cuts before the
    // colour table.
    QTest::newRow("GIF cut after its header")
        << PictureFixtures::gifBytes(5, 3, QByteArray(12, '\0'), QByteArray(15, '\0')).left(13)
        << damaged;
    // Header of a 256-million-pixel BMP: more than a picture may cost.
    QTest::newRow("BMP of 16000 x 16000") << bmpHeader(16000, 16000) << PictureTexts::kNoMemoryText;
}

void PictureTest::refusesBrokenFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, report);

    CPicture picture;
    // A good picture is loaded first, so the failed load must also drop what was there: size, byte
    // count and image all go back to empty.
    QVERIFY(load(picture, write("good.bmp", encoded(fourColours(), "bmp"))));
    const auto path = write("broken.jpg", bytes);
    QVERIFY(!load(picture, path));
    const QString pathText = QString::fromStdString(path.string());
    // Reports holding %1 carry the file's path; the no-memory report is compared as it stands.
    QCOMPARE(m_reports, QStringList{report.contains("%1") ? report.arg(pathText) : report});
    QVERIFY(!picture.isLoaded());
    QCOMPARE(picture.width(), 0);
    QCOMPARE(picture.height(), 0);
    QCOMPARE(picture.byteSize(), 0);
    QVERIFY(picture.image().isNull());

    m_reports.clear();
    // From memory the failure must be reported exactly once as well; its wording is not compared
    // here.
    QVERIFY(!loadBuffer(picture, bytes));
    QCOMPARE(m_reports.size(), 1);
    QVERIFY(!picture.isLoaded());
}

// What the operator reads is ours: the kind of failure in the show's words,
// the platform's detail (the file and strerror) after it, cut at a word.
void PictureTest::reportsFilesThatCannotBeRead() {
    CPicture picture;
    // The file is never written, so reading fails, and the report holds the show's words and then
    // the platform's detail.
    const auto missing = m_temp / "missing.jpg";
    QVERIFY(!load(picture, missing));
    QCOMPARE(m_reports.size(), 1);
    // The show's words and the file, then the platform's own words for the
    // failure (strerror on Linux, the system's message on Windows).
    const QString start = QStringLiteral("图片无法读取：文件或文件夹不存在（%1: ")
                              .arg(QString::fromStdString(missing.u8string()));
    QVERIFY2(m_reports[0].startsWith(start), qPrintable(m_reports[0]));
    QVERIFY2(m_reports[0].endsWith(QStringLiteral("）。")), qPrintable(m_reports[0]));
    QVERIFY2(m_reports[0].size() > start.size() + 2, qPrintable(m_reports[0]));

    // A name long enough that the reason is cut, at a word, to what a box shows.
    const auto longName = m_temp / std::string(120, 'x') / (std::string(200, 'y') + ".jpg");
    QVERIFY(!load(picture, longName));
    QCOMPARE(m_reports.size(), 2);
    // The cut falls after the separator of the platform's paths, before the
    // long name: none of it is shown half (the temporary folder's own name
    // may hold any letter).
    const QString separator =
        QString::fromStdString((std::filesystem::path("a") / "b").u8string().substr(1, 1));
    // The separator is the character between "a" and "b" in a joined path. The report must end
    // with it, then the ellipsis, with none of the long name after it.
    QVERIFY2(m_reports[1].endsWith(separator + QStringLiteral("…）。")), qPrintable(m_reports[1]));
    QVERIFY2(!m_reports[1].contains(QStringLiteral("yy")), qPrintable(m_reports[1]));

    // A folder is refused as not being a regular file.
    QVERIFY(!load(picture, m_temp.path()));
    QCOMPARE(m_reports.size(), 3);
    QVERIFY2(m_reports[2].startsWith(QStringLiteral("图片无法读取：不是普通文件（")),
             qPrintable(m_reports[2]));

    // Larger than any picture may be: refused before a byte is read (the file is sparse).
    const auto oversized = m_temp / "oversized.bmp";
    WriteBytes(oversized, bmpHeader(10, 10).toStdString());
    // Only the size is raised, one byte past kMaxFileBytes, and the load must refuse the file with
    // the file-size report.
    std::filesystem::resize_file(oversized, CPicture::kMaxFileBytes + 1);
    QVERIFY(!load(picture, oversized));
    QCOMPARE(m_reports.size(), 4);
    QVERIFY2(m_reports[3].startsWith(QStringLiteral("图片无法读取：文件过大（")),
             qPrintable(m_reports[3]));
    QVERIFY(!picture.isLoaded());
}

void PictureTest::refusesOversizedBuffer() {
    QByteArray bytes = encoded(fourColours(), "bmp");
    // One byte past kMaxFileBytes. From memory this is reported with the no-memory text, not the
    // file-size text used for files.
    bytes.resize(qsizetype(CPicture::kMaxFileBytes) + 1);
    CPicture picture;
    QVERIFY(!loadBuffer(picture, bytes));
    QCOMPARE(m_reports, QStringList{PictureTexts::kNoMemoryText});
    QVERIFY(!picture.isLoaded());
}

void PictureTest::rendersStretchedIntoRectangle() {
    CPicture picture;
    const QByteArray bytes = encoded(fourColours(), "bmp");
    QVERIFY(loadBuffer(picture, bytes));

    // The 2 × 2 picture stretched into 80 × 40 at (10, 10) gives each source pixel a 40 × 20 block
    // covering x 10–49 or 50–89 and y 10–29 or 30–49.
    QImage target(100, 60, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        QPainter painter(&target);
        QVERIFY(picture.Render(painter, QRect(10, 10, 80, 40)));
    }
    // Points well inside each block must give its colour exactly.
    QCOMPARE(colourAt(target, 12, 12), QColor(Qt::red));
    QCOMPARE(colourAt(target, 87, 12), QColor(Qt::green));
    QCOMPARE(colourAt(target, 12, 47), QColor(Qt::blue));
    QCOMPARE(colourAt(target, 87, 47), QColor(Qt::white));
    // Points outside the rectangle keep the black fill, including (50, 9) just above it and (50,
    // 50) just below.
    QCOMPARE(colourAt(target, 5, 5), QColor(Qt::black));
    QCOMPARE(colourAt(target, 95, 55), QColor(Qt::black));
    QCOMPARE(colourAt(target, 50, 9), QColor(Qt::black));
    QCOMPARE(colourAt(target, 50, 50), QColor(Qt::black));

    // scaled returns the picture at the asked size without a painter, and its last pixel is the
    // white corner.
    const QImage scaled = picture.scaled(QSize(80, 40));
    QCOMPARE(scaled.size(), QSize(80, 40));
    QCOMPARE(colourAt(scaled, 79, 39), QColor(Qt::white));
}

void PictureTest::rendersNothingWithoutPicture() {
    CPicture picture;
    QImage target(20, 20, QImage::Format_RGB32);
    target.fill(Qt::black);
    const QImage before = target;
    {
        QPainter painter(&target);
        // With nothing loaded, Render draws nothing and returns false; the target must still equal
        // its copy.
        QVERIFY(!picture.Render(painter, target.rect()));
    }
    QCOMPARE(target, before);

    const QByteArray bytes = encoded(fourColours(), "bmp");
    QVERIFY(loadBuffer(picture, bytes));
    // A painter that was never begun cannot draw, so Render returns false even with a picture
    // loaded.
    QPainter inactive;
    QVERIFY(!picture.Render(inactive, QRect(0, 0, 10, 10)));
    // Free returns the picture to the unloaded state, after which scaled gives a null image.
    picture.Free();
    QVERIFY(!picture.isLoaded());
    QCOMPARE(picture.width(), 0);
    QCOMPARE(picture.byteSize(), 0);
    QVERIFY(picture.scaled(QSize(10, 10)).isNull());
    QCOMPARE(m_reports, QStringList());
}

QTEST_MAIN(PictureTest)
#include "tst_Picture.moc"
