/*
 * Paints the application icon at any square size and builds the small pixel mark for the font
 * list. icon works on a fixed 256-unit grid that the painter scales: red tile, clipped gold
 * sunburst and glow, the lantern, then the gold rim last so it lies on top; trueTypeMark sets
 * pixels straight from a character table.
 */
#include "IconPainter.h"

#include "DeterministicRandom.h"
#include "FestiveOrnaments.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

QImage IconPainter::icon(int size) const {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Coordinates below assume a 256-unit square; for size 32 the factor is 0.125, so the tile
    // from 8 to 248 lands on pixels 1 to 31.
    const double s = size / 256.0;
    painter.scale(s, s);
    FestiveOrnaments ornaments(painter);

    const QRectF tile(8, 8, 240, 240);
    QPainterPath shape;
    shape.addRoundedRect(tile, 52, 52);
    QRadialGradient red(QPointF(128, 110), 190);
    red.setColorAt(0.0, QColor(214, 30, 34));
    red.setColorAt(0.6, QColor(160, 12, 20));
    red.setColorAt(1.0, QColor(96, 4, 12));
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawPath(shape);

    // A gold sunburst behind the lantern gives it contrast on the red tile.
    painter.save();
    // Ray tips at radius 200 pass the farthest tile corner (about 174 from (128, 122)), so the
    // clip alone shapes their ends; restore() drops it before the lantern.
    painter.setClipPath(shape);
    const int rays = 24;
    for (int i = 0; i < rays; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / rays;
        // Each wedge fills half of its 15-degree slot, giving 24 rays with equal gaps.
        const double b = a + 3.14159265358979323846 / rays;
        QPainterPath ray;
        ray.moveTo(128, 122);
        ray.lineTo(128 + 200 * std::cos(a), 122 + 200 * std::sin(a));
        ray.lineTo(128 + 200 * std::cos(b), 122 + 200 * std::sin(b));
        ray.closeSubpath();
        painter.setBrush(QColor(255, 200, 90, 60));
        painter.drawPath(ray);
    }
    ornaments.glow(QPointF(128, 122), 100, 100, QColor(255, 214, 120, 200));
    painter.restore();

    ornaments.lantern(QPointF(128, 8), 26, 114);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(FestiveOrnaments::goldBrush(tile.topLeft(), tile.bottomRight()), 8));
    // The 8-unit pen is centred on a rect inset by 4, so its outer edge lies on the tile outline.
    painter.drawRoundedRect(tile.adjusted(4, 4, -4, -4), 48, 48);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage IconPainter::trueTypeMark() const {
    // Pixel art: '.' white, 'g' grey letter, 'b' blue letter drawn over it.
    static const char* const rows[12] = {
        "ggggggg........", "ggggggg........", "g.ggg.g........", "..ggg.bbbbbbbbb",
        "..ggg.bbbbbbbbb", "..ggg.b..bbb..b", "..ggg....bbb...", "..ggg....bbb...",
        "..ggg....bbb...", ".ggggg...bbb...", "........bbbbb..", "...............",
    };
    QImage image(15, 12, QImage::Format_RGB32);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 15; ++x) {
            QRgb colour = qRgb(255, 255, 255);
            // Any character other than 'g' or 'b' stays white.
            if (rows[y][x] == 'g') {
                colour = qRgb(128, 128, 128);
            } else if (rows[y][x] == 'b') {
                colour = qRgb(0, 0, 128);
            }
            image.setPixel(x, y, colour);
        }
    }
    return image;
}
