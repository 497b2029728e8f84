// PNG decoding into 32-bit pixels and the prize picture control that shows it.
#include "PictureFixtures.h"
#include "TempFolder.h"
#include "imaging/CPngImage.h"
#include "widgets/CPngPreview.h"

#include <QtTest>
#include <initializer_list>
#include <png.h>

using PictureFixtures::PngSpec;
Q_DECLARE_METATYPE(PngSpec)

namespace {

// Each value keeps only its low 8 bits when cast to char, so callers pass 0 to 255.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) {
        out.append(static_cast<char>(v));
    }
    return out;
}

// rows holds the packed sample bytes of every row in turn, with each row filling whole bytes, as
// boundsPictureSize sizes them.
PngSpec png(int width, int height, int colorType, int bitDepth, std::initializer_list<int> rows) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colorType = colorType;
    spec.bitDepth = bitDepth;
    spec.rows = bytes(rows);
    return spec;
}

// The expected pixels of an opaque gray picture: blue = green = red, fourth byte 0.
QByteArray gray(std::initializer_list<int> levels) {
    QByteArray out;
    for (int v : levels) {
        out.append(bytes({v, v, v, 0}));
    }
    return out;
}

// Shows the decoded pixels as a byte array so they can be compared as hex with the expected blue,
// green, red, fourth-byte sequence.
QByteArray pixelBytes(const CPngImage& png) {
    return QByteArray(reinterpret_cast<const char*>(png.pixels().data()),
                      static_cast<qsizetype>(png.pixels().size()));
}

// A 100 × 50 picture in four quadrants: red, green / blue, white.
PngSpec quadrants() {
    PngSpec spec = png(100, 50, PNG_COLOR_TYPE_RGB, 8, {});
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Columns 50 to 99 form the right half and rows 25 to 49 the bottom half, so each
            // quadrant is 50 × 25 pixels.
            const bool right = x >= 50;
            const bool bottom = y >= 25;
            const QColor c =
                bottom ? (right ? Qt::white : Qt::blue) : (right ? Qt::green : Qt::red);
            spec.rows.append(bytes({c.red(), c.green(), c.blue()}));
        }
    }
    return spec;
}

// A 32 × 32 RGB picture of noise, which deflate cannot shrink much, so cuts
// land inside its image data.
PngSpec noise() {
    PngSpec spec = png(32, 32, PNG_COLOR_TYPE_RGB, 8, {});
    quint32 x = 12345;
    for (int i = 0; i < 32 * 32 * 3; ++i) {
        // A fixed seed gives the same bytes on every run. Only the top byte is kept, since the low
        // bits of this kind of generator repeat with short periods.
        x = x * 1103515245u + 12345u;
        spec.rows.append(static_cast<char>(x >> 24));
    }
    return spec;
}

QColor colourAt(const QImage& image, int x, int y) {
    // fromRgba keeps the alpha, so a match with an opaque Qt colour also shows that the pixel is
    // opaque.
    return QColor::fromRgba(image.pixel(x, y));
}

} // namespace

class PngImageTest : public QObject {
    Q_OBJECT
private slots:
    void decodesEachColourType_data();
    void decodesEachColourType();
    void rejectsFilesWithoutSignature_data();
    void rejectsFilesWithoutSignature();
    void refusesDamagedFiles_data();
    void refusesDamagedFiles();
    void boundsPictureSize_data();
    void boundsPictureSize();

    void previewStretchesPictureToClientSize();
    void previewKeepsPictureWhenFileIsRefused();
    void previewWithoutPictureDrawsNothing();
    void previewShowsWindowBehindTransparentPixels();
    void previewFollowsResize();

private:
    std::filesystem::path writeFixture(const std::string& name, const PngSpec& spec);
    TempFolder m_temp;
};

// Stops the whole run if the file cannot be written, since no case can go on without its fixture.
std::filesystem::path PngImageTest::writeFixture(const std::string& name, const PngSpec& spec) {
    const std::filesystem::path path = m_temp / name;
    if (!PictureFixtures::writePng(path, spec)) {
        qFatal("cannot write fixture %s", name.c_str());
    }
    return path;
}

