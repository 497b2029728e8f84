#pragma once

#include "show/ShowBackdrop.h"
#include "show/ShowScene.h"
#include "show/TextImageCache.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

class QPainter;
class QRegion;

// Paints the show: the background, the main title, the prompt, the footer
// line and the names of the list rows. Each text area is drawn bold, on one
// line, vertically centred, from the left edge, and clipped to its rectangle.
// The scene's places and font sizes reach the window through the scene's
// scale, so scaled text is drawn at its scaled size, never as a stretched
// image. The background is scaled once per size and every text rendered once,
// so a frame is a few image copies.
class ShowPainter {
public:
    // Fixed areas of the scene.
    static constexpr QRect kFooterRect{QPoint(10, 690), QPoint(999, 767)};
    // Between the main title and the prompt of the built-in layout: where the
    // operator sees that results are waiting to be saved.
    static constexpr QRect kNoticeRect{QPoint(10, 92), QPoint(1013, 135)};
    static TextAreaStyle noticeStyle();

    // The built-in 1024 x 768 picture, drawn unscaled at (0, 0).
    void setBuiltInBackground(const QImage& image);
    // Its wide form, for a scaled scene, and the scene rectangle it covers.
    void setWideBackground(const QImage& image, const QRect& sceneArea);
    // A picture stretched over the whole client area (covering it, when the
    // scene is scaled); a null image goes back to the built-in one.
    void setBackgroundPicture(const QImage& image);

    // Paints the parts of the scene inside `dirty`. Returns where the list
    // rows it repainted put ink (names, notes, the absent mark's frame).
    QRect paint(QPainter& painter, const QRect& client, const QRegion& dirty, const ShowScene& scene);

    // Where the list rows of the scene put ink: their names, notes and the
    // absent mark's frame. A repaint of this and of what the last frame put
    // there covers every pixel a change of the list changes.
    QRect listInk(const QRect& client, const ShowScene& scene);

private:
    // A list row as the scene shows it: laid out to fit, numbered when
    // marking, on the window.
    struct ListRow {
        QRect rect;
        TextAreaStyle style;
        std::string text;
        std::string note;
        bool highlighted = false;
    };
    static std::vector<ListRow> listRows(const QRect& client, const ShowScene& scene);
    static TextAreaStyle noteStyle(const TextAreaStyle& rowStyle);
    static QRect noteRect(const QRect& row, int nameWidth, const TextAreaStyle& note);
    // Where a text's cell starts: at the left of its area, centred vertically.
    static QPoint textOrigin(const QRect& rect, const TextImageCache::Rendered& rendered);

    void paintBackground(QPainter& painter, const QRect& client, const QRegion& dirty,
                         const ShowScale& scale);
    // What paintText drew: the text's width and its ink within its area
    // (0 and empty when nothing was drawn).
    struct PaintedText {
        int width = 0;
        QRect ink;
    };
    PaintedText paintText(QPainter& painter, const QRegion& dirty, const std::string& text,
                          const QRect& rect, const TextAreaStyle& style);
    // The ink of a text in its area, clipped to the area.
    QRect textInk(const std::string& text, const QRect& rect, const TextAreaStyle& style);

    ShowBackdrop m_backdrop;
    TextImageCache m_texts;
};
