#pragma once

#include "settings/TextAreaStyle.h"

#include <QRect>

// Where the rows of the list area go. Row i lies HEIGHT pixels below row
// i − 1, starting at TOP. When the rows would run below the room they have
// (the window, or down to the prize picture), they are fitted: every row gets
// the same smaller height and the font shrinks with it, so every winner of a
// turn stays in sight.
class ListLayout {
public:
    // No row is fitted below this height: beyond it a name is unreadable anyway.
    static constexpr int kMinRowHeight = 4;

    ListLayout(const TextAreaStyle& style, int rowCount, const QRect& room);

    int rowCount() const { return m_rowCount; }
    bool fitted() const { return m_style.height != m_given.height; }
    // The list style with the row height and font size the rows are drawn with.
    const TextAreaStyle& rowStyle() const { return m_style; }
    QRect rowRect(int row) const;
    // Rows 0 … rowCount − 1 together; empty without rows.
    QRect area() const;

private:
    TextAreaStyle m_given;
    TextAreaStyle m_style;
    int m_rowCount = 0;
};