void PngImageTest::decodesEachColourType_data() {
    QTest::addColumn<PngSpec>("spec");
    QTest::addColumn<QByteArray>("expected"); // blue, green, red, fourth byte per pixel
    QTest::addColumn<bool>("hasAlpha");

    PngSpec palette2 = png(4, 1, PNG_COLOR_TYPE_PALETTE, 2, {0x1B}); // indices 0, 1, 2, 3
    palette2.palette = bytes({255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
    // The palette entries red, green, blue and white come out as blue, green, red with a fourth
    // byte of 0, because there is no tRNS and the picture stays opaque.
    QTest::newRow("palette, 2 bits")
        << palette2 << bytes({0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}) << false;

    // The entries (0x10, 0x20, 0x30), (0x40, 0x50, 0x60) and (0x70, 0x80, 0x90) come out reversed,
    // with alpha 0x00, 0x80 and 0xFF.
    PngSpec paletteAlpha = png(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2});
    paletteAlpha.palette = bytes({0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90});
    paletteAlpha.paletteAlpha = bytes({0x00, 0x80}); // the third entry stays opaque
    QTest::newRow("palette with tRNS")
        << paletteAlpha
        << bytes({0x30, 0x20, 0x10, 0x00, 0x60, 0x50, 0x40, 0x80, 0x90, 0x80, 0x70, 0xFF}) << true;

    // Rows 0 1 1 0 and 1 0 0 1.
    QTest::newRow("gray, 1 bit") << png(4, 2, PNG_COLOR_TYPE_GRAY, 1, {0x60, 0x90})
                                 << gray({0, 255, 255, 0, 255, 0, 0, 255}) << false;

    // Three 4-bit samples fill 12 bits, so each row takes two bytes with a padding nibble: 0x01
    // 0x20 gives 0, 1, 2. Each level v becomes v × 17, so 0xF gives 255.
    PngSpec interlaced = png(3, 3, PNG_COLOR_TYPE_GRAY, 4, {0x01, 0x20, 0x34, 0x50, 0x67, 0xF0});
    interlaced.interlaced = true;
    QTest::newRow("gray, 4 bits, interlaced")
        << interlaced << gray({0, 17, 34, 51, 68, 85, 102, 119, 255}) << false;

    PngSpec grayAlpha = png(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0x00, 0x7F});
    // Gray level 0 is marked transparent, so the first pixel gets alpha 0 and the pixel at level
    // 0x7F gets alpha 0xFF.
    grayAlpha.transparentGray = 0;
    QTest::newRow("gray with tRNS")
        << grayAlpha << bytes({0, 0, 0, 0, 0x7F, 0x7F, 0x7F, 0xFF}) << true;

    QTest::newRow("gray and alpha")
        << png(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0x0A, 0x14, 0xC8, 0xFF})
        << bytes({0x0A, 0x0A, 0x0A, 0x14, 0xC8, 0xC8, 0xC8, 0xFF}) << true;
    // Samples 1, 2, 3 come out as 3, 2, 1 because the stored order is blue, green, red, and an
    // opaque picture's fourth byte is 0.
    QTest::newRow("RGB") << png(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 0xFA, 0xFB, 0xFC})
                         << bytes({3, 2, 1, 0, 0xFC, 0xFB, 0xFA, 0}) << false;
    QTest::newRow("RGBA") << png(1, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8,
                                 {1, 2, 3, 4, 0x10, 0x20, 0x30, 0x40})
                          << bytes({3, 2, 1, 4, 0x30, 0x20, 0x10, 0x40}) << true;

    // 16-bit samples are scaled: 0xFF00 is 254 (cutting to the high byte
    // would give 255, taking one byte per channel would mix the samples up).
    QTest::newRow("RGB, 16 bits") << png(1, 1, PNG_COLOR_TYPE_RGB, 16,
                                         {0xFF, 0x00, 0x00, 0x00, 0x80, 0x80})
                                  << bytes({0x80, 0x00, 0xFE, 0x00}) << false;
    // Each 16-bit sample is divided by 257. Green 0xFFFF gives 0xFF, blue 0x8080 = 32896 gives 128
    // = 0x80, and alpha 0x4040 gives 0x40.
    QTest::newRow("RGBA, 16 bits")
        << png(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {0x00, 0x00, 0xFF, 0xFF, 0x80, 0x80, 0x40, 0x40})
        << bytes({0x80, 0xFF, 0x00, 0x40}) << true;
    // 0xFF00 = 65280 divided by 257 gives 254 = 0xFE, the same as red in the 16-bit RGB row.
    QTest::newRow("gray, 16 bits") << png(1, 1, PNG_COLOR_TYPE_GRAY, 16, {0xFF, 0x00})
                                   << bytes({0xFE, 0xFE, 0xFE, 0x00}) << false;
}

