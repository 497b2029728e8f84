/*
 * Keeps one backdrop image for the current window size and scale, so a frame only copies from it.
 * Each setter converts its image to RGB32 and drops the cached image. forWindow returns the cache
 * or rebuilds it through make. make picks the operator's picture first, then the wide built-in
 * form, then the 1024 x 768 one, and hands the chosen image and its window rectangle to placed.
 * placed scales only the part of the image that lands on the window.
 */
#include "show/ShowBackdrop.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

void ShowBackdrop::setBuiltIn(const QImage& image) {
    m_builtIn = image.convertToFormat(QImage::Format_RGB32);
    // Clearing the cache makes the next forWindow rebuild, even for the same window and scale.
    m_made = QImage();
}

void ShowBackdrop::setWide(const QImage& image, const QRect& sceneArea) {
    m_wide = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    m_wideArea = sceneArea;
    m_made = QImage();
}

void ShowBackdrop::setPicture(const QImage& image) {
    m_picture = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    m_made = QImage();
}

const QImage& ShowBackdrop::forWindow(const QSize& window, const ShowScale& scale) {
    // The built-in image is returned as it is, so it may be smaller than the window; ShowPainter
    // fills the rest with black.
    if (scale.isIdentity() && m_picture.isNull()) {
        return m_builtIn;
    }
    // The cache is keyed on the window size, factor and offset; a change in any of them rebuilds
    // it.
    if (m_made.isNull() || m_madeFor != window || m_madeFactor != scale.factor() ||
        m_madeOffset != scale.offset()) {
        m_made = make(window, scale);
        m_madeFor = window;
        m_madeFactor = scale.factor();
        m_madeOffset = scale.offset();
    }
    return m_made;
}

QImage ShowBackdrop::make(const QSize& window, const ShowScale& scale) const {
    if (!m_picture.isNull()) {
        // Unscaled, the picture is stretched over the whole window, ignoring its proportions;
        // scaled, it covers the window.
        const QRectF onWindow = scale.isIdentity() ? QRectF(QPointF(0, 0), QSizeF(window))
                                                   : covering(m_picture.size(), window);
        return placed(m_picture, onWindow, window);
    }
    if (!m_wide.isNull()) {
        // The wide form spans its scene area mapped to the window, which may reach past the
        // window's edges.
        return placed(m_wide, scale.toWindow(QRectF(m_wideArea)), window);
    }
    return placed(m_builtIn, scale.toWindow(QRectF(QPointF(0, 0), QSizeF(ShowScale::kSceneSize))),
                  window);
}

QRectF ShowBackdrop::covering(const QSize& picture, const QSize& window) {
    if (picture.isEmpty()) {
        return QRectF(QPointF(0, 0), QSizeF(window));
    }
    // The larger factor leaves no edge bare. A 1000 x 500 picture on 1920 x 1080 takes max(1.92,
    // 2.16) = 2.16, so it becomes 2160 x 1080 at left −120, and 120 pixels are cut on each side.
    const double factor = std::max(double(window.width()) / picture.width(),
                                   double(window.height()) / picture.height());
    const QSizeF size = QSizeF(picture) * factor;
    return QRectF(
        QPointF((window.width() - size.width()) / 2, (window.height() - size.height()) / 2), size);
}

// Only the part of the image that lands on the window is scaled: the wide
// form at 4K would be a 58-megabyte image whole.
QImage ShowBackdrop::placed(const QImage& image, const QRectF& onWindow, const QSize& window) {
    QImage out(window, QImage::Format_RGB32);
    out.fill(Qt::black);
    if (image.isNull() || onWindow.isEmpty() || window.isEmpty()) {
        return out;
    }
    // These are window pixels per image pixel, on each axis.
    const double kx = onWindow.width() / image.width();
    const double ky = onWindow.height() / image.height();
    // The image pixels under the window, whole pixels, a pixel more on each
    // side for the smoothing.
    const QRectF under((0 - onWindow.left()) / kx, (0 - onWindow.top()) / ky, window.width() / kx,
                       window.height() / ky);
    // Clipping to the image drops margins beyond it; the result is empty when no image pixel falls
    // on the window.
    const QRect source = under.toAlignedRect().adjusted(-1, -1, 1, 1) & image.rect();
    if (source.isEmpty()) {
        return out;
    }
    // Where that part lands, its size rounded to whole pixels.
    const QRectF target(onWindow.left() + source.left() * kx, onWindow.top() + source.top() * ky,
                        source.width() * kx, source.height() * ky);
    // At least one pixel each way, so the scaled size is never empty.
    const QSize size(std::max(1, int(std::lround(target.width()))),
                     std::max(1, int(std::lround(target.height()))));
    const QImage part =
        image.copy(source).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&out);
    painter.drawImage(QPoint(int(std::lround(target.left())), int(std::lround(target.top()))),
                      part);
    return out;
}
