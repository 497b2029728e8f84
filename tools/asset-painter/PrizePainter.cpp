/*
 * Paints the prize cards: each public method hands one draw member to card, which lays down the
 * shared ivory background and rays, lets that member paint the prize with the same 2x-scaled
 * painter, then adds the gold rim and shrinks the result. The draw members share the
 * anonymous-namespace helpers for gradients, floor shadows and screen wallpaper, place their
 * subjects around x = 150 and set their own pens and brushes; the order inside card keeps rays
 * behind the prize and the rim in front.
 */
#include "PrizePainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Gradient from the rect's top edge to its bottom edge; outside the rect the end colours carry on,
// so a gradient built for one shape can fill another.
QLinearGradient vertical(const QRectF& rect, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    return gradient;
}

QLinearGradient horizontal(const QRectF& rect, const QColor& left, const QColor& right) {
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    gradient.setColorAt(0.0, left);
    gradient.setColorAt(1.0, right);
    return gradient;
}

void floorShadow(QPainter& painter, const QPointF& centre, double radiusX, double radiusY) {
    painter.save();
    painter.translate(centre);
    // Squashing y by radiusY / radiusX turns the circle below, gradient included, into an ellipse
    // radiusX wide and radiusY high: 92 and 9 give a y factor of about 0.098. radiusX must not be
    // zero.
    painter.scale(1.0, radiusY / radiusX);
    QRadialGradient gradient(QPointF(0, 0), radiusX);
    gradient.setColorAt(0.0, QColor(90, 50, 10, 90));
    gradient.setColorAt(1.0, QColor(90, 50, 10, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(QPointF(0, 0), radiusX, radiusX);
    painter.restore();
}

// A screen wallpaper: a warm-to-cool sweep with two soft waves.
void wallpaper(QPainter& painter, const QRectF& screen, double radius) {
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(screen, radius, radius);
    // Clipping to the rounded screen lets the fills below run to the plain rectangle without
    // spilling over the corners.
    painter.setClipPath(clip);
    QLinearGradient sweep(screen.topLeft(), screen.bottomRight());
    sweep.setColorAt(0.0, QColor(255, 122, 89));
    sweep.setColorAt(0.45, QColor(236, 72, 140));
    sweep.setColorAt(1.0, QColor(76, 64, 200));
    painter.fillRect(screen, sweep);
    for (int i = 0; i < 2; ++i) {
        QPainterPath wave;
        // Waves start at 55% and 72% of the height and each fills down to the bottom; the lower
        // one is also more opaque (alpha 65 against 40), so the layers deepen downwards.
        const double y = screen.top() + screen.height() * (0.55 + 0.17 * i);
        wave.moveTo(screen.left(), y);
        wave.cubicTo(screen.left() + screen.width() * 0.35, y - screen.height() * 0.25,
                     screen.left() + screen.width() * 0.6, y + screen.height() * 0.2,
                     screen.right(), y - screen.height() * 0.1);
        wave.lineTo(screen.bottomRight());
        wave.lineTo(screen.bottomLeft());
        wave.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 40 + 25 * i));
        painter.drawPath(wave);
    }
    // Glass reflection.
    QPainterPath sheen;
    sheen.moveTo(screen.topLeft());
    sheen.lineTo(screen.left() + screen.width() * 0.55, screen.top());
    sheen.lineTo(screen.left() + screen.width() * 0.25, screen.bottom());
    sheen.lineTo(screen.bottomLeft());
    sheen.closeSubpath();
    painter.setBrush(QColor(255, 255, 255, 22));
    painter.drawPath(sheen);
    // restore() also resets the clip, pen and brush, so callers set their own again.
    painter.restore();
}

} // namespace