// Each row is checked twice: first the raw decoded bytes, then the QImage built from them, pixel
// by pixel.
void PngImageTest::decodesEachColourType() {
    QFETCH(PngSpec, spec);
    QFETCH(QByteArray, expected);
    QFETCH(bool, hasAlpha);

    const auto path = writeFixture("colour.png", spec);
    QVERIFY(CPngImage::IsPng(path));
    CPngImage png;
    QVERIFY(png.Load(path));
    QVERIFY(png.isLoaded());
    QCOMPARE(png.width(), spec.width);
    QCOMPARE(png.height(), spec.height);
    QCOMPARE(pixelBytes(png).toHex(' '), expected.toHex(' '));
    QCOMPARE(png.hasAlpha(), hasAlpha);

    const QImage image = png.toQImage();
    // A picture with alpha gives ARGB32. Otherwise the format is RGB32, whose pixels Qt reports
    // with alpha 0xFF.
    QCOMPARE(image.format(), hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(spec.width, spec.height));
    for (int i = 0; i < spec.width * spec.height; ++i) {
        const auto* p = reinterpret_cast<const uchar*>(expected.constData()) + 4 * i;
        // The expected fourth byte is 0 for opaque pictures, so 0xFF takes its place to match
        // RGB32's reported alpha.
        const QRgb want = qRgba(p[2], p[1], p[0], hasAlpha ? p[3] : 0xff);
        QCOMPARE(image.pixel(i % spec.width, i / spec.width), want);
    }
}

void PngImageTest::rejectsFilesWithoutSignature_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("isPng");
    QTest::newRow("empty") << QByteArray() << false;
    // Seven of the eight signature bytes are not enough. The full eight make IsPng true, yet Load
    // still fails for this row, since no chunks follow.
    QTest::newRow("seven signature bytes") << QByteArray("\x89PNG\r\n\x1a", 7) << false;
    QTest::newRow("signature only") << QByteArray("\x89PNG\r\n\x1a\n", 8) << true;
    QTest::newRow("text") << QByteArray("Just a text file, not a picture at all.\n") << false;
    QTest::newRow("JPEG start") << bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1})
                                << false;
}

void PngImageTest::rejectsFilesWithoutSignature() {
    QFETCH(QByteArray, content);
    QFETCH(bool, isPng);

    const auto path = m_temp / "not.png";
    WriteBytes(path, std::string_view(content.constData(), content.size()));
    QCOMPARE(CPngImage::IsPng(path), isPng);

    CPngImage png;
    // A good picture is loaded first, so the failed load below shows that a refusal clears the
    // earlier width, height and pixels.
    QVERIFY(png.Load(writeFixture("good.png", quadrants())));
    QVERIFY(!png.Load(path));
    QVERIFY(!png.isLoaded());
    QCOMPARE(png.width(), 0);
    QCOMPARE(png.height(), 0);
    QVERIFY(png.pixels().empty());
    QVERIFY(png.toQImage().isNull());

    QVERIFY(!CPngImage::IsPng(m_temp / "missing.png"));
    QVERIFY(!png.Load(m_temp / "missing.png"));
}

