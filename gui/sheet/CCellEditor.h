#pragma once

#include <QLineEdit>

class CPrizeListCtrl;

// The in-place editor of one cell of the prize grid. Its keys:
//   Enter      commits, then moves down as Tab does (stays open on the last row)
//   Tab        moves to the cell below, if there is a row below
//   Up, Down   move to the cell above / below (Down only onto a non-empty cell)
//   Ctrl+Home, Ctrl+End   move to the first / last row
//   Page Up, Page Down    move a page up / down, when the key is released
//   Escape     cancels: the cell keeps its text
// Losing the focus commits (unless cancelled) and closes the editor; the text
// widens the editor as it grows, up to the grid's right edge.
class CCellEditor : public QLineEdit {
    Q_OBJECT
public:
    CCellEditor(CPrizeListCtrl& list, int row, int column, const QString& text);

    int row() const { return m_row; }
    int column() const { return m_column; }
    bool cancelled() const { return m_cancelled; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void commit();
    void moveTo(int row);
    void widenToText();

    CPrizeListCtrl& m_list;
    int m_row;
    int m_column;
    bool m_cancelled = false;
    bool m_closed = false;
};