QImage PrizePainter::card(Drawing drawing) const {
    // Painting at twice the size and smoothly scaling down at the end gives the card softer edges.
    const int scale = 2;
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);

    const QRectF all(0, 0, kWidth, kHeight);
    QRadialGradient ivory(QPointF(150, 92), 190);
    ivory.setColorAt(0.0, QColor(255, 252, 240));
    ivory.setColorAt(0.6, QColor(252, 236, 200));
    ivory.setColorAt(1.0, QColor(238, 204, 140));
    painter.fillRect(all, ivory);

    // Faint rays behind the prize.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 214, 120, 45));
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * kPi * i / 16;
        // Each ray covers a quarter of its 22.5-degree slot (pi/32 of 2*pi/16).
        const double b = a + kPi / 32;
        QPainterPath ray;
        ray.moveTo(150, 100);
        ray.lineTo(150 + 260 * std::cos(a), 100 + 260 * std::sin(a));
        ray.lineTo(150 + 260 * std::cos(b), 100 + 260 * std::sin(b));
        ray.closeSubpath();
        painter.drawPath(ray);
    }
    painter.restore();

    (this->*drawing)(painter);

    // Gold rim.
    QLinearGradient rim(all.topLeft(), all.bottomRight());
    rim.setColorAt(0.0, QColor(255, 232, 160));
    rim.setColorAt(0.5, QColor(214, 150, 44));
    rim.setColorAt(1.0, QColor(255, 224, 140));
    painter.setBrush(Qt::NoBrush);
    // The 5-unit pen is centred on a rect inset by 2.5, so the rim reaches exactly to the card
    // edge.
    painter.setPen(QPen(QBrush(rim), 5));
    painter.drawRect(all.adjusted(2.5, 2.5, -2.5, -2.5));
    painter.setPen(QPen(QColor(200, 140, 40, 160), 1));
    painter.drawRect(all.adjusted(8.5, 8.5, -8.5, -8.5));
    painter.end();

    // After smooth scaling to kWidth by kHeight, RGB32 drops the alpha channel.
    return image.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

QImage PrizePainter::headphones() const {
    return card(&PrizePainter::drawHeadphones);
}
QImage PrizePainter::suitcase() const {
    return card(&PrizePainter::drawSuitcase);
}
QImage PrizePainter::tablet() const {
    return card(&PrizePainter::drawTablet);
}
QImage PrizePainter::phone() const {
    return card(&PrizePainter::drawPhone);
}
QImage PrizePainter::camera() const {
    return card(&PrizePainter::drawCamera);
}

