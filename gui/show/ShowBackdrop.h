#pragma once

#include "show/ShowScale.h"

#include <QImage>
#include <QRect>
#include <QSize>

// What the show paints behind its texts, made once per window size and scale,
// so a frame only copies it.
//
// Without FILLSCREEN (one scene pixel per window pixel), as it always was: the
// built-in 1024 x 768 picture unscaled at the top-left corner, or the operator's
// picture stretched over the whole window.
//
// Filling the screen: the built-in look comes from its wide form, scaled with
// the scene so that its plates stay under the scene's areas, and cropped to
// the window's shape. The operator's picture covers the window instead: scaled
// uniformly until no edge of the window is bare, centred, its overflow cut off
// — a picture of the window's own shape shows whole, any other keeps its
// proportions (faces, logos and lettering are not squeezed) and loses a strip
// at two opposite edges. The texts keep their scaled places either way.
class ShowBackdrop {
public:
    // The built-in 1024 x 768 picture.
    void setBuiltIn(const QImage& image);
    // The wide form of the built-in picture and the rectangle of the scene
    // (in scene pixels) it covers; a null image scales the 1024 x 768 one.
    void setWide(const QImage& image, const QRect& sceneArea);
    // The operator's picture; a null image goes back to the built-in look.
    void setPicture(const QImage& image);
    bool hasPicture() const { return !m_picture.isNull(); }

    // The backdrop of a window of this size. Without a picture and without
    // scaling it is the built-in picture itself, which may be smaller than
    // the window; otherwise an image of the window's size.
    const QImage& forWindow(const QSize& window, const ShowScale& scale);

    // `image` drawn over `onWindow` (window pixels, may reach beyond the
    // window), smoothly scaled, into an image of the window's size; black
    // where the image does not reach.
    static QImage placed(const QImage& image, const QRectF& onWindow, const QSize& window);
    // Where a picture covers a window, keeping its proportions, centred.
    static QRectF covering(const QSize& picture, const QSize& window);

private:
    QImage make(const QSize& window, const ShowScale& scale) const;

    QImage m_builtIn;
    QImage m_wide;
    QRect m_wideArea;
    QImage m_picture;
    // The last backdrop made, and for what.
    QImage m_made;
    QSize m_madeFor;
    double m_madeFactor = 0;
    QPointF m_madeOffset;
};
