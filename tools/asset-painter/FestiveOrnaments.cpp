/*
 * Draws the reusable ornaments through the QPainter it is given; the caller owns that painter and
 * must end it. Most methods wrap their work in save and restore, so pen, brush, clip, composition
 * mode and transform changes do not leak into the next call. keyPatternCorner is the exception and
 * relies on goldFrame's save. Gold strokes and fills come from goldBrush. Fireworks, sparkles and
 * clouds draw from the caller's DeterministicRandom, so their shapes follow its sequence.
 */
#include "FestiveOrnaments.h"

#include "DeterministicRandom.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The gold tones used by goldBrush, frames, ribs and cords.
const QColor kGold(246, 196, 83);
const QColor kLightGold(255, 232, 160);
const QColor kDarkGold(168, 112, 30);

} // namespace

FestiveOrnaments::FestiveOrnaments(QPainter& painter) : m_painter(painter) {}

// The gradient is light at both ends with a dark crease between 0.45 and 0.55. The from and to
// points set its axis, for example top to bottom for a lantern cap.
QBrush FestiveOrnaments::goldBrush(const QPointF& from, const QPointF& to) {
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0.0, kLightGold);
    gradient.setColorAt(0.45, kGold);
    gradient.setColorAt(0.55, QColor(226, 160, 52));
    gradient.setColorAt(1.0, kLightGold);
    return QBrush(gradient);
}

// Beyond glowRadius the gradient pads with its last stop, so a field larger than the radius ends
// in flat dark red.
void FestiveOrnaments::redField(const QRectF& area, const QPointF& glowCentre, double glowRadius) {
    QRadialGradient gradient(glowCentre, glowRadius);
    gradient.setColorAt(0.0, QColor(196, 24, 30));
    gradient.setColorAt(0.45, QColor(160, 14, 22));
    gradient.setColorAt(1.0, QColor(92, 5, 12));
    m_painter.fillRect(area, gradient);
}

// The clip keeps circles centred near the edges from painting outside the area.
void FestiveOrnaments::coinLattice(const QRectF& area, double spacing, const QColor& colour,
                                   double lineWidth) {
    m_painter.save();
    m_painter.setClipRect(area);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(colour, lineWidth));
    // Circles on a square grid whose radius reaches the diagonal neighbours:
    // neighbours overlap in lenses and leave four-pointed "coins" between.
    const double radius = spacing / std::sqrt(2.0);
    // The grid is anchored at the area's top-left corner. Both loops run one spacing past the far
    // edges so partly visible circles are drawn too. With spacing 56 the radius is about 39.6.
    for (double y = area.top(); y <= area.bottom() + spacing; y += spacing) {
        for (double x = area.left(); x <= area.right() + spacing; x += spacing) {
            m_painter.drawEllipse(QPointF(x, y), radius, radius);
        }
    }
    m_painter.restore();
}

// The radius is 0.62 of the diagonal, and the first 60% of it is clear. For 1024 x 768 the
// diagonal is 1280 and the radius 793.6, so darkening starts about 476 pixels from the centre. It
// reaches alpha 127 at strength 0.5.
void FestiveOrnaments::vignette(const QRectF& area, double strength) {
    const double radius = std::hypot(area.width(), area.height()) * 0.62;
    QRadialGradient gradient(area.center(), radius);
    gradient.setColorAt(0.0, QColor(0, 0, 0, 0));
    gradient.setColorAt(0.6, QColor(0, 0, 0, 0));
    gradient.setColorAt(1.0, QColor(30, 0, 0, static_cast<int>(255 * strength)));
    m_painter.fillRect(area, gradient);
}

