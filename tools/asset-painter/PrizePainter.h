#pragma once

#include <QImage>

class QPainter;

// Flat illustrations of the five prizes of the default prize table, each on an
// opaque ivory card with a gold rim (opaque, because the prize picture control
// shows the colour channels only and would turn transparency black).
class PrizePainter {
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 200;

    QImage headphones() const;
    QImage suitcase() const;
    QImage tablet() const;
    QImage phone() const;
    QImage camera() const;

private:
    using Drawing = void (PrizePainter::*)(QPainter&) const;
    // Paints the card and the drawing at twice the size, then scales down, for
    // smooth edges at the final size.
    QImage card(Drawing drawing) const;

    void drawHeadphones(QPainter& painter) const;
    void drawSuitcase(QPainter& painter) const;
    void drawTablet(QPainter& painter) const;
    void drawPhone(QPainter& painter) const;
    void drawCamera(QPainter& painter) const;
};
