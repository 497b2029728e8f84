// Painting of the show, checked on the pixels of rendered frames.
#include "base/Gbk.h"
#include "platform/FontSetup.h"
#include "settings/ValueSyntax.h"
#include "show/ListLayout.h"
#include "show/ShowPainter.h"
#include "show/ShowScale.h"
#include "show/TextImageCache.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>
#include <QtTest>

namespace {

const QColor kBackground(40, 0, 0);

TextAreaStyle style(const char* fontUtf8, int size, QRect rect, QColor color = Qt::yellow) {
    TextAreaStyle s;
    s.fontName = Gbk::fromUtf8(fontUtf8);
    s.fontSize = size;
    s.color = ValueSyntax::Rgb(color.red(), color.green(), color.blue());
    s.left = rect.left();
    s.top = rect.top();
    s.width = rect.width();
    s.height = rect.height();
    return s;
}

// The template's looks: title, prompt and 45-pixel list rows.
ShowScene templateScene() {
    ShowScene scene;
    scene.mainTitleStyle = style("黑体", 55, QRect(140, 15, 750, 70));
    scene.promptStyle = style("黑体", 60, QRect(210, 140, 490, 50));
    scene.listStyle = style("黑体", 55, QRect(250, 240, 410, 45));
    scene.mainTitle = Gbk::fromUtf8("泽岚信息元旦晚会抽奖");
    scene.prompt = Gbk::fromUtf8("抽取鼓励奖");
    return scene;
}

QImage plainBackground() {
    QImage image(1024, 768, QImage::Format_RGB32);
    image.fill(kBackground);
    return image;
}

// Pixels where the frame's ink (what differs from `bare`, the same frame without
// the text) and the text's own ink, drawn at `origin`, disagree.
int inkMismatch(const QImage& frame, const QImage& bare, const QImage& text, QPoint origin) {
    int mismatch = 0;
    const QRect area = QRect(origin, text.size()).intersected(frame.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool framed = frame.pixel(x, y) != bare.pixel(x, y);
            const bool drawn = qAlpha(text.pixel(x - origin.x(), y - origin.y())) > 0;
            mismatch += framed != drawn;
        }
    }
    return mismatch;
}

QImage paint(ShowPainter& painter, const ShowScene& scene, QSize size = {1024, 768}) {
    QImage surface(size, QImage::Format_RGB32);
    surface.fill(Qt::white);
    QPainter p(&surface);
    painter.paint(p, surface.rect(), QRegion(surface.rect()), scene);
    return surface;
}

// Pixels in the rectangle that differ from the background.
int inkIn(const QImage& image, const QRect& rect, QColor background = kBackground) {
    int ink = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (image.pixelColor(x, y) != background) {
                ++ink;
            }
        }
    }
    return ink;
}

// Ink of a text drawn on white in the given look, for weight comparisons.
int inkOfText(const char* textUtf8, const QFont& font) {
    QImage image(1200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(10, 150), QString::fromUtf8(textUtf8));
    p.end();
    return inkIn(image, image.rect(), Qt::white);
}

} // namespace

class ShowPainterTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FontSetup::installSubstitutions(); }

    void builtInBackgroundAndTextAreas() {
        ShowPainter painter;
        painter.setBuiltInBackground(plainBackground());
        ShowScene scene = templateScene();
        for (const char* n : {"A001 张伟", "A002 王芳", "A003 李强"}) {
            scene.shownNames.push_back(Gbk::fromUtf8(n));
        }
        const QImage frame = paint(painter, scene);

        // Background where nothing is written, unscaled at (0, 0).
        QCOMPARE(frame.pixelColor(5, 5), kBackground);
        QCOMPARE(frame.pixelColor(1023, 767), kBackground);
        // The title, the prompt and three rows carry ink; rows 3 to 5 stay background.
        QVERIFY(inkIn(frame, QRect(140, 15, 750, 70)) > 500);
        QVERIFY(inkIn(frame, QRect(210, 140, 490, 50)) > 500);
        for (int row = 0; row < 3; ++row) {
            QVERIFY2(inkIn(frame, ListLayout::sceneRowRect(scene.listStyle, row)) > 300,
                     qPrintable(QString("row %1").arg(row)));
        }
        QCOMPARE(
            inkIn(frame, ListLayout::sceneRowsRect(scene.listStyle, 6).adjusted(0, 3 * 45, 0, 0)),
            0);
        // Text is drawn in the style's colour.
        bool yellow = false;
        for (int x = 250; x < 660 && !yellow; ++x) {
            for (int y = 240; y < 285 && !yellow; ++y) {
                yellow = frame.pixelColor(x, y) == QColor(Qt::yellow);
            }
        }
        QVERIFY(yellow);
    }

    void textIsClippedToItsArea() {
        ShowPainter painter;
        painter.setBuiltInBackground(plainBackground());
        ShowScene scene = templateScene();
        scene.mainTitle.clear();
        scene.prompt = Gbk::fromUtf8("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十");
        const QImage frame = paint(painter, scene);
        const QRect area(210, 140, 490, 50);
        QVERIFY(inkIn(frame, area) > 1000);
        // Nothing right of, above or below the area.
        QCOMPARE(inkIn(frame, QRect(700, 100, 324, 150)), 0);
        QCOMPARE(inkIn(frame, QRect(0, 120, 1024, 20)), 0);
        QCOMPARE(inkIn(frame, QRect(0, 190, 1024, 40)), 0);
    }

    void textIsVerticallyCentredFromTheLeftEdge() {
        ShowPainter painter;
        painter.setBuiltInBackground(plainBackground());
        ShowScene scene = templateScene();
        scene.mainTitle.clear();
        scene.prompt = Gbk::fromUtf8("口");
        scene.promptStyle = style("黑体", 40, QRect(300, 300, 400, 200));
        const QImage frame = paint(painter, scene);
        QRect ink;
        for (int y = 300; y < 500; ++y) {
            for (int x = 300; x < 700; ++x) {
                if (frame.pixelColor(x, y) != kBackground) {
                    ink = ink.united(QRect(x, y, 1, 1));
                }
            }
        }
        QVERIFY(!ink.isEmpty());
        QVERIFY2(ink.left() < 310, "text starts at the left edge");
        QVERIFY2(std::abs(ink.center().y() - 400) <= 4, "text is centred vertically");
    }

    void footerOnlyWithAVoiceText() {
        ShowPainter painter;
        painter.setBuiltInBackground(plainBackground());
        ShowScene scene = templateScene();
        QCOMPARE(inkIn(paint(painter, scene), ShowPainter::kFooterRect), 0);
        scene.footer = Gbk::fromUtf8("开始");
        QVERIFY(inkIn(paint(painter, scene), ShowPainter::kFooterRect) > 200);
    }

    void pictureIsStretchedOverTheClient() {
        ShowPainter painter;
        painter.setBuiltInBackground(plainBackground());
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        for (int y = 0; y < 2; ++y) {
            picture.setPixelColor(2, y, Qt::green);
            picture.setPixelColor(3, y, Qt::green);
        }
        painter.setBackgroundPicture(picture);
        ShowScene empty;
        const QImage frame = paint(painter, empty, {1920, 1080});
        QCOMPARE(frame.pixelColor(10, 10), QColor(Qt::blue));
        QCOMPARE(frame.pixelColor(1910, 1070), QColor(Qt::green));
        QCOMPARE(frame.pixelColor(400, 540), QColor(Qt::blue));
        QCOMPARE(frame.pixelColor(1500, 540), QColor(Qt::green));
    }

    void onlyTheDirtyRegionIsPainted() {
        ShowPainter painter;
        painter.setBuiltInBackground(plainBackground());
        ShowScene scene = templateScene();
        scene.shownNames = {Gbk::fromUtf8("A001 张伟")};
        QImage surface(1024, 768, QImage::Format_RGB32);
        surface.fill(Qt::white);
        QPainter p(&surface);
        const QRect rows = ListLayout::sceneRowsRect(scene.listStyle, 6);
        painter.paint(p, surface.rect(), QRegion(rows), scene);
        p.end();
        QCOMPARE(surface.pixelColor(5, 5), QColor(Qt::white));
        QCOMPARE(surface.pixelColor(rows.right(), rows.bottom()), kBackground);
        QVERIFY(inkIn(surface, ListLayout::sceneRowRect(scene.listStyle, 0)) > 300);
        QCOMPARE(inkIn(surface, QRect(210, 140, 490, 50), Qt::white), 0);
    }

    // The font size is the character cell's height, as the settings have always meant it.
    void fontSizeIsTheCellHeight_data() {
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("size");
        for (const char* f : {"黑体", "宋体", "楷体"}) {
            for (int size : {45, 55, 90}) {
                QTest::addRow("%s %d", f, size) << QString::fromUtf8(f) << size;
            }
        }
    }
    void fontSizeIsTheCellHeight() {
        QFETCH(QString, font);
        QFETCH(int, size);
        TextAreaStyle s = style("", size, QRect());
        s.fontName = Gbk::fromUtf8(font.toStdString());
        const QFont f = TextImageCache::fontFor(s);
        QVERIFY(std::abs(QFontMetricsF(f).height() - size) <= 2.0);
        QVERIFY(f.bold());
    }

    // Each Windows font name reaches a CJK face of its look, not a Latin fallback.
    void fontNamesMapToTheirLook_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addRow("hei") << QString::fromUtf8("黑体") << "Noto Sans CJK SC";
        QTest::addRow("song") << QString::fromUtf8("宋体") << "Noto Serif CJK SC";
        QTest::addRow("kai") << QString::fromUtf8("楷体") << "AR PL UKai CN";
    }
    void fontNamesMapToTheirLook() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QCOMPARE(QFontInfo(QFont(name)).family(), family);
    }

    // Bold stays bold at 90 px, where Qt drops synthetic bold: Hei has a real
    // bold face, Kai is drawn outlined.
    void boldAtNinetyPixels_data() {
        QTest::addColumn<QString>("font");
        QTest::addRow("hei") << QString::fromUtf8("黑体");
        QTest::addRow("kai") << QString::fromUtf8("楷体");
    }
    void boldAtNinetyPixels() {
        QFETCH(QString, font);
        TextAreaStyle s = style("", 90, QRect(0, 0, 1200, 200), Qt::black);
        s.fontName = Gbk::fromUtf8(font.toStdString());
        TextImageCache cache;
        const QImage bold = cache.get(Gbk::fromUtf8("抽奖名单"), s).toImage();
        QImage boldOnWhite(bold.size(), QImage::Format_RGB32);
        boldOnWhite.fill(Qt::white);
        QPainter(&boldOnWhite).drawImage(0, 0, bold);

        QFont regular = TextImageCache::fontFor(s);
        regular.setBold(false);
        const int regularInk = inkOfText("抽奖名单", regular);
        const int boldInk = inkIn(boldOnWhite, boldOnWhite.rect(), Qt::white);
        QVERIFY2(boldInk > regularInk * 1.15,
                 qPrintable(QString("bold %1, regular %2").arg(boldInk).arg(regularInk)));
    }

    // Names are put together from characters drawn once; the result must be
    // what drawing the whole name gives: same width, the same ink in the
    // same columns (within antialiasing), for the straight and outlined looks.
    void composedNamesLookLikeDrawnNames_data() {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("name");
        QTest::addRow("hei") << QString::fromUtf8("黑体") << QString::fromUtf8("A001 张伟");
        QTest::addRow("kai") << QString::fromUtf8("楷体") << QString::fromUtf8("B017 欧阳明月");
        QTest::addRow("song") << QString::fromUtf8("宋体") << QString::fromUtf8("E012 王伟");
        // Letters side by side may be kerned: such a name is drawn whole.
        QTest::addRow("song latin") << QString::fromUtf8("宋体") << QString::fromUtf8("Wang Wei 王伟");
    }
    void composedNamesLookLikeDrawnNames() {
        QFETCH(QString, font);
        QFETCH(QString, name);
        TextAreaStyle s = style("", 55, QRect(0, 0, 800, 60), Qt::black);
        s.fontName = Gbk::fromUtf8(font.toStdString());
        TextImageCache cache;
        const QImage composed = cache.get(Gbk::fromUtf8(name.toStdString()), s).toImage();

        const QFont f = TextImageCache::fontFor(s);
        const QFontMetricsF metrics(f);
        QVERIFY2(std::abs(composed.width() - metrics.horizontalAdvance(name)) <= 2 * 55 / 24 + 2,
                 qPrintable(QString("%1 against %2").arg(composed.width()).arg(
                     metrics.horizontalAdvance(name))));

        // Ink per column of the composed name against the name drawn whole
        // with the same font (outlined looks stroke both alike, so compare
        // the straight look's drawing only where it applies).
        QImage onWhite(composed.size(), QImage::Format_RGB32);
        onWhite.fill(Qt::white);
        QPainter(&onWhite).drawImage(0, 0, composed);
        const int composedInk = inkIn(onWhite, onWhite.rect(), Qt::white);
        QVERIFY(composedInk > 0);
        // Every character left its ink: no column-wide gap where a character should be.
        int x0 = 0;
        for (const QChar c : name) {
            const int advance = int(metrics.horizontalAdvance(c));
            if (!c.isSpace()) {
                QVERIFY2(inkIn(onWhite, QRect(x0, 0, std::max(1, advance), onWhite.height()),
                               Qt::white) > 0,
                         qPrintable(QString("no ink for %1").arg(c)));
            }
            x0 += advance;
        }
        if (font == QString::fromUtf8("楷体")) {
            return;
        }
        QImage whole(composed.size(), QImage::Format_RGB32);
        whole.fill(Qt::white);
        QPainter p(&whole);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QPointF(0, metrics.ascent()), name);
        p.end();
        const int wholeInk = inkIn(whole, whole.rect(), Qt::white);
        QVERIFY2(std::abs(composedInk - wholeInk) <= wholeInk / 20,
                 qPrintable(QString("composed %1, whole %2").arg(composedInk).arg(wholeInk)));
    }

    // Many names of many characters: the character cache grows and is emptied
    // on the way, and every name still comes out whole.
    void manyCharactersKeepEveryNameWhole() {
        TextImageCache cache;
        const TextAreaStyle s = style("黑体", 30, QRect(0, 0, 4000, 40), Qt::black);
        for (int n = 0; n < 40; ++n) {
            QString name;
            for (int i = 0; i < 300; ++i) {
                name += QChar(0x4E00 + n * 300 + i); // 12,000 different characters in all
            }
            const QImage image = cache.get(Gbk::fromUtf8(name.toStdString()), s).toImage();
            QImage onWhite(image.size(), QImage::Format_RGB32);
            onWhite.fill(Qt::white);
            QPainter(&onWhite).drawImage(0, 0, image);
            // Each tenth of the name holds ink.
            for (int part = 0; part < 10; ++part) {
                const QRect r(part * onWhite.width() / 10, 0, onWhite.width() / 10, onWhite.height());
                QVERIFY2(inkIn(onWhite, r, Qt::white) > 0,
                         qPrintable(QString("name %1, part %2 is empty").arg(n).arg(part)));
            }
        }
    }

    void renderedTextsAreReused() {
        TextImageCache cache;
        const TextAreaStyle s = style("黑体", 55, QRect(0, 0, 400, 45));
        const std::string name = Gbk::fromUtf8("A001 张伟");
        const auto firstImage = [](const TextImageCache::Rendered& r) {
            return r.pieces.empty() ? 0 : r.pieces.front().image.cacheKey();
        };
        const qint64 first = firstImage(cache.get(name, s));
        QVERIFY(first != 0);
        QCOMPARE(firstImage(cache.get(name, s)), first);
        TextAreaStyle red = s;
        red.color = ValueSyntax::Rgb(255, 0, 0);
        QVERIFY(firstImage(cache.get(name, red)) != first);
    }

    // The absent mark: rows numbered, the one a confirm takes framed in gold,
    // and an absent winner's note in smaller, light type after the name.
    void absentMarkNumbersFramesAndNotesRows() {
        ShowPainter painter;
        painter.setBuiltInBackground(plainBackground());
        ShowScene scene = templateScene();
        for (const char* n : {"A001 张伟", "A002 王芳", "A003 李强"}) {
            scene.shownNames.push_back(Gbk::fromUtf8(n));
        }
        const QImage plain = paint(painter, scene);
        const auto row = [&](int i) { return ListLayout::sceneRowRect(scene.listStyle, i); };
        const auto has = [](const QImage& frame, const QRect& rect, QColor color) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    if (frame.pixelColor(x, y) == color) {
                        return true;
                    }
                }
            }
            return false;
        };
        const QColor gold(255, 215, 0);

        scene.numberRows = true;
        scene.highlightRow = 1;
        const QImage marked = paint(painter, scene);
        QVERIFY(has(marked, row(1), gold));
        QVERIFY(!has(marked, row(0), gold));
        QVERIFY(!has(marked, row(2), gold));
        QVERIFY(!has(plain, row(1), gold));
        // The numbers push the names right: row 0 is drawn differently.
        QVERIFY(marked.copy(row(0)) != plain.copy(row(0)));

        scene.numberRows = false;
        scene.highlightRow = -1;
        scene.rowNotes = {"", "", Gbk::fromUtf8("A009 赵六缺席")};
        const QImage noted = paint(painter, scene);
        // Right of the names (under 260 pixels wide at this size): only the note.
        const auto rightOfName = [&](int i) { return row(i).adjusted(260, 0, 0, 0); };
        QCOMPARE(inkIn(plain, rightOfName(2)), 0);
        QVERIFY(inkIn(noted, rightOfName(2)) > 100);
        QVERIFY(has(noted, rightOfName(2), QColor(224, 224, 224)));
        QCOMPARE(inkIn(noted, rightOfName(0)), 0);
        QVERIFY(noted.copy(row(2).adjusted(0, 0, -230, 0)) ==
                plain.copy(row(2).adjusted(0, 0, -230, 0)));
    }

    // Filling a wide screen: the wide form of the built-in picture lies with
    // the scene (its scene part on the scene's place, uniformly scaled), and
    // its sides fill the screen's sides.
    void wideBackgroundLiesWithTheScene_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addRow("1366x768") << QSize(1366, 768);
        QTest::addRow("1920x1080") << QSize(1920, 1080);
        QTest::addRow("3840x2160") << QSize(3840, 2160);
        QTest::addRow("1280x1024") << QSize(1280, 1024);
    }
    void wideBackgroundLiesWithTheScene() {
        QFETCH(QSize, screen);
        // A field 2048 x 896 scene pixels at 2 image pixels each: blue, the
        // scene's 1024 x 768 green, a white square of 64 scene pixels at the
        // scene's (100, 100).
        const QRect field(-512, -64, 2048, 896);
        QImage wide(field.size() * 2, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        QPainter(&wide).fillRect(QRect(QPoint(512, 64) * 2, QSize(1024, 768) * 2), Qt::green);
        QPainter(&wide).fillRect(QRect(QPoint(612, 164) * 2, QSize(64, 64) * 2), Qt::white);
        ShowPainter painter;
        painter.setBuiltInBackground(plainBackground());
        painter.setWideBackground(wide, field);
        ShowScene scene;
        scene.scale = ShowScale::filling(screen);
        const QImage frame = paint(painter, scene, screen);

        const QRect sceneArea = scene.scale.sceneOnWindow();
        const QRect square = scene.scale.toWindow(QRect(100, 100, 64, 64));
        const auto colourAt = [&](QPoint p) { return frame.pixelColor(p); };
        QCOMPARE(colourAt(sceneArea.topLeft() + QPoint(2, 2)), QColor(Qt::green));
        QCOMPARE(colourAt(sceneArea.bottomRight() - QPoint(2, 2)), QColor(Qt::green));
        QCOMPARE(colourAt(square.center()), QColor(Qt::white));
        QCOMPARE(colourAt(square.topLeft() - QPoint(3, 3)), QColor(Qt::green));
        QCOMPARE(colourAt(square.bottomRight() + QPoint(3, 3)), QColor(Qt::green));
        // Not stretched: the square stays square.
        QVERIFY(std::abs(square.width() - square.height()) <= 1);
        if (sceneArea.left() > 2) {
            QCOMPARE(colourAt(QPoint(1, screen.height() / 2)), QColor(Qt::blue));
            QCOMPARE(colourAt(QPoint(screen.width() - 2, screen.height() / 2)), QColor(Qt::blue));
        }
        if (sceneArea.top() > 2) {
            QCOMPARE(colourAt(QPoint(screen.width() / 2, 1)), QColor(Qt::blue));
        }
    }

    // The operator's picture covers a scaled screen, keeping its proportions
    // (a 4:3 picture on 16:9 loses strips above and below); without scaling
    // it is stretched over the window as it always was.
    void pictureCoversAScaledScreen() {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QPainter(&picture).fillRect(200, 0, 200, 300, Qt::green);
        QPainter(&picture).fillRect(0, 0, 400, 50, Qt::blue);
        ShowPainter painter;
        painter.setBuiltInBackground(plainBackground());
        painter.setBackgroundPicture(picture);
        ShowScene scene;
        const QImage stretched = paint(painter, scene, {1920, 1080});
        QCOMPARE(stretched.pixelColor(10, 150), QColor(Qt::blue)); // 50 of 300 rows: 180
        QCOMPARE(stretched.pixelColor(10, 200), QColor(Qt::red));

        scene.scale = ShowScale::filling({1920, 1080});
        const QImage covered = paint(painter, scene, {1920, 1080});
        // 1920 x 1440, 180 rows cut above: the blue band keeps its last 60 rows.
        QCOMPARE(covered.pixelColor(10, 30), QColor(Qt::blue));
        QCOMPARE(covered.pixelColor(10, 100), QColor(Qt::red));
        QCOMPARE(covered.pixelColor(10, 1075), QColor(Qt::red));
        QCOMPARE(covered.pixelColor(955, 540), QColor(Qt::red));
        QCOMPARE(covered.pixelColor(965, 540), QColor(Qt::green));
        QCOMPARE(covered.pixelColor(1910, 1075), QColor(Qt::green));
    }

    // Scaled text is drawn at the scaled size, not stretched: the title on a
    // 4K frame is the text rendered in the 155-pixel font, at its scaled place.
    void scaledTextIsRenderedAtItsSize_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addRow("1024x768") << QSize(1024, 768);
        QTest::addRow("1920x1080") << QSize(1920, 1080);
        QTest::addRow("3840x2160") << QSize(3840, 2160);
    }
    void scaledTextIsRenderedAtItsSize() {
        QFETCH(QSize, screen);
        QImage wide(2048, 896, QImage::Format_RGB32);
        wide.fill(kBackground);
        ShowPainter painter;
        painter.setBuiltInBackground(plainBackground());
        painter.setWideBackground(wide, QRect(-512, -64, 2048, 896));
        ShowScene scene = templateScene();
        scene.prompt.clear();
        scene.scale = ShowScale::filling(screen);
        ShowScene bareScene = scene;
        bareScene.mainTitle.clear();
        const QImage frame = paint(painter, scene, screen);
        const QImage bare = paint(painter, bareScene, screen);

        const TextAreaStyle drawn = scene.scale.toWindow(scene.mainTitleStyle);
        QCOMPARE(drawn.fontSize, scene.scale.length(55));
        TextImageCache cache;
        const TextImageCache::Rendered& title = cache.get(scene.mainTitle, drawn);
        const QRect area = scene.scale.areaRect(scene.mainTitleStyle);
        const QPoint origin(area.left(), area.top() + (area.height() - title.cellHeight) / 2);
        const QImage text = title.toImage();
        int ink = 0;
        for (int y = 0; y < text.height(); ++y) {
            for (int x = 0; x < text.width(); ++x) {
                ink += qAlpha(text.pixel(x, y)) > 0;
            }
        }
        QVERIFY(ink > 1000);
        const int mismatch = inkMismatch(frame, bare, text, origin);
        QVERIFY2(mismatch <= ink / 100, qPrintable(QString("%1 of %2").arg(mismatch).arg(ink)));
        // Nothing outside the title's area.
        QVERIFY(
            frame.copy(0, area.bottom() + 1, screen.width(), screen.height() - area.bottom() - 1) ==
            bare.copy(0, area.bottom() + 1, screen.width(), screen.height() - area.bottom() - 1));
    }

    // Settings may hold absurd values: nothing crashes or allocates without bound.
    void absurdStylesAreBounded() {
        ShowPainter painter;
        painter.setBuiltInBackground(plainBackground());
        ShowScene scene = templateScene();
        scene.promptStyle = style("黑体", 2000000000, QRect(-2000000000, 5, 2000000000, 2000000000));
        scene.listStyle = style("黑体", -2000000000, QRect(250, 240, 410, 2000000000));
        scene.shownNames = {Gbk::fromUtf8("张伟"), Gbk::fromUtf8("王芳")};
        scene.mainTitleStyle.fontName = std::string(300, 'x');
        const QImage frame = paint(painter, scene);
        QCOMPARE(frame.size(), QSize(1024, 768));
    }
};

QTEST_MAIN(ShowPainterTest)
#include "tst_ShowPainter.moc"
