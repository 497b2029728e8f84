#pragma once

#include "settings/TextAreaStyle.h"
#include "show/ShowScale.h"

#include <QRect>

// Where the rows of the list area go. In the scene, row i lies HEIGHT pixels
// below row i − 1, starting at TOP. When the rows would run below the room they
// have (the window, or down to the prize picture), they are fitted: every row
// gets the same smaller height and the font shrinks with it, so every winner
// of a turn stays in sight. The rows then land on the window through the
// show's scale; the window's rows are the ones painted, repainted and kept
// clear of message boxes.
class ListLayout {
public:
    // No row is fitted below this height (in the scene): beyond it a name is
    // unreadable anyway.
    static constexpr int kMinRowHeight = 4;

    // `room`: the window pixels the rows may use.
    ListLayout(const TextAreaStyle& style, int rowCount, const QRect& room,
               const ShowScale& scale = ShowScale());

    int rowCount() const { return m_rowCount; }
    bool fitted() const { return m_style.height != m_given.height; }
    // The list style as its rows are drawn on the window: the row height and
    // font size fitted and scaled, the rectangle that of row 0.
    const TextAreaStyle& rowStyle() const { return m_drawn; }
    // Row `row` on the window.
    QRect rowRect(int row) const;
    // Rows 0 … rowCount − 1 together on the window; empty without rows.
    QRect area() const;
    const ShowScale& scale() const { return m_scale; }

    // Row `row` of a list style in the scene, unfitted: left = LEFT, top =
    // TOP + row × HEIGHT, WIDTH wide and HEIGHT high.
    static QRect sceneRowRect(const TextAreaStyle& style, int row);
    // Rows 0 … rowCount − 1 of a list style in the scene together.
    static QRect sceneRowsRect(const TextAreaStyle& style, int rowCount);

private:
    ShowScale m_scale;
    TextAreaStyle m_given;
    TextAreaStyle m_style; // in the scene, fitted
    TextAreaStyle m_drawn; // on the window
    int m_rowCount = 0;
};