// The spiral's points are in units of size. A mirrorX or mirrorY of -1 flips it, so it always
// turns inwards from its corner. This method changes pen and brush without restoring them.
void FestiveOrnaments::keyPatternCorner(const QPointF& corner, double size, int mirrorX,
                                        int mirrorY, double lineWidth) {
    // A square spiral (the "hui" key pattern) turning inwards from the corner.
    static const double points[][2] = {
        {0.0, 1.0},   {0.0, 0.0},   {1.0, 0.0},  {1.0, 0.72}, {0.28, 0.72},
        {0.28, 0.28}, {0.72, 0.28}, {0.72, 0.5}, {0.5, 0.5},
    };
    QPainterPath path;
    for (std::size_t i = 0; i < sizeof points / sizeof points[0]; ++i) {
        const QPointF point(corner.x() + mirrorX * points[i][0] * size,
                            corner.y() + mirrorY * points[i][1] * size);
        if (i == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    m_painter.setBrush(Qt::NoBrush);
    // The gold gradient runs along the corner square's diagonal, inward from the corner.
    m_painter.setPen(QPen(goldBrush(corner, corner + QPointF(mirrorX * size, mirrorY * size)),
                          lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_painter.drawPath(path);
}

// Two rectangles are drawn: a thick gold one at outer, then a thin translucent one 7 * scale
// inside it. The spirals are inset 12 * scale from each outer corner.
void FestiveOrnaments::goldFrame(const QRectF& outer, double scale) {
    m_painter.save();
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(goldBrush(outer.topLeft(), outer.bottomRight()), 3.0 * scale));
    m_painter.drawRect(outer);
    const QRectF inner = outer.adjusted(7 * scale, 7 * scale, -7 * scale, -7 * scale);
    QColor thin = kGold;
    thin.setAlpha(170);
    m_painter.setPen(QPen(thin, 1.2 * scale));
    m_painter.drawRect(inner);

    const double size = 26 * scale;
    const double inset = 12 * scale;
    const double line = 2.2 * scale;
    // Each corner's mirror signs point the spiral towards the inside of the frame.
    keyPatternCorner(outer.topLeft() + QPointF(inset, inset), size, 1, 1, line);
    keyPatternCorner(outer.topRight() + QPointF(-inset, inset), size, -1, 1, line);
    keyPatternCorner(outer.bottomLeft() + QPointF(inset, -inset), size, 1, -1, line);
    keyPatternCorner(outer.bottomRight() + QPointF(-inset, -inset), size, -1, -1, line);
    m_painter.restore();
}

// A circular gradient of radius radiusX is squashed vertically by radiusY / radiusX through the
// transform, which scales the gradient too. Example: 260 by 110 gives a vertical factor of about
// 0.42.
void FestiveOrnaments::glow(const QPointF& centre, double radiusX, double radiusY,
                            const QColor& colour) {
    m_painter.save();
    m_painter.translate(centre);
    m_painter.scale(1.0, radiusY / radiusX);
    QRadialGradient gradient(QPointF(0, 0), radiusX);
    QColor clear = colour;
    clear.setAlpha(0);
    gradient.setColorAt(0.0, colour);
    gradient.setColorAt(1.0, clear);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(gradient);
    m_painter.drawEllipse(QPointF(0, 0), radiusX, radiusX);
    m_painter.restore();
}

// Every size derives from width. For width 76 and cord 30 hung at y 0: the cap starts at 30 and is
// 9.12 high, the body spans 35.016..98.856, and the bottom cap starts at 94.752.
void FestiveOrnaments::lantern(const QPointF& hangPoint, double cordLength, double width) {
    const double w = width;
    const double cx = hangPoint.x();
    const double capTop = hangPoint.y() + cordLength;
    const double capHeight = 0.12 * w;
    // The body starts 55% of the way down the cap, and the bottom cap rises 45% of its height into
    // the body. The caps are drawn after the body, so they hide its ends.
    const double bodyTop = capTop + capHeight * 0.55;
    const double bodyHeight = 0.84 * w;
    const QRectF body(cx - w / 2, bodyTop, w, bodyHeight);
    const double bottomCapTop = body.bottom() - capHeight * 0.45;

    m_painter.save();

    // Warm light around the lantern, as if it were lit.
    m_painter.setCompositionMode(QPainter::CompositionMode_Screen);
    // The glow is drawn first, so the body paints over it and only the halo around the lantern
    // shows.
    glow(body.center(), w * 1.05, w * 0.95, QColor(255, 110, 40, 90));
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // Cord and hook.
    m_painter.setPen(QPen(kGold, std::max(1.0, 0.025 * w)));
    m_painter.drawLine(QPointF(cx, hangPoint.y()), QPointF(cx, capTop));
    m_painter.setBrush(Qt::NoBrush);
    // A small ring just above the cap, where the cord ends.
    m_painter.drawEllipse(QPointF(cx, capTop - 0.04 * w), 0.035 * w, 0.035 * w);

    // Body: a lit paper sphere.
    QRadialGradient paper(body.center() + QPointF(-0.14 * w, -0.12 * bodyHeight), w * 0.62);
    paper.setColorAt(0.0, QColor(255, 96, 64));
    paper.setColorAt(0.35, QColor(232, 28, 30));
    paper.setColorAt(0.8, QColor(168, 8, 16));
    paper.setColorAt(1.0, QColor(110, 4, 10));
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(paper);
    m_painter.drawEllipse(body);

    // Ribs of the frame.
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(QColor(120, 0, 8, 150), std::max(0.8, 0.016 * w)));
    // Three narrower ellipses share the body's top and height, so they read as curved ribs around
    // the sphere.
    for (double fraction : {0.74, 0.46, 0.16}) {
        const double ribWidth = w * fraction;
        m_painter.drawEllipse(QRectF(cx - ribWidth / 2, bodyTop, ribWidth, bodyHeight));
    }
    QColor ribGold = kGold;
    ribGold.setAlpha(110);
    m_painter.setPen(QPen(ribGold, std::max(0.6, 0.008 * w)));
    // One thin gold rib sits between the dark ones.
    m_painter.drawEllipse(QRectF(cx - w * 0.3, bodyTop, w * 0.6, bodyHeight));

    // Soft highlight.
    glow(body.center() + QPointF(-0.2 * w, -0.22 * bodyHeight), 0.2 * w, 0.13 * w,
         QColor(255, 220, 190, 80));

    // Gold caps.
    const QRectF topCap(cx - 0.27 * w, capTop, 0.54 * w, capHeight);
    // The bottom cap is narrower than the top cap.
    const QRectF bottomCap(cx - 0.24 * w, bottomCapTop, 0.48 * w, capHeight);
    m_painter.setPen(QPen(kDarkGold, std::max(0.6, 0.01 * w)));
    // Each cap gets its own top-to-bottom gradient, so the crease crosses the cap's middle.
    m_painter.setBrush(goldBrush(topCap.topLeft(), topCap.bottomLeft()));
    m_painter.drawRoundedRect(topCap, 0.03 * w, 0.03 * w);
    m_painter.setBrush(goldBrush(bottomCap.topLeft(), bottomCap.bottomLeft()));
    m_painter.drawRoundedRect(bottomCap, 0.03 * w, 0.03 * w);

    // Tassel: a gold knot, a gold band, then red threads fanning out.
    const double knotY = bottomCap.bottom() + 0.06 * w;
    // The minimum pen widths keep the cord and thread lines visible on small lanterns.
    m_painter.setPen(QPen(kGold, std::max(1.0, 0.02 * w)));
    m_painter.drawLine(QPointF(cx, bottomCap.bottom()), QPointF(cx, knotY));
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(goldBrush(QPointF(cx - 0.05 * w, knotY), QPointF(cx + 0.05 * w, knotY)));
    m_painter.drawEllipse(QPointF(cx, knotY), 0.05 * w, 0.05 * w);

    // The tassel widens from 0.1 of the width at the knot to 0.22 at its end.
    const double tasselTop = knotY + 0.04 * w;
    const double tasselLength = 0.55 * w;
    QPainterPath tassel;
    tassel.moveTo(cx - 0.05 * w, tasselTop);
    tassel.lineTo(cx + 0.05 * w, tasselTop);
    tassel.lineTo(cx + 0.11 * w, tasselTop + tasselLength);
    // The bottom edge bows down to 1.06 of the length at the centre.
    tassel.quadTo(cx, tasselTop + tasselLength * 1.06, cx - 0.11 * w, tasselTop + tasselLength);
    tassel.closeSubpath();
    // The gradient runs across the tassel, so its middle is lighter than its sides.
    QLinearGradient threads(QPointF(cx - 0.11 * w, 0), QPointF(cx + 0.11 * w, 0));
    threads.setColorAt(0.0, QColor(150, 6, 14));
    threads.setColorAt(0.5, QColor(230, 36, 40));
    threads.setColorAt(1.0, QColor(140, 6, 12));
    m_painter.setBrush(threads);
    m_painter.drawPath(tassel);
    m_painter.setPen(QPen(QColor(110, 0, 6, 140), std::max(0.5, 0.006 * w)));
    // Seven lines, i from -3 to 3, fan from within 0.04 of the width of the centre to within
    // 0.095.
    for (int i = -3; i <= 3; ++i) {
        const double spread = i / 3.0;
        m_painter.drawLine(QPointF(cx + spread * 0.04 * w, tasselTop + 0.1 * w),
                           QPointF(cx + spread * 0.095 * w, tasselTop + tasselLength * 0.98));
    }
    // The band is drawn last, over the tops of the threads.
    const QRectF band(cx - 0.065 * w, tasselTop + 0.02 * w, 0.13 * w, 0.07 * w);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(goldBrush(band.topLeft(), band.bottomLeft()));
    m_painter.drawRoundedRect(band, 0.015 * w, 0.015 * w);

    m_painter.restore();
}

// Each call takes from random one ray count, one turn, then a jitter and a length for every ray. A
// burst with more rays therefore shifts every later draw.
void FestiveOrnaments::firework(const QPointF& centre, double radius, const QColor& colour,
                                DeterministicRandom& random) {
    m_painter.save();
    // The whole burst is drawn in Screen mode, so overlapping trails and stars only brighten.
    m_painter.setCompositionMode(QPainter::CompositionMode_Screen);

    QColor haze = colour;
    haze.setAlpha(60);
    glow(centre, radius * 0.55, radius * 0.55, haze);

    // below(12) yields 0..11, so a burst has 26 to 37 rays.
    const int rays = 26 + random.below(12);
    const double turn = random.range(0.0, 2 * kPi);
    for (int i = 0; i < rays; ++i) {
        // The rays are evenly spaced from a random turn, each nudged by up to 0.04 radians.
        const double angle = turn + 2 * kPi * i / rays + random.range(-0.04, 0.04);
        const double length = radius * random.range(0.78, 1.0);
        const QPointF direction(std::cos(angle), std::sin(angle));
        // Trails start at 16% of the radius, leaving the centre open.
        const QPointF start = centre + direction * radius * 0.16;
        // Sparks sag as they fly: the outer part of each trail bends down.
        const QPointF sag(0, length * 0.12);
        const QPointF tip = centre + direction * length + sag;
        // The control point takes only a tenth of the sag, so the trail runs nearly straight and
        // bends down near its tip (positive y is downwards).
        const QPointF bend = centre + direction * (length * 0.7) + sag * 0.1;

        QColor faint = colour;
        faint.setAlpha(0);
        QColor strong = colour;
        strong.setAlpha(200);
        // Each streak fades in from transparent at its start, is strongest at three quarters of
        // its length, and ends light gold at the tip.
        QLinearGradient streak(start, tip);
        streak.setColorAt(0.0, faint);
        streak.setColorAt(0.75, strong);
        streak.setColorAt(1.0, kLightGold);
        QPainterPath trail;
        trail.moveTo(start);
        trail.quadTo(bend, tip);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.setPen(
            QPen(QBrush(streak), std::max(0.8, radius * 0.022), Qt::SolidLine, Qt::RoundCap));
        m_painter.drawPath(trail);

        // A bright star at the tip and a fading one behind it.
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(QColor(255, 244, 210, 230));
        m_painter.drawEllipse(tip, radius * 0.028, radius * 0.028);
        QColor ember = colour;
        ember.setAlpha(150);
        m_painter.setBrush(ember);
        // The ember sits at 86% of the length with 60% of the sag, close to the curved trail.
        const QPointF behind = centre + direction * (length * 0.86) + sag * 0.6;
        m_painter.drawEllipse(behind, radius * 0.016, radius * 0.016);
    }

    // An inner ring of small stars.
    const int inner = rays / 2;
    // Half as many stars as rays, at 48% of the radius. The offset of pi / rays is half a ray gap,
    // so they fall roughly between pairs of rays. This ring takes no random values.
    for (int i = 0; i < inner; ++i) {
        const double angle = turn + kPi / rays + 2 * kPi * i / inner;
        const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * radius * 0.48;
        m_painter.setBrush(QColor(255, 236, 180, 170));
        m_painter.drawEllipse(point, radius * 0.018, radius * 0.018);
    }
    m_painter.restore();
}

// Up to count * 20 attempts. Every attempt takes x, y and size from random, and a drawn star takes
// one more value for its alpha, so fewer than count stars appear if keepClear covers most of the
// area.
void FestiveOrnaments::sparkles(const QRectF& area, int count, double maxSize,
                                DeterministicRandom& random, const QRectF& keepClear) {
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_Screen);
    m_painter.setPen(Qt::NoPen);
    int drawn = 0;
    for (int attempt = 0; drawn < count && attempt < count * 20; ++attempt) {
        const QPointF point(random.range(area.left(), area.right()),
                            random.range(area.top(), area.bottom()));
        const double size = maxSize * random.range(0.35, 1.0);
        // keepClear is grown by the star's size, so no arm reaches into it. A rejected point still
        // consumes its three draws.
        if (keepClear.adjusted(-size, -size, size, size).contains(point)) {
            continue;
        }
        ++drawn;
        QPainterPath star;
        // The four quadratic curves bend through points close to the centre, giving a star with
        // four thin points.
        const double waist = size * 0.18;
        star.moveTo(point + QPointF(0, -size));
        star.quadTo(point + QPointF(waist, -waist), point + QPointF(size, 0));
        star.quadTo(point + QPointF(waist, waist), point + QPointF(0, size));
        star.quadTo(point + QPointF(-waist, waist), point + QPointF(-size, 0));
        star.quadTo(point + QPointF(-waist, -waist), point + QPointF(0, -size));
        m_painter.setBrush(QColor(255, 226, 150, static_cast<int>(random.range(90, 200))));
        m_painter.drawPath(star);
    }
    m_painter.restore();
}

// m mirrors every x offset, so the lobes, curls and tail flip for clouds whose tail points left.
void FestiveOrnaments::cloud(const QPointF& centre, double size, bool tailRight, const QColor& fill,
                             const QColor& line) {
    const double s = size;
    const double m = tailRight ? 1.0 : -1.0;
    // Lobes: a big middle one, two side ones, a flat base.
    struct Lobe {
        double x, y, r;
    };
    const Lobe lobes[] = {
        {0.0, -0.18, 0.34}, {-0.42, 0.02, 0.25}, {0.40, 0.0, 0.27}, {-0.12, 0.12, 0.24}};
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    for (const Lobe& lobe : lobes) {
        shape.addEllipse(centre + QPointF(m * lobe.x * s, lobe.y * s), lobe.r * s, lobe.r * s);
    }
    shape.addRoundedRect(QRectF(centre.x() - 0.62 * s, centre.y() + 0.02 * s, 1.24 * s, 0.24 * s),
                         0.12 * s, 0.12 * s);
    // Merging the overlapping lobes and base into one outline makes the pen trace only the cloud's
    // outer edge, not each lobe's full circle.
    shape = shape.simplified();

    m_painter.save();
    m_painter.setBrush(fill);
    m_painter.setPen(
        QPen(line, std::max(0.8, 0.035 * s), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.drawPath(shape);

    // Curls inside the lobes and a curling tail.
    m_painter.setBrush(Qt::NoBrush);
    // Each curl has 41 points, and the radius shrinks to 38% by the end. The sine is negated, so
    // angles turn counterclockwise on screen.
    auto curl = [&](const QPointF& c, double r, double startDeg, double sweepDeg) {
        QPainterPath spiral;
        const int steps = 40;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const double angle = (startDeg + sweepDeg * t) * kPi / 180.0;
            const double rr = r * (1.0 - 0.62 * t);
            const QPointF p = c + QPointF(m * std::cos(angle) * rr, -std::sin(angle) * rr);
            if (i == 0) {
                spiral.moveTo(p);
            } else {
                spiral.lineTo(p);
            }
        }
        m_painter.drawPath(spiral);
    };
    curl(centre + QPointF(0.0, -0.16 * s), 0.2 * s, 200, 330);
    curl(centre + QPointF(m * -0.42 * s, 0.04 * s), 0.14 * s, 160, 300);
    curl(centre + QPointF(m * 0.40 * s, 0.02 * s), 0.15 * s, 20, 300);

    // The tail starts at the base on the m side and curls back on itself in two cubic segments.
    QPainterPath tail;
    tail.moveTo(centre + QPointF(m * 0.6 * s, 0.2 * s));
    tail.cubicTo(centre + QPointF(m * 0.9 * s, 0.22 * s), centre + QPointF(m * 1.05 * s, 0.05 * s),
                 centre + QPointF(m * 0.92 * s, -0.06 * s));
    tail.cubicTo(centre + QPointF(m * 0.84 * s, -0.12 * s), centre + QPointF(m * 0.76 * s, 0.0 * s),
                 centre + QPointF(m * 0.84 * s, 0.04 * s));
    m_painter.drawPath(tail);
    m_painter.restore();
}

// Clouds are spaced 1.25 sizes apart, from 0.35 size in until x reaches half a size past the right
// edge. With scale 0.8 and a 1024-wide band, the size is 59.2 and the step 74, giving 14 clouds.
// Each cloud takes two random values, and the clouds alternate tail direction.
void FestiveOrnaments::cloudBand(const QRectF& band, double scale, DeterministicRandom& random) {
    QColor fill(164, 18, 26, 235);
    QColor line = kGold;
    line.setAlpha(150);
    const double size = 74 * scale;
    int index = 0;
    for (double x = band.left() + size * 0.35; x < band.right() + size * 0.5;
         x += size * 1.25, ++index) {
        const double y = band.bottom() - size * random.range(0.05, 0.22);
        cloud(QPointF(x, y), size * random.range(0.85, 1.1), index % 2 == 0, fill, line);
    }
}

// The plate is drawn in three steps: a dark translucent fill, a gold border, then a thin border 6
// * scale inside. The inner corner radius drops by 0.6 of the inset, so radius 16 at scale 1 gives
// 12.4.
void FestiveOrnaments::panel(const QRectF& rect, double radius, double scale) {
    m_painter.save();
    QLinearGradient shade(rect.topLeft(), rect.bottomLeft());
    shade.setColorAt(0.0, QColor(70, 0, 6, 150));
    shade.setColorAt(1.0, QColor(50, 0, 4, 170));
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(shade);
    m_painter.drawRoundedRect(rect, radius, radius);

    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(goldBrush(rect.topLeft(), rect.bottomRight()), 2.2 * scale));
    m_painter.drawRoundedRect(rect, radius, radius);
    QColor thin = kGold;
    thin.setAlpha(110);
    m_painter.setPen(QPen(thin, 1.0 * scale));
    const double inset = 6 * scale;
    m_painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius - inset * 0.6,
                              radius - inset * 0.6);

    // The diamonds sit on the border at the top and bottom centres.
    diamond(QPointF(rect.center().x(), rect.top()), 7 * scale);
    diamond(QPointF(rect.center().x(), rect.bottom()), 7 * scale);
    m_painter.restore();
}

