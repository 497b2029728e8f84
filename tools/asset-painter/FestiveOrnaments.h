#pragma once

#include <QBrush>
#include <QColor>
#include <QPointF>
#include <QRectF>

class DeterministicRandom;
class QPainter;

// The drawing vocabulary every picture of the show shares: a deep red field
// with a faint coin lattice, gold trims, red lanterns, firework bursts and
// auspicious clouds. Sizes are in the painter's units, so one set of
// proportions serves the 1024 x 768 show, the full-screen picture and the
// splash.
class FestiveOrnaments {
public:
    explicit FestiveOrnaments(QPainter& painter);

    // Lit from glowCentre, darkening towards the edges.
    void redField(const QRectF& area, const QPointF& glowCentre, double glowRadius);
    // Interlocking circles, the old "copper coin" pattern, very faint.
    void coinLattice(const QRectF& area, double spacing, const QColor& colour, double lineWidth);
    void vignette(const QRectF& area, double strength);
    // Double gold line with key-pattern corners.
    void goldFrame(const QRectF& outer, double scale);
    // A round palace lantern hanging on a cord from hangPoint.
    void lantern(const QPointF& hangPoint, double cordLength, double width);
    void firework(const QPointF& centre, double radius, const QColor& colour,
                  DeterministicRandom& random);
    // Small four-pointed glints scattered over area, none inside keepClear.
    void sparkles(const QRectF& area, int count, double maxSize, DeterministicRandom& random,
                  const QRectF& keepClear);
    // One auspicious cloud: lobes with curls, its tail to the left or right.
    void cloud(const QPointF& centre, double size, bool tailRight, const QColor& fill,
               const QColor& line);
    // A row of clouds along the bottom edge of band.
    void cloudBand(const QRectF& band, double scale, DeterministicRandom& random);
    void glow(const QPointF& centre, double radiusX, double radiusY, const QColor& colour);
    // Dark translucent plate with a gold rim, for text that must stay legible.
    void panel(const QRectF& rect, double radius, double scale);
    // A band behind the main title: dark, gold-edged, with diamond ends.
    void banner(const QRectF& rect, double scale);
    void diamond(const QPointF& centre, double size);

    static QBrush goldBrush(const QPointF& from, const QPointF& to);

private:
    void keyPatternCorner(const QPointF& corner, double size, int mirrorX, int mirrorY,
                          double lineWidth);

    QPainter& m_painter;
};
