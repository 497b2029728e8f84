/*
 * Paints a frame from a ShowScene: the backdrop, then the title, prompt, footer and notice, then
 * the list rows, all clipped to the dirty region. listRows lays the rows out through ListLayout.
 * paint and listInk both use listRows and the same text cache, so the ink listInk predicts matches
 * where paint draws. paint returns only the ink of the list rows.
 */
#include "show/ShowPainter.h"

#include "base/Gbk.h"
#include "settings/ValueSyntax.h"
#include "show/ListLayout.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>

void ShowPainter::setBuiltInBackground(const QImage& image) {
    m_backdrop.setBuiltIn(image);
}

void ShowPainter::setWideBackground(const QImage& image, const QRect& sceneArea) {
    m_backdrop.setWide(image, sceneArea);
}

void ShowPainter::setBackgroundPicture(const QImage& image) {
    m_backdrop.setPicture(image);
}

TextAreaStyle ShowPainter::noticeStyle() {
    TextAreaStyle style;
    // Scene texts are GBK, so the font name is converted to GBK too; the other fields keep their
    // TextAreaStyle defaults.
    style.fontName = Gbk::fromUtf8("黑体");
    style.fontSize = 32;
    style.color = ValueSyntax::Rgb(255, 60, 60);
    return style;
}