// The diamond is 0.7 times as wide as it is tall. The outline never gets thinner than 0.5.
void FestiveOrnaments::diamond(const QPointF& centre, double size) {
    QPainterPath path;
    path.moveTo(centre + QPointF(0, -size));
    path.lineTo(centre + QPointF(size * 0.7, 0));
    path.lineTo(centre + QPointF(0, size));
    path.lineTo(centre + QPointF(-size * 0.7, 0));
    path.closeSubpath();
    m_painter.save();
    m_painter.setPen(QPen(kDarkGold, std::max(0.5, size * 0.12)));
    m_painter.setBrush(goldBrush(centre - QPointF(size, size), centre + QPointF(size, size)));
    m_painter.drawPath(path);
    m_painter.restore();
}

// A six-sided plate with pointed ends. The notch is 32% of the height, so an 80-pixel banner has
// 25.6-pixel points.
void FestiveOrnaments::banner(const QRectF& rect, double scale) {
    m_painter.save();
    const double h = rect.height();
    const double notch = h * 0.32;
    QPainterPath shape;
    shape.moveTo(rect.left() + notch, rect.top());
    shape.lineTo(rect.right() - notch, rect.top());
    shape.lineTo(rect.right(), rect.center().y());
    shape.lineTo(rect.right() - notch, rect.bottom());
    shape.lineTo(rect.left() + notch, rect.bottom());
    shape.lineTo(rect.left(), rect.center().y());
    shape.closeSubpath();

    QLinearGradient shade(rect.topLeft(), rect.bottomLeft());
    shade.setColorAt(0.0, QColor(64, 0, 6, 150));
    shade.setColorAt(0.5, QColor(84, 2, 8, 140));
    shade.setColorAt(1.0, QColor(64, 0, 6, 150));
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(shade);
    m_painter.drawPath(shape);

    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(QPen(goldBrush(rect.topLeft(), rect.topRight()), 2.0 * scale, Qt::SolidLine,
                          Qt::SquareCap, Qt::MiterJoin));
    m_painter.drawPath(shape);
    QColor thin = kGold;
    thin.setAlpha(120);
    m_painter.setPen(QPen(thin, 1.0 * scale));
    const double inset = 5 * scale;
    // The thin lines run 5 * scale inside the top and bottom edges, only between the notches.
    m_painter.drawLine(QPointF(rect.left() + notch + inset, rect.top() + inset),
                       QPointF(rect.right() - notch - inset, rect.top() + inset));
    m_painter.drawLine(QPointF(rect.left() + notch + inset, rect.bottom() - inset),
                       QPointF(rect.right() - notch - inset, rect.bottom() - inset));

    // The diamonds sit 55% of the notch in from each point, 14.08 pixels for an 80-pixel banner.
    diamond(QPointF(rect.left() + notch * 0.55, rect.center().y()), 6 * scale);
    diamond(QPointF(rect.right() - notch * 0.55, rect.center().y()), 6 * scale);
    m_painter.restore();
}
