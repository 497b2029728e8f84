#pragma once

#include "settings/TextAreaStyle.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

// Where the show's scene lands on the window. The scene is laid out in the
// pixels of a 1024 x 768 screen: every position in zanvor.ini means such a
// pixel. Without FILLSCREEN a scene pixel is a window pixel, as it has always
// been. With it the scene is scaled uniformly to the largest size the window
// holds and centred; the rest of a wide (or tall) window shows the backdrop.
//
// Edges are mapped, not sizes: areas that touch in the scene touch on the
// window, and list rows stay seamless whatever the factor. Settings may hold
// any numbers; every result stays within what QRect arithmetic can hold.
class ShowScale {
public:
    static constexpr QSize kSceneSize{1024, 768};

    // One scene pixel per window pixel, from the window's top-left corner.
    ShowScale() = default;
    // The scene as large as `window` holds it, centred.
    static ShowScale filling(const QSize& window);

    bool isIdentity() const { return m_factor == 1.0 && m_offset.isNull(); }
    double factor() const { return m_factor; }
    QPointF offset() const { return m_offset; }
    // The scene's 1024 x 768 pixels on the window.
    QRect sceneOnWindow() const { return toWindow(QRect(QPoint(0, 0), kSceneSize)); }

    // A rectangle of the scene on the window: its edges mapped and rounded.
    QRect toWindow(const QRect& scene) const;
    QRectF toWindow(const QRectF& scene) const;
    // The largest scene rectangle whose window rectangle lies within `window`.
    QRect toScene(const QRect& window) const;
    // A length of the scene (a font size, a pen) on the window: rounded, and
    // never 0 where the scene's length is not.
    int length(int sceneLength) const;

    // A text area of the scene (LEFT, TOP, WIDTH, HEIGHT) on the window.
    QRect areaRect(const TextAreaStyle& style) const;
    // A style as it is drawn on the window: its font size scaled, its
    // rectangle that of areaRect.
    TextAreaStyle toWindow(const TextAreaStyle& style) const;

    // A text area's rectangle in the scene, its numbers bounded.
    static QRect sceneRect(int left, int top, int width, int height);

private:
    ShowScale(double factor, QPointF offset) : m_factor(factor), m_offset(offset) {}
    int windowX(long long sceneX) const;
    int windowY(long long sceneY) const;

    double m_factor = 1.0;
    QPointF m_offset;
};