void PngImageTest::refusesDamagedFiles_data() {
    const std::string good = ReadBytes(writeFixture("noise.png", noise()));
    // The noise picture holds 32 × 32 × 3 = 3072 raw bytes. A file above 2000 bytes keeps the
    // halfway cut and the flipped byte inside the image data.
    QVERIFY(good.size() > 2000);

    QTest::addColumn<QByteArray>("content");
    const QByteArray whole = QByteArray::fromStdString(good);
    // The 8 signature bytes plus IHDR's length, type, 13 data bytes and CRC end at byte 33. So a
    // cut at 30 falls inside IHDR, and a cut at 33 falls right after it.
    QTest::newRow("cut inside IHDR") << whole.left(30);
    QTest::newRow("cut after IHDR") << whole.left(33);
    QTest::newRow("cut inside image data") << whole.left(whole.size() / 2);
    // IEND has no data, so its length, type and CRC make up the last 12 bytes.
    QTest::newRow("IEND missing") << whole.left(whole.size() - 12);
    QTest::newRow("last byte missing") << whole.left(whole.size() - 1);
    QByteArray flipped = whole;
    // XOR with 0x55 flips four bits of the middle byte. The file keeps its size, but that chunk no
    // longer matches its CRC.
    flipped[whole.size() / 2] = static_cast<char>(flipped[whole.size() / 2] ^ 0x55);
    QTest::newRow("image data damaged") << flipped;
}

void PngImageTest::refusesDamagedFiles() {
    QFETCH(QByteArray, content);
    const auto path = m_temp / "damaged.png";
    WriteBytes(path, std::string_view(content.constData(), content.size()));

    CPngImage png;
    // Every damaged form must fail outright and leave no partial pixels behind.
    QVERIFY(!png.Load(path));
    QVERIFY(!png.isLoaded());
    QVERIFY(png.pixels().empty());
}

void PngImageTest::boundsPictureSize_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("accepted");
    // 1-bit pictures of zeros: a few kilobytes of file for millions of pixels.
    QTest::newRow("16384 wide") << 16384 << 1 << true;
    // 16384 wide loads and 16385 does not. 8000 × 8000 is refused even though both sides are under
    // that width, so the total size is bounded too.
    QTest::newRow("16385 wide") << 16385 << 1 << false;
    QTest::newRow("8000 x 8000") << 8000 << 8000 << false;
}

void PngImageTest::boundsPictureSize() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, accepted);

    PngSpec spec = png(width, height, PNG_COLOR_TYPE_GRAY, 1, {});
    // For 16385 wide, each row takes (16385 + 7) / 8 = 2049 bytes. For 8000 × 8000, the rows take
    // 8,000,000 zero bytes, which compress to a small file.
    spec.rows = QByteArray(qsizetype{(width + 7) / 8} * height, '\0');
    const auto path = writeFixture("large.png", spec);
    // Keeps the fixture small, so a refusal comes from the picture's size and not the file's.
    QVERIFY(std::filesystem::file_size(path) < 100'000);

    CPngImage png;
    QCOMPARE(png.Load(path), accepted);
    QCOMPARE(png.width(), accepted ? width : 0);
}

void PngImageTest::previewStretchesPictureToClientSize() {
    QWidget parent;
    parent.resize(400, 300);
    CPngPreview preview;
    QVERIFY(preview.CreatePreview(QRect(10, 20, 200, 200), &parent));
    QCOMPARE(preview.parentWidget(), &parent);
    QCOMPARE(preview.geometry(), QRect(10, 20, 200, 200));
    QCOMPARE(preview.creationSize(), QSize(200, 200));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QVERIFY(preview.ShowPng(writeFixture("quadrants.png", quadrants())));
    QCOMPARE(preview.image().size(), QSize(100, 50));
    // The 100 × 50 picture is stretched to fill 200 × 200 without keeping its aspect: x doubles
    // and y is multiplied by four.
    QCOMPARE(preview.viewImage().size(), QSize(200, 200));

    const QImage shown = preview.grab().toImage();
    QCOMPARE(shown.size(), QSize(200, 200));
    // Each quadrant is probed at a corner and at its middle. (50, 50) maps back to source pixel
    // (25, 12) in red, and (150, 150) maps to (75, 37) in white.
    const struct {
        QPoint at;
        QColor colour;
    } probes[] = {{{0, 0}, Qt::red},       {{50, 50}, Qt::red},    {{199, 0}, Qt::green},
                  {{150, 50}, Qt::green},  {{0, 199}, Qt::blue},   {{50, 150}, Qt::blue},
                  {{199, 199}, Qt::white}, {{150, 150}, Qt::white}};
    for (const auto& probe : probes) {
        QCOMPARE(colourAt(shown, probe.at.x(), probe.at.y()), probe.colour);
    }
}