void PrizePainter::drawHeadphones(QPainter& painter) const {
    floorShadow(painter, QPointF(150, 176), 92, 9);
    const QColor shell(44, 50, 66);
    const QColor accent(232, 168, 128);

    // Headband: a dark arc with a padded top.
    QPainterPath band;
    const QRectF arc(78, 26, 144, 150);
    // QPainterPath angles are degrees counter-clockwise from 3 o'clock: start 192, sweep -204, end
    // -12, an arc symmetric about the top with both ends 102 degrees from 90.
    band.arcMoveTo(arc, 192);
    band.arcTo(arc, 192, -204);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(shell, 11, Qt::SolidLine, Qt::RoundCap));
    // Stroked twice: the thick dark pen gives the band, the thin lighter one a highlight along its
    // middle.
    painter.drawPath(band);
    painter.setPen(QPen(QColor(88, 96, 118), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(band);
    QPainterPath pad;
    pad.arcMoveTo(arc, 128);
    // From 128 to 52 degrees, again centred on 90, so the pad sits on the top of the band.
    pad.arcTo(arc, 128, -76);
    painter.setPen(QPen(QColor(30, 34, 46), 17, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(pad);
    painter.setPen(QPen(QColor(70, 76, 96), 2, Qt::DashLine, Qt::RoundCap));
    painter.drawPath(pad);

    for (int side = -1; side <= 1; side += 2) {
        const double cx = 150 + side * 66;
        // Slider from the band into the cup.
        const QRectF slider(cx - 5, 92, 10, 34);
        painter.setPen(Qt::NoPen);
        painter.setBrush(horizontal(slider, QColor(250, 206, 176), QColor(196, 128, 92)));
        painter.drawRoundedRect(slider, 3, 3);

        // Cushion towards the head, shell outside.
        const QRectF cushion(cx - 22 - side * 6, 112, 44, 62);
        painter.setBrush(QColor(26, 28, 34));
        painter.drawRoundedRect(cushion, 20, 22);
        const QRectF cup(cx - 24 + side * 4, 108, 48, 70);
        // The lighter end lies on the outer side of each cup: left for the left cup, right for the
        // right one.
        QLinearGradient body = horizontal(cup, side < 0 ? QColor(74, 82, 104) : QColor(36, 40, 54),
                                          side < 0 ? QColor(36, 40, 54) : QColor(74, 82, 104));
        painter.setBrush(body);
        painter.drawRoundedRect(cup, 22, 26);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(accent, 3));
        painter.drawRoundedRect(cup.adjusted(5, 6, -5, -6), 17, 21);
        painter.setPen(QPen(QColor(255, 255, 255, 50), 2));
        // QPainter::drawArc takes sixteenths of a degree, hence the factor 16.
        painter.drawArc(cup.adjusted(9, 10, -9, -10), 100 * 16, 70 * 16);
    }

    // The wireless mark on the left cup.
    const QPointF c(88, 143);
    QPainterPath rune;
    rune.moveTo(c + QPointF(-6, -7));
    rune.lineTo(c + QPointF(6, 5));
    rune.lineTo(c + QPointF(0, 11));
    rune.lineTo(c + QPointF(0, -11));
    rune.lineTo(c + QPointF(6, -5));
    rune.lineTo(c + QPointF(-6, 7));
    painter.setPen(QPen(QColor(120, 196, 255), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(rune);
}

void PrizePainter::drawSuitcase(QPainter& painter) const {
    floorShadow(painter, QPointF(150, 180), 70, 8);

    // Telescopic handle.
    const QColor metal(150, 156, 166);
    painter.setPen(Qt::NoPen);
    painter.setBrush(horizontal(QRectF(128, 22, 6, 40), QColor(200, 206, 214), metal));
    painter.drawRect(QRectF(127, 24, 6, 36));
    painter.drawRect(QRectF(167, 24, 6, 36));
    const QRectF grip(121, 16, 58, 13);
    painter.setBrush(vertical(grip, QColor(70, 74, 84), QColor(34, 36, 42)));
    painter.drawRoundedRect(grip, 6, 6);

    // Shell with raised ribs.
    const QRectF body(104, 58, 92, 114);
    painter.setPen(QPen(QColor(12, 90, 96), 1.5));
    painter.setBrush(horizontal(body, QColor(52, 196, 196), QColor(18, 128, 136)));
    painter.drawRoundedRect(body, 13, 13);
    for (double x : {122.0, 141.0, 160.0, 179.0}) {
        painter.setPen(QPen(QColor(255, 255, 255, 70), 2.4));
        painter.drawLine(QPointF(x - 1.5, 66), QPointF(x - 1.5, 164));
        painter.setPen(QPen(QColor(0, 70, 76, 110), 2.4));
        painter.drawLine(QPointF(x + 1.5, 66), QPointF(x + 1.5, 164));
    }
    // Zip line and corner guards.
    painter.setPen(QPen(QColor(10, 80, 86), 2));
    painter.drawLine(QPointF(106, 113), QPointF(194, 113));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(34, 40, 48));
    // Guards are 12 units square: 104 + 92 - 12 = 184 and 58 + 114 - 12 = 160, so each sits flush
    // in a body corner.
    for (const QPointF& corner :
         {QPointF(104, 58), QPointF(184, 58), QPointF(104, 160), QPointF(184, 160)}) {
        painter.drawRoundedRect(QRectF(corner, QSizeF(12, 12)), 5, 5);
    }
    // Top carry handle.
    painter.setBrush(QColor(34, 40, 48));
    painter.drawRoundedRect(QRectF(136, 52, 28, 8), 3, 3);

    // Luggage tag on a gold cord.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(214, 160, 48), 1.6));
    QPainterPath cord;
    cord.moveTo(173, 26);
    cord.cubicTo(190, 30, 204, 40, 208, 56);
    painter.drawPath(cord);
    painter.save();
    // The tag gets its own frame at (212, 72), turned 10 degrees counter-clockwise; its rect is
    // centred near that origin and restore() undoes both.
    painter.translate(212, 72);
    painter.rotate(-10);
    const QRectF tag(-12, -14, 24, 32);
    painter.setPen(QPen(QColor(150, 10, 16), 1));
    painter.setBrush(vertical(tag, QColor(232, 40, 40), QColor(176, 12, 20)));
    painter.drawRoundedRect(tag, 4, 4);
    painter.setPen(QPen(QColor(255, 214, 110), 1.4));
    painter.drawEllipse(QPointF(0, -8), 2.2, 2.2);
    painter.drawLine(QPointF(-6, 2), QPointF(6, 2));
    painter.drawLine(QPointF(-6, 8), QPointF(4, 8));
    painter.restore();

    // Spinner wheels.
    for (double x : {112.0, 188.0}) {
        painter.setBrush(QColor(40, 44, 52));
        painter.drawRoundedRect(QRectF(x - 8, 170, 16, 7), 2, 2);
        painter.setBrush(QColor(22, 24, 28));
        painter.drawEllipse(QPointF(x, 179), 5.5, 5.5);
        painter.setBrush(QColor(110, 116, 126));
        painter.drawEllipse(QPointF(x, 179), 2, 2);
    }
}

void PrizePainter::drawTablet(QPainter& painter) const {
    floorShadow(painter, QPointF(150, 174), 98, 8);
    const QRectF frame(56, 38, 188, 132);
    painter.setPen(Qt::NoPen);
    painter.setBrush(vertical(frame, QColor(226, 228, 232), QColor(150, 154, 162)));
    painter.drawRoundedRect(frame, 14, 14);
    // The frame (56, 38, 188, 132) gives a bezel inset 3 and a screen inset 9 more, spanning x 68
    // to 232 and y 50 to 158.
    const QRectF bezel = frame.adjusted(3, 3, -3, -3);
    painter.setBrush(QColor(18, 18, 22));
    painter.drawRoundedRect(bezel, 11, 11);
    const QRectF screen = bezel.adjusted(9, 9, -9, -9);
    wallpaper(painter, screen, 3);

    // Rows of app icons and a dock.
    painter.setPen(Qt::NoPen);
    const QColor icons[] = {QColor(255, 255, 255, 200), QColor(255, 236, 150, 220),
                            QColor(150, 230, 200, 220), QColor(160, 200, 255, 220)};
    // k keeps counting across rows, so the second row continues the colour cycle at icons[6 % 4]
    // instead of restarting.
    int k = 0;
    for (int row = 0; row < 2; ++row) {
        // Six 14-unit icons at a 24 step: the last starts at 68 + 14 + 120 = 202 and ends at 216,
        // inside the screen edge at 232.
        for (int col = 0; col < 6; ++col, ++k) {
            painter.setBrush(icons[k % 4]);
            painter.drawRoundedRect(
                QRectF(screen.left() + 14 + col * 24, screen.top() + 12 + row * 26, 14, 14), 4, 4);
        }
    }
    const QRectF dock(screen.center().x() - 52, screen.bottom() - 24, 104, 19);
    painter.setBrush(QColor(255, 255, 255, 70));
    painter.drawRoundedRect(dock, 7, 7);
    for (int i = 0; i < 4; ++i) {
        // (i + 1) % 4 starts the dock with the second colour.
        painter.setBrush(icons[(i + 1) % 4]);
        painter.drawRoundedRect(QRectF(dock.left() + 10 + i * 23, dock.top() + 3, 13, 13), 4, 4);
    }
    // Front camera on the long edge.
    painter.setBrush(QColor(50, 56, 70));
    // 4.5 units in from the bezel edge is the middle of the 9-unit black border around the screen.
    painter.drawEllipse(QPointF(bezel.left() + 4.5, bezel.center().y()), 1.6, 1.6);
}

void PrizePainter::drawPhone(QPainter& painter) const {
    floorShadow(painter, QPointF(150, 182), 84, 7);

    // Back of the phone, tilted behind.
    painter.save();
    painter.translate(180, 100);
    painter.rotate(8);
    const QRectF back(-38, -78, 76, 156);
    painter.setPen(QPen(QColor(150, 130, 96), 2));
    painter.setBrush(horizontal(back, QColor(250, 226, 186), QColor(206, 170, 118)));
    painter.drawRoundedRect(back, 14, 14);
    const QRectF bump(back.left() + 7, back.top() + 7, 36, 38);
    painter.setPen(QPen(QColor(196, 160, 110), 1));
    painter.setBrush(QColor(236, 206, 160));
    painter.drawRoundedRect(bump, 9, 9);
    for (const QPointF& lens :
         {QPointF(bump.left() + 11, bump.top() + 11), QPointF(bump.left() + 11, bump.top() + 27),
          QPointF(bump.left() + 26, bump.top() + 19)}) {
        painter.setPen(QPen(QColor(120, 110, 96), 1.4));
        painter.setBrush(QColor(30, 30, 36));
        painter.drawEllipse(lens, 6.5, 6.5);
        painter.setPen(Qt::NoPen);
        // The gradient centre is offset up and left, on the same side as the highlight dot drawn
        // after it.
        QRadialGradient glass(lens + QPointF(-1.5, -1.5), 5);
        glass.setColorAt(0.0, QColor(90, 110, 170));
        glass.setColorAt(1.0, QColor(14, 16, 30));
        painter.setBrush(glass);
        painter.drawEllipse(lens, 4.4, 4.4);
        painter.setBrush(QColor(255, 255, 255, 150));
        painter.drawEllipse(lens + QPointF(-1.6, -1.6), 1.1, 1.1);
    }
    painter.setBrush(QColor(255, 246, 220));
    painter.drawEllipse(QPointF(bump.right() - 8, bump.top() + 6), 2.2, 2.2);
    painter.restore();

    // Front, tilted the other way, in front.
    painter.save();
    painter.translate(120, 102);
    painter.rotate(-6);
    const QRectF front(-38, -78, 76, 156);
    painter.setPen(QPen(QColor(150, 130, 96), 2));
    painter.setBrush(horizontal(front, QColor(232, 206, 160), QColor(190, 156, 108)));
    painter.drawRoundedRect(front, 14, 14);
    const QRectF glassFace = front.adjusted(2.5, 2.5, -2.5, -2.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(14, 14, 18));
    painter.drawRoundedRect(glassFace, 12, 12);
    // Body, glass inset 2.5 and screen inset 4 more put the screen at x -31.5 to 31.5.
    const QRectF screen = glassFace.adjusted(4, 4, -4, -4);
    wallpaper(painter, screen, 9);
    painter.setBrush(QColor(8, 8, 10));
    painter.drawRoundedRect(QRectF(-12, screen.top() + 5, 24, 7), 3.5, 3.5);
    // Clock and a few icons.
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawRoundedRect(QRectF(-16, screen.top() + 24, 32, 10), 3, 3);
    painter.setBrush(QColor(255, 255, 255, 120));
    painter.drawRoundedRect(QRectF(-12, screen.top() + 38, 24, 4), 2, 2);
    const QColor icons[] = {QColor(255, 236, 150, 230), QColor(150, 230, 200, 230),
                            QColor(160, 200, 255, 230), QColor(255, 255, 255, 210)};
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(icons[i]);
        // With the screen's left edge at -31.5, the fourth icon starts at -31.5 + 5 + 46.5 = 20
        // and ends at 31, just inside the right edge.
        painter.drawRoundedRect(QRectF(screen.left() + 5 + i * 15.5, screen.bottom() - 18, 11, 11),
                                3, 3);
    }
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawRoundedRect(QRectF(-14, screen.bottom() - 4, 28, 2), 1, 1);
    painter.restore();
}

void PrizePainter::drawCamera(QPainter& painter) const {
    floorShadow(painter, QPointF(150, 176), 96, 9);
    const QColor black(36, 38, 42);

    // Prism hump and top controls.
    QPainterPath hump;
    hump.moveTo(118, 72);
    hump.lineTo(130, 40);
    hump.lineTo(170, 40);
    hump.lineTo(182, 72);
    hump.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(vertical(QRectF(118, 40, 64, 32), QColor(74, 78, 86), black));
    painter.drawPath(hump);
    painter.setBrush(QColor(20, 20, 24));
    painter.drawRect(QRectF(136, 35, 28, 6));
    const QRectF dial(82, 56, 26, 12);
    painter.setBrush(vertical(dial, QColor(120, 124, 132), QColor(46, 48, 54)));
    painter.drawRoundedRect(dial, 3, 3);
    painter.setPen(QPen(QColor(20, 20, 24, 160), 1));
    // Lines every 3.5 units from 85 while below 106: 85, 88.5, 92, 95.5, 99 and 102.5, six in all.
    for (double x = 85; x < 106; x += 3.5) {
        painter.drawLine(QPointF(x, 57), QPointF(x, 67));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 62, 70));
    painter.drawRoundedRect(QRectF(196, 58, 26, 10), 4, 4);
    painter.setBrush(
        vertical(QRectF(204, 50, 14, 9), QColor(200, 204, 212), QColor(120, 124, 132)));
    painter.drawEllipse(QRectF(204, 50, 14, 9));

    // Body and grip.
    const QRectF body(64, 66, 172, 98);
    painter.setBrush(vertical(body, QColor(64, 68, 76), QColor(24, 25, 28)));
    painter.drawRoundedRect(body, 12, 12);
    const QRectF grip(202, 70, 34, 94);
    painter.setBrush(horizontal(grip, QColor(28, 29, 32), QColor(54, 56, 62)));
    painter.drawRoundedRect(grip, 12, 12);
    // Textured leatherette.
    painter.setBrush(QColor(255, 255, 255, 14));
    for (double y = 96; y < 160; y += 4) {
        // Rows where y is a multiple of 8 (96, 104, ...) shift right by 2, so alternate rows of
        // dots are staggered.
        for (double x = 70 + (static_cast<int>(y) % 8 == 0 ? 2 : 0); x < 200; x += 4) {
            painter.drawEllipse(QPointF(x, y), 0.8, 0.8);
        }
    }
    // Strap lugs and the red record light.
    painter.setBrush(QColor(150, 154, 162));
    painter.drawRoundedRect(QRectF(58, 82, 8, 12), 2, 2);
    painter.drawRoundedRect(QRectF(234, 82, 8, 12), 2, 2);
    painter.setBrush(QColor(220, 40, 40));
    painter.drawEllipse(QPointF(226, 84), 2.2, 2.2);

    // Lens: barrel, ribbed focus ring, gold ring, glass.
    const QPointF c(146, 118);
    painter.setBrush(QColor(22, 22, 26));
    painter.drawEllipse(c, 47, 47);
    painter.setBrush(QColor(44, 46, 52));
    painter.drawEllipse(c, 43, 43);
    painter.setPen(QPen(QColor(14, 14, 16), 2.2));
    // 48 ribs, one every 7.5 degrees, from radius 36 to 42 on the 43-unit ring; the 35-unit disc
    // after them stays just inside their inner ends.
    for (int i = 0; i < 48; ++i) {
        const double a = 2 * kPi * i / 48;
        painter.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 36,
                         c + QPointF(std::cos(a), std::sin(a)) * 42);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 34));
    painter.drawEllipse(c, 35, 35);
    painter.setPen(QPen(QColor(226, 176, 70), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, 31, 31);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(12, 12, 14));
    painter.drawEllipse(c, 28, 28);
    // Offset up and left like the highlight at (-9, -10), so the glass seems lit from that side.
    QRadialGradient glass(c + QPointF(-6, -8), 30);
    glass.setColorAt(0.0, QColor(120, 96, 200));
    glass.setColorAt(0.45, QColor(40, 40, 110));
    glass.setColorAt(1.0, QColor(6, 8, 20));
    painter.setBrush(glass);
    painter.drawEllipse(c, 24, 24);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawEllipse(c + QPointF(-9, -10), 4.5, 3.2);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Two faint arcs at different radii as reflections, angles again in sixteenths of a degree.
    painter.drawArc(QRectF(c.x() - 18, c.y() - 18, 36, 36), 200 * 16, 70 * 16);
    painter.setPen(QPen(QColor(120, 220, 160, 120), 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(c.x() - 13, c.y() - 13, 26, 26), 20 * 16, 60 * 16);
}