std::vector<ShowPainter::ListRow> ShowPainter::listRows(const QRect& client,
                                                       const ShowScene& scene) {
    const int names = static_cast<int>(scene.shownNames.size());
    QRect room = client;
    // A prize picture's top caps the room, but never lower than the window's bottom.
    if (scene.listBottom >= 0) {
        room.setBottom(std::min(room.bottom(), scene.listBottom));
    }
    // The layout is for max(listRows, names) rows, so fitting holds for the whole turn while names
    // still arrive: with listRows 10 and 3 names shown, the rows are laid out for 10.
    const ListLayout layout(scene.listStyle, std::max(scene.listRows, names), room, scene.scale);
    std::vector<ListRow> rows;
    for (int i = 0; i < names; ++i) {
        const QRect rect = layout.rowRect(i);
        // Each row lies lower than the one before it, so once one starts below the window, the
        // rest do too.
        if (rect.top() > client.bottom()) {
            break; // rows further down are off the window
        }
        const std::size_t at = static_cast<std::size_t>(i);
        // Only row i == highlightRow is highlighted; −1 matches no row.
        ListRow row{rect, layout.rowStyle(), scene.shownNames[at], {}, i == scene.highlightRow};
        // The absent mark numbers the rows (the operator counts presses by them).
        if (scene.numberRows) {
            // The numbers start at 1: row 0 reads "1. name".
            row.text = std::to_string(i + 1) + ". " + row.text;
        }
        // rowNotes may be shorter than shownNames; rows without an entry keep an empty note.
        if (at < scene.rowNotes.size()) {
            row.note = scene.rowNotes[at];
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// An absent winner's note, smaller, right after the name: the row keeps room for it.
TextAreaStyle ShowPainter::noteStyle(const TextAreaStyle& rowStyle) {
    TextAreaStyle note = rowStyle;
    // Half the row's font, but at least 1: a font of size 1 gives 0, which becomes 1.
    note.fontSize = std::max(1, note.fontSize / 2);
    note.color = 0x00E0E0E0;
    return note;
}

QRect ShowPainter::noteRect(const QRect& row, int nameWidth, const TextAreaStyle& note) {
    // The note starts half its font size past the name. The shift is capped at the row's width: a
    // 420-pixel name in a 400-pixel row leaves the note a zero-width rectangle, and paintText then
    // skips it.
    return row.adjusted(std::min(nameWidth + note.fontSize / 2, row.width()), 0, 0, 0);
}

QRect ShowPainter::paint(QPainter& painter, const QRect& client, const QRegion& dirty,
                         const ShowScene& scene) {
    const ShowScale& scale = scene.scale;
    paintBackground(painter, client, dirty, scale);
    paintText(painter, dirty, scene.mainTitle, scale.areaRect(scene.mainTitleStyle),
              scale.toWindow(scene.mainTitleStyle));
    paintText(painter, dirty, scene.prompt, scale.areaRect(scene.promptStyle),
              scale.toWindow(scene.promptStyle));
    if (!scene.footer.empty()) {
        paintText(painter, dirty, scene.footer, scale.toWindow(kFooterRect),
                  scale.toWindow(scene.mainTitleStyle));
    }
    if (!scene.notice.empty()) {
        paintText(painter, dirty, scene.notice, scale.toWindow(kNoticeRect),
                  scale.toWindow(noticeStyle()));
    }
    QRect listInk;
    for (const ListRow& row : listRows(client, scene)) {
        // The absent mark frames the row a confirm would take.
        if (row.highlighted && dirty.intersects(row.rect)) {
            painter.setClipRegion(dirty.intersected(row.rect));
            painter.fillRect(row.rect, QColor(255, 255, 255, 90));
            const int pen = scale.length(3);
            painter.setPen(QPen(QColor(255, 215, 0), pen));
            painter.drawRect(row.rect.adjusted(pen / 2, pen / 2, -(pen + 1) / 2, -(pen + 1) / 2));
            painter.setClipping(false);
            // The whole row counts as ink, so clearing that rectangle later removes both the fill
            // and the frame.
            listInk |= row.rect;
        }
        const PaintedText name = paintText(painter, dirty, row.text, row.rect, row.style);
        listInk |= name.ink;
        if (!row.note.empty()) {
            const TextAreaStyle note = noteStyle(row.style);
            listInk |=
                paintText(painter, dirty, row.note, noteRect(row.rect, name.width, note), note).ink;
        }
    }
    return listInk;
}

QRect ShowPainter::listInk(const QRect& client, const ShowScene& scene) {
    QRect ink;
    for (const ListRow& row : listRows(client, scene)) {
        if (row.highlighted) {
            ink |= row.rect;
        }
        const QRect name = textInk(row.text, row.rect, row.style);
        ink |= name;
        if (!row.note.empty()) {
            const TextAreaStyle note = noteStyle(row.style);
            // The name's width comes from the cache whether or not it was painted; an empty name
            // gives 0.
            const int width = row.text.empty() ? 0 : m_texts.get(row.text, row.style).width;
            ink |= textInk(row.note, noteRect(row.rect, width, note), note);
        }
    }
    return ink;
}

void ShowPainter::paintBackground(QPainter& painter, const QRect& client, const QRegion& dirty,
                                  const ShowScale& scale) {
    // With the identity scale and no picture, this is the built-in image, which may be smaller
    // than the client.
    const QImage& background = m_backdrop.forWindow(client.size(), scale);
    // Copy only the dirty parts: a roll tick repaints a few rows, not the screen.
    for (const QRect& r : dirty) {
        // Dirty rectangles are widget coordinates; the backdrop starts at the client's top-left.
        const QRect source = r.translated(-client.topLeft());
        if (!background.rect().contains(source)) {
            // The black fill comes first, so the copy that follows covers only the part the
            // picture holds.
            painter.fillRect(r, Qt::black); // beyond the built-in picture
        }
        painter.drawImage(r.topLeft(), background, source);
    }
}

QPoint ShowPainter::textOrigin(const QRect& rect, const TextImageCache::Rendered& r) {
    // The cell is centred in the area: a 40-pixel area and a 30-pixel cell put it 5 pixels down. A
    // taller cell starts above the area, and the clip cuts it.
    return QPoint(rect.left(), rect.top() + (rect.height() - r.cellHeight) / 2);
}

ShowPainter::PaintedText ShowPainter::paintText(QPainter& painter, const QRegion& dirty,
                                                const std::string& text, const QRect& rect,
                                                const TextAreaStyle& style) {
    // An empty text, an empty area or an area outside the dirty region draws nothing and returns
    // width 0 and empty ink.
    if (text.empty() || rect.isEmpty() || !dirty.intersects(rect)) {
        return {};
    }
    const TextImageCache::Rendered& r = m_texts.get(text, style);
    const QPoint origin = textOrigin(rect, r);
    // The clip keeps text that runs past its area from reaching neighbouring areas. It is turned
    // off afterwards, so later fills are not clipped.
    painter.setClipRegion(dirty.intersected(rect));
    r.draw(painter, origin);
    painter.setClipping(false);
    // Only the ink inside the area counts, matching what the clip let through.
    return {r.width, r.inkRect(origin) & rect};
}

QRect ShowPainter::textInk(const std::string& text, const QRect& rect, const TextAreaStyle& style) {
    if (text.empty() || rect.isEmpty()) {
        return QRect();
    }
    const TextImageCache::Rendered& r = m_texts.get(text, style);
    return r.inkRect(textOrigin(rect, r)) & rect;
}
