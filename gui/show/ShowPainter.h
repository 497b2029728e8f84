#pragma once

#include "show/ShowScene.h"
#include "show/TextImageCache.h"

#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;
class QRegion;

// Paints the show: the background, the main title, the prompt, the footer
// line and the names of the list rows. Each text area is drawn bold, on one
// line, vertically centred, from the left edge, and clipped to its rectangle.
// The background is scaled once per size and every text rendered once, so a
// frame is a few image copies.
class ShowPainter {
public:
    static constexpr QRect kFooterRect{QPoint(10, 690), QPoint(999, 767)};
    // Between the main title and the prompt of the built-in layout: where the
    // operator sees that results are waiting to be saved.
    static constexpr QRect kNoticeRect{QPoint(10, 92), QPoint(1013, 135)};
    static TextAreaStyle noticeStyle();

    // The built-in 1024 x 768 picture, drawn unscaled at (0, 0).
    void setBuiltInBackground(const QImage& image);
    // A picture stretched over the whole client area; a null image goes back
    // to the built-in one.
    void setBackgroundPicture(const QImage& image);

    // Paints the parts of the scene inside `dirty`.
    void paint(QPainter& painter, const QRect& client, const QRegion& dirty, const ShowScene& scene);

    static QRect areaRect(const TextAreaStyle& style);
    static QRect listRowRect(const TextAreaStyle& style, int row);
    // Rows 0 … rowCount − 1 together.
    static QRect listRowsRect(const TextAreaStyle& style, int rowCount);

private:
    void paintBackground(QPainter& painter, const QRect& client, const QRegion& dirty);
    // Returns the width painted (0 when nothing was).
    int paintText(QPainter& painter, const QRegion& dirty, const std::string& text,
                  const QRect& rect, const TextAreaStyle& style);

    QImage m_builtIn;
    QImage m_picture;
    QImage m_scaledPicture; // m_picture at the client size, made once per size
    TextImageCache m_texts;
};
