#include "show/ShowPainter.h"

#include "base/Gbk.h"
#include "settings/ValueSyntax.h"
#include "show/ListLayout.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>

namespace {

// Rectangles from settings may hold any numbers; keep them within what
// QRect arithmetic can hold without overflow.
int bounded(int v) {
    return std::clamp(v, -1000000, 1000000);
}

QRect rectFrom(int left, int top, int width, int height) {
    left = bounded(left);
    top = bounded(top);
    return QRect(QPoint(left, top), QPoint(left + bounded(width) - 1, top + bounded(height) - 1));
}

} // namespace

void ShowPainter::setBuiltInBackground(const QImage& image) {
    m_builtIn = image.convertToFormat(QImage::Format_RGB32);
}

void ShowPainter::setBackgroundPicture(const QImage& image) {
    m_picture = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    m_scaledPicture = QImage();
}

TextAreaStyle ShowPainter::noticeStyle() {
    TextAreaStyle style;
    style.fontName = Gbk::fromUtf8("黑体");
    style.fontSize = 32;
    style.color = ValueSyntax::Rgb(255, 60, 60);
    return style;
}

QRect ShowPainter::areaRect(const TextAreaStyle& s) {
    return rectFrom(s.left, s.top, s.width, s.height);
}

QRect ShowPainter::listRowRect(const TextAreaStyle& s, int row) {
    const long long top = static_cast<long long>(s.top) + static_cast<long long>(row) * s.height;
    return rectFrom(s.left, static_cast<int>(std::clamp(top, -1000000LL, 1000000LL)), s.width,
                    s.height);
}

QRect ShowPainter::listRowsRect(const TextAreaStyle& s, int rowCount) {
    if (rowCount <= 0) {
        return QRect();
    }
    return listRowRect(s, 0).united(listRowRect(s, rowCount - 1));
}

void ShowPainter::paint(QPainter& painter, const QRect& client, const QRegion& dirty,
                        const ShowScene& scene) {
    paintBackground(painter, client, dirty);
    paintText(painter, dirty, scene.mainTitle, areaRect(scene.mainTitleStyle),
              scene.mainTitleStyle);
    paintText(painter, dirty, scene.prompt, areaRect(scene.promptStyle), scene.promptStyle);
    if (!scene.footer.empty()) {
        paintText(painter, dirty, scene.footer, kFooterRect, scene.mainTitleStyle);
    }
    if (!scene.notice.empty()) {
        paintText(painter, dirty, scene.notice, kNoticeRect, noticeStyle());
    }
    const int names = static_cast<int>(scene.shownNames.size());
    QRect room = client;
    if (scene.listBottom >= 0) {
        room.setBottom(std::min(room.bottom(), scene.listBottom));
    }
    const ListLayout rows(scene.listStyle, std::max(scene.listRows, names), room);
    for (int i = 0; i < names; ++i) {
        const QRect row = rows.rowRect(i);
        if (row.top() > client.bottom()) {
            break; // rows further down are off the window
        }
        const std::size_t at = static_cast<std::size_t>(i);
        // The absent mark numbers the rows (the operator counts presses by
        // them) and frames the one a confirm would take.
        std::string text = scene.shownNames[at];
        if (scene.numberRows) {
            text = std::to_string(i + 1) + ". " + text;
        }
        if (i == scene.highlightRow && dirty.intersects(row)) {
            painter.setClipRegion(dirty.intersected(row));
            painter.fillRect(row, QColor(255, 255, 255, 90));
            painter.setPen(QPen(QColor(255, 215, 0), 3));
            painter.drawRect(row.adjusted(1, 1, -2, -2));
            painter.setClipping(false);
        }
        const int width = paintText(painter, dirty, text, row, rows.rowStyle());
        // An absent winner's note, smaller, right after the name: the row
        // keeps room for it.
        if (at < scene.rowNotes.size() && !scene.rowNotes[at].empty()) {
            TextAreaStyle note = rows.rowStyle();
            note.fontSize = std::max(1, note.fontSize / 2);
            note.color = 0x00E0E0E0;
            paintText(painter, dirty, scene.rowNotes[at],
                      row.adjusted(std::min(width + note.fontSize / 2, row.width()), 0, 0, 0),
                      note);
        }
    }
}

void ShowPainter::paintBackground(QPainter& painter, const QRect& client, const QRegion& dirty) {
    const QImage* background = &m_builtIn;
    if (!m_picture.isNull()) {
        if (m_scaledPicture.size() != client.size()) {
            m_scaledPicture =
                m_picture.scaled(client.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        background = &m_scaledPicture;
    }
    // Copy only the dirty parts: a roll tick repaints a few rows, not the screen.
    for (const QRect& r : dirty) {
        const QRect source = r.translated(-client.topLeft());
        if (!background->rect().contains(source)) {
            painter.fillRect(r, Qt::black); // beyond the built-in picture
        }
        painter.drawImage(r.topLeft(), *background, source);
    }
}

int ShowPainter::paintText(QPainter& painter, const QRegion& dirty, const std::string& text,
                           const QRect& rect, const TextAreaStyle& style) {
    if (text.empty() || rect.isEmpty() || !dirty.intersects(rect)) {
        return 0;
    }
    const TextImageCache::Rendered& r = m_texts.get(text, style);
    const int y = rect.top() + (rect.height() - r.cellHeight) / 2;
    painter.setClipRegion(dirty.intersected(rect));
    r.draw(painter, QPoint(rect.left(), y));
    painter.setClipping(false);
    return r.width;
}