void PngImageTest::previewKeepsPictureWhenFileIsRefused() {
    CPngPreview preview;
    preview.resize(120, 80);
    QVERIFY(preview.ShowPng(writeFixture("quadrants.png", quadrants())));
    const QImage viewBefore = preview.viewImage();
    // Both the scaled view and the drawn widget are snapshotted, so the loop can show that a
    // refused file changes neither.
    const QImage shownBefore = preview.grab().toImage();

    WriteBytes(m_temp / "short.png", "\x89PNG");
    WriteBytes(m_temp / "text.png", "not a picture, although it is called one");
    std::string truncated = ReadBytes(writeFixture("noise.png", noise()));
    truncated.resize(truncated.size() / 2);
    WriteBytes(m_temp / "truncated.png", truncated);

    // missing.png is never written, so the last round covers a file that cannot be opened.
    for (const char* name : {"short.png", "text.png", "truncated.png", "missing.png"}) {
        QVERIFY2(!preview.ShowPng(m_temp / name), name);
        QCOMPARE(preview.image().size(), QSize(100, 50));
        QCOMPARE(preview.viewImage(), viewBefore);
        QCOMPARE(preview.grab().toImage(), shownBefore);
    }
}

void PngImageTest::previewWithoutPictureDrawsNothing() {
    QWidget parent;
    parent.resize(100, 100);
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::magenta);
    parent.setPalette(palette);
    CPngPreview preview;
    preview.CreatePreview(QRect(20, 20, 50, 50), &parent);

    // With nothing loaded the view image is null. Sampling every seventh pixel of the preview's
    // area finds only the parent's magenta.
    QVERIFY(preview.viewImage().isNull());
    const QImage shown = parent.grab(QRect(20, 20, 50, 50)).toImage();
    for (int y = 0; y < 50; y += 7) {
        for (int x = 0; x < 50; x += 7) {
            QCOMPARE(colourAt(shown, x, y), QColor(Qt::magenta));
        }
    }
}

void PngImageTest::previewShowsWindowBehindTransparentPixels() {
    QWidget parent;
    parent.resize(100, 100);
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::magenta);
    parent.setPalette(palette);
    CPngPreview preview;
    preview.CreatePreview(QRect(0, 0, 100, 100), &parent);

    // Left half fully transparent (stored as black), right half opaque green.
    const PngSpec spec = png(2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {0, 0, 0, 0, 0, 255, 0, 255});
    // The 2 × 1 picture is stretched over 100 × 100, so x = 5 falls on the transparent pixel and x
    // = 95 on the green one. Magenta at x = 5 rather than the stored black shows that alpha is
    // kept when drawing.
    QVERIFY(preview.ShowPng(writeFixture("transparent.png", spec)));
    const QImage shown = parent.grab().toImage();
    QCOMPARE(colourAt(shown, 5, 50), QColor(Qt::magenta));
    QCOMPARE(colourAt(shown, 95, 50), QColor(Qt::green));
}

void PngImageTest::previewFollowsResize() {
    CPngPreview preview;
    preview.resize(200, 200);
    QVERIFY(preview.ShowPng(writeFixture("quadrants.png", quadrants())));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));

    preview.resize(300, 100);
    // The comparison is retried, giving the event loop time until the view image follows the new
    // 300 × 100 size.
    QTRY_COMPARE(preview.viewImage().size(), QSize(300, 100));
    const QImage shown = preview.grab().toImage();
    QCOMPARE(colourAt(shown, 0, 0), QColor(Qt::red));
    QCOMPARE(colourAt(shown, 299, 0), QColor(Qt::green));
    QCOMPARE(colourAt(shown, 0, 99), QColor(Qt::blue));
    QCOMPARE(colourAt(shown, 299, 99), QColor(Qt::white));
}

QTEST_MAIN(PngImageTest)
#include "tst_PngImage.moc"
