/*
 * Paints the festive pictures on a black canvas through FestiveOrnaments, layering them back to
 * front: red field, coin lattice, darkening, fireworks and sparkles, a screened glow, clouds, then
 * plates, frame and lanterns, so each layer covers the ones before it. Each picture seeds its own
 * DeterministicRandom with a fixed number. Fireworks, sparkles and clouds draw from it in call
 * order, so the same code always gives the same bytes, but adding, removing or reordering one of
 * those calls changes every random ornament after it. The splash checks its fonts with fontCovers
 * before it draws anything. Every picture is converted to opaque RGB32 before it is returned.
 */
#include "BackdropPainter.h"

#include "DeterministicRandom.h"
#include "FestiveOrnaments.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRawFont>
#include <cmath>

namespace {

// Firework colours shared by all four pictures, so the same kind of burst matches across them.
const QColor kFireworkGold(255, 196, 80);
const QColor kFireworkOrange(255, 140, 60);
const QColor kFireworkPale(255, 226, 170);

// The canvas starts fully black and opaque, so nothing transparent is left when it is later
// converted to RGB32.
QImage newCanvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

// True when the family resolves to a real installed font that has a glyph for
// every character, so the text cannot come out as boxes.
bool fontCovers(const QFont& font, const QString& text, QString& error) {
    // QFontInfo reports the family Qt actually matched. A different name means Qt substituted
    // another font, so the check fails before any glyph is tested.
    const QFontInfo info(font);
    if (info.family() != font.family()) {
        error = QStringLiteral("font \"%1\" is not installed (got \"%2\")")
                    .arg(font.family(), info.family());
        return false;
    }
    // Spaces are skipped because they draw nothing. The first character with no glyph stops the
    // check and is named in the error.
    const QRawFont raw = QRawFont::fromFont(font);
    for (const QChar c : text) {
        if (!c.isSpace() && !raw.supportsCharacter(c)) {
            error =
                QStringLiteral("font \"%1\" has no glyph for %2").arg(font.family(), QString(c));
            return false;
        }
    }
    return true;
}

// Gold lettering with a dark outline and a soft shadow, centred on baseline.
void goldText(QPainter& painter, const QFont& font, const QString& text, double centreX,
              double baseline, double outline, double letterSpacing = 0) {
    // The spacing goes on a copy, in absolute pixels, so the caller's font is left as it was.
    QFont spaced = font;
    if (letterSpacing != 0) {
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    }
    const QFontMetricsF metrics(spaced);
    // The measured advance includes the spacing after the last letter as well. One spacing is
    // taken off so the visible letters, not letters plus a trailing gap, are centred on centreX.
    const double width = metrics.horizontalAdvance(text) - letterSpacing;
    QPainterPath path;
    // The path starts at centreX minus half the width, on the baseline, so the text ends the same
    // distance to the right of centreX.
    path.addText(QPointF(centreX - width / 2, baseline), spaced, text);

    painter.save();
    painter.setPen(Qt::NoPen);
    // Three passes in order. First a translucent shadow shifted down and right by 0.9 and 1.2
    // times the outline. Then a dark stroke twice the outline wide, straddling the edge. Then the
    // gold fill, which covers the stroke's inner half, so an outline of the given width shows
    // outside the letters.
    painter.setBrush(QColor(40, 0, 0, 110));
    painter.drawPath(path.translated(outline * 0.9, outline * 1.2));
    painter.setPen(QPen(QColor(96, 8, 8), outline * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // The gradient spans the text's own bounding box from top to bottom, so the bright band falls
    // across the letters at any baseline.
    const QRectF box = path.boundingRect();
    QLinearGradient gold(box.topLeft(), box.bottomLeft());
    gold.setColorAt(0.0, QColor(255, 246, 196));
    gold.setColorAt(0.45, QColor(255, 214, 96));
    gold.setColorAt(0.55, QColor(236, 170, 50));
    gold.setColorAt(1.0, QColor(255, 222, 130));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gold);
    painter.drawPath(path);
    painter.restore();
}

} // namespace

QImage BackdropPainter::showBackground() const {
    QImage image = newCanvas(1024, 768);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    FestiveOrnaments ornaments(painter);
    // A fixed seed, so every run places this picture's fireworks, sparkles and clouds the same
    // way.
    DeterministicRandom random(1024768);
    const QRectF all(0, 0, 1024, 768);

    // The light centres slightly above the middle. Beyond the 720-pixel radius the gradient pads
    // with its darkest red.
    ornaments.redField(all, QPointF(512, 360), 720);
    ornaments.coinLattice(all, 56, QColor(255, 190, 110, 18), 1.2);
    ornaments.vignette(all, 0.5);

    // Fireworks only beside the text areas.
    ornaments.firework(QPointF(112, 380), 88, kFireworkGold, random);
    ornaments.firework(QPointF(912, 396), 92, kFireworkGold, random);
    ornaments.firework(QPointF(58, 572), 42, kFireworkOrange, random);
    ornaments.firework(QPointF(966, 596), 46, kFireworkPale, random);
    ornaments.firework(QPointF(184, 560), 28, kFireworkPale, random);
    ornaments.firework(QPointF(846, 552), 30, kFireworkOrange, random);
    // Sparkles are kept out of the rectangle from 196,96 to 828,536, which holds the prompt and
    // the list rows.
    ornaments.sparkles(QRectF(20, 120, 984, 560), 26, 7, random, QRectF(196, 96, 632, 440));

    // Soft light where the prize picture stands, and clouds along the bottom.
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    // The glow is drawn in Screen mode, which only lightens. Switching back to SourceOver straight
    // after lets the clouds and plates cover what is below them.
    ornaments.glow(QPointF(512, 640), 260, 110, QColor(255, 160, 60, 70));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The cloud band fills the bottom 68 pixels, under the footer line.
    ornaments.cloudBand(QRectF(0, 700, 1024, 68), 0.8, random);

    // Plates under the main title and the list.
    ornaments.banner(QRectF(120, 10, 784, 80), 1.0);
    // A translucent dark plate behind the six list rows, with gold borders and diamonds.
    ornaments.panel(QRectF(226, 226, 458, 298), 16, 1.0);

    // The frame sits 5 pixels in from each edge.
    ornaments.goldFrame(all.adjusted(5, 5, -5, -5), 1.0);
    ornaments.lantern(QPointF(80, 0), 30, 76);
    ornaments.lantern(QPointF(944, 0), 30, 76);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage BackdropPainter::wideShowBackground() const {
    // At 2 image pixels per scene pixel the image is 4096 x 1792.
    const int scale = kWidePixelsPerScenePixel;
    QImage image = newCanvas(kWideWidth * scale, kWideHeight * scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything below is placed in scene pixels, as the built-in picture is.
    painter.scale(scale, scale);
    // The scale is applied first, so this translation is in scene units. Scene x maps to image x
    // as (x + 512) * 2: scene 0 lands at 1024, scene 1024 at 3072, and scene y -64 at image row 0.
    painter.translate(-kWideLeft, -kWideTop);
    FestiveOrnaments ornaments(painter);
    // This seed differs from showBackground's, so the six fireworks shared with it get their own
    // ray counts and turns, not copies.
    DeterministicRandom random(20480896);
    // The field spans scene x -512..1536 and y -64..832. For the lattice it is widened left and up
    // by 56 - 512 % 56 = 48 and 56 - 64 % 56 = 48, to -560 and -112. Both are multiples of 56, so
    // the circles fall on the same grid as showBackground's lattice, which starts at 0.
    const QRectF all(kWideLeft, kWideTop, kWideWidth, kWideHeight);
    const QRectF scene(0, 0, 1024, 768);

    // The light reaches the sides of a 16:9 screen, and fades beyond.
    ornaments.redField(all, QPointF(512, 360), 980);
    // The lattice on the built-in picture's grid, so the scene looks the same.
    ornaments.coinLattice(all.adjusted(-(56 - (-kWideLeft) % 56), -(56 - (-kWideTop) % 56), 0, 0),
                          56, QColor(255, 190, 110, 18), 1.2);
    // Darker towards the edges of a 16:9 screen and darker still beyond.
    QRadialGradient shade(scene.center(), std::hypot(1366.0, 768.0) * 0.62);
    // These are the vignette's stops with half strength (alpha 128), but centred on the 1024 x 768
    // scene and sized from a 1366 x 768 extent instead of the whole field. The darkening therefore
    // begins near a 16:9 screen's edges, not near the far edges of the wide field.
    shade.setColorAt(0.0, QColor(0, 0, 0, 0));
    shade.setColorAt(0.6, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(30, 0, 0, 128));
    painter.fillRect(all, shade);

    // The built-in picture's fireworks beside the text areas, for a 4:3 screen…
    ornaments.firework(QPointF(112, 380), 88, kFireworkGold, random);
    ornaments.firework(QPointF(912, 396), 92, kFireworkGold, random);
    ornaments.firework(QPointF(58, 572), 42, kFireworkOrange, random);
    ornaments.firework(QPointF(966, 596), 46, kFireworkPale, random);
    ornaments.firework(QPointF(184, 560), 28, kFireworkPale, random);
    ornaments.firework(QPointF(846, 552), 30, kFireworkOrange, random);
    // …and more on the sides a wide screen adds (16:10 starts 102 pixels out,
    // 16:9 171, 21:9 384).
    ornaments.firework(QPointF(-92, 250), 70, kFireworkPale, random);
    ornaments.firework(QPointF(1118, 236), 74, kFireworkOrange, random);
    ornaments.firework(QPointF(-110, 470), 52, kFireworkGold, random);
    ornaments.firework(QPointF(1132, 500), 56, kFireworkGold, random);
    ornaments.firework(QPointF(-270, 330), 96, kFireworkGold, random);
    ornaments.firework(QPointF(1296, 340), 100, kFireworkGold, random);
    ornaments.firework(QPointF(-300, 600), 54, kFireworkOrange, random);
    ornaments.firework(QPointF(1320, 610), 58, kFireworkPale, random);
    // Sparkles cover scene x -480..1504 but stay out of the same text rectangle as in
    // showBackground.
    ornaments.sparkles(QRectF(-480, 80, 1984, 620), 64, 7, random, QRectF(196, 96, 632, 440));

    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    ornaments.glow(QPointF(512, 640), 260, 110, QColor(255, 160, 60, 70));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Clouds run across the whole field width, so cropping to any screen shape keeps the band
    // unbroken.
    ornaments.cloudBand(QRectF(kWideLeft, 700, kWideWidth, 68), 0.8, random);

    ornaments.banner(QRectF(120, 10, 784, 80), 1.0);
    ornaments.panel(QRectF(226, 226, 458, 298), 16, 1.0);

    ornaments.lantern(QPointF(80, 0), 30, 76);
    ornaments.lantern(QPointF(944, 0), 30, 76);
    // The extra lanterns hang from scene y -64, the field's top edge, so their cords start at the
    // top of the image.
    ornaments.lantern(QPointF(-88, -64), 90, 80);
    ornaments.lantern(QPointF(1112, -64), 90, 80);
    ornaments.lantern(QPointF(-250, -64), 50, 70);
    ornaments.lantern(QPointF(1274, -64), 50, 70);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage BackdropPainter::fullScreenBackground() const {
    QImage image = newCanvas(1920, 1080);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    FestiveOrnaments ornaments(painter);
    DeterministicRandom random(19201080);
    const QRectF all(0, 0, 1920, 1080);
    // The scale from 768 to 1080 rows is 1.40625. It widens the lattice spacing to about 78.75
    // pixels and the frame lines to match.
    const double s = 1080.0 / 768.0;

    ornaments.redField(all, QPointF(960, 470), 1250);
    // The lattice is fainter here (alpha 14) than in the 1024 x 768 picture.
    ornaments.coinLattice(all, 56 * s, QColor(255, 190, 110, 14), 1.2 * s);
    ornaments.vignette(all, 0.5);

    ornaments.firework(QPointF(1470, 262), 140, kFireworkGold, random);
    ornaments.firework(QPointF(1790, 600), 100, kFireworkPale, random);
    ornaments.firework(QPointF(120, 610), 96, kFireworkGold, random);
    ornaments.firework(QPointF(1250, 130), 62, kFireworkOrange, random);
    ornaments.firework(QPointF(330, 850), 60, kFireworkOrange, random);
    ornaments.firework(QPointF(1560, 850), 66, kFireworkOrange, random);
    ornaments.sparkles(QRectF(30, 160, 1860, 780), 60, 9, random, QRectF(240, 120, 1180, 700));

    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    ornaments.glow(QPointF(960, 900), 420, 150, QColor(255, 160, 60, 70));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    ornaments.cloudBand(QRectF(0, 980, 1920, 100), 1.1, random);

    // The frame sits 7 pixels in, and its line widths, corner inset and spiral size are all
    // multiplied by s.
    ornaments.goldFrame(all.adjusted(7, 7, -7, -7), s);
    ornaments.lantern(QPointF(96, 0), 40, 96);
    // The two right-hand lanterns differ in cord length and width, so they hang at different
    // heights.
    ornaments.lantern(QPointF(1816, 0), 52, 118);
    ornaments.lantern(QPointF(1680, 0), 120, 86);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage BackdropPainter::splash(QString& error) const {
    const QString title = QStringLiteral("幸运抽奖");
    const QString name = QStringLiteral("ZANFOR");
    const QString motto = QStringLiteral("新春联欢 · 好运连连");

    QFont titleFont(QStringLiteral("AR PL UKai CN"));
    titleFont.setPixelSize(96);
    QFont nameFont(QStringLiteral("Noto Serif CJK SC"));
    nameFont.setPixelSize(34);
    nameFont.setWeight(QFont::Bold);
    QFont mottoFont(QStringLiteral("Noto Serif CJK SC"));
    mottoFont.setPixelSize(19);
    // The checks short-circuit, so the error names only the first font or glyph that fails.
    if (!fontCovers(titleFont, title, error) || !fontCovers(nameFont, name, error) ||
        !fontCovers(mottoFont, motto, error)) {
        // A null image tells the caller nothing was drawn, and the message is in error.
        return QImage();
    }

    // Nothing is drawn until all three fonts have passed their checks.
    QImage image = newCanvas(531, 449);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    FestiveOrnaments ornaments(painter);
    DeterministicRandom random(531449);
    const QRectF all(0, 0, 531, 449);

    ornaments.redField(all, QPointF(265, 210), 380);
    ornaments.coinLattice(all, 38, QColor(255, 190, 110, 20), 1.0);
    ornaments.vignette(all, 0.45);

    ornaments.firework(QPointF(158, 92), 60, kFireworkGold, random);
    ornaments.firework(QPointF(376, 88), 64, kFireworkPale, random);
    ornaments.firework(QPointF(268, 40), 30, kFireworkOrange, random);
    // Sparkles stay out of the block from 90,140 to 440,380, which holds the title, divider, name
    // and motto.
    ornaments.sparkles(QRectF(20, 20, 491, 360), 16, 6, random, QRectF(90, 140, 350, 240));

    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    ornaments.glow(QPointF(265, 215), 220, 90, QColor(255, 150, 60, 70));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    ornaments.cloudBand(QRectF(0, 398, 531, 51), 0.62, random);

    // 265.5 is half of 531, so the title is centred across the splash.
    goldText(painter, titleFont, title, 265.5, 250, 3.0);

    // A divider with a diamond, then the name and the motto.
    QLinearGradient rule(QPointF(150, 0), QPointF(381, 0));
    // The gradient runs from x 150 to 381, but the line runs from 140 to 391. With the default pad
    // spread the ends stay fully transparent, and the line is opaque only at its centre, 265.5.
    rule.setColorAt(0.0, QColor(246, 196, 83, 0));
    rule.setColorAt(0.5, QColor(246, 196, 83, 255));
    rule.setColorAt(1.0, QColor(246, 196, 83, 0));
    painter.setPen(QPen(QBrush(rule), 1.6));
    painter.drawLine(QPointF(140, 280), QPointF(391, 280));
    // The diamond sits on the divider's centre.
    ornaments.diamond(QPointF(265.5, 280), 6);

    // The name gets a thinner outline than the title and 9 pixels of letter spacing.
    goldText(painter, nameFont, name, 265.5, 330, 1.6, 9);
    painter.setFont(mottoFont);
    painter.setPen(QColor(255, 226, 160, 230));
    // The motto is plain text with no outline, centred by its measured width.
    const double mottoWidth = QFontMetricsF(mottoFont).horizontalAdvance(motto);
    painter.drawText(QPointF(265.5 - mottoWidth / 2, 368), motto);

    // The frame is 4 pixels in, with its widths scaled by 0.8 for the small picture.
    ornaments.goldFrame(all.adjusted(4, 4, -4, -4), 0.8);
    ornaments.lantern(QPointF(64, 0), 20, 56);
    ornaments.lantern(QPointF(467, 0), 20, 56);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}
