/*
 * An in-place line editor for one grid cell, placed as a child of the list's viewport. Its key
 * handlers move to another row by asking the list to edit that cell through EditCell, and they
 * write the text back through setCellText. Losing the focus ends the edit: the text is committed
 * unless Escape set m_cancelled, and m_closed lets this happen only once before the editor hides
 * and deletes itself.
 */
#include "sheet/CCellEditor.h"

#include "sheet/CPrizeListCtrl.h"

#include <QFocusEvent>
#include <QKeyEvent>

CCellEditor::CCellEditor(CPrizeListCtrl& list, int row, int column, const QString& text)
    : QLineEdit(list.viewport()), m_list(list), m_row(row), m_column(column) {
    setObjectName(QStringLiteral("cellEditor"));
    setFont(list.font());
    setFrame(true);
    // Only the horizontal part of the column header's alignment is used, and vertical centring is
    // always added. A column without a header item aligns left.
    const Qt::Alignment alignment =
        Qt::Alignment(list.horizontalHeaderItem(column)
                          ? list.horizontalHeaderItem(column)->textAlignment()
                          : Qt::AlignLeft) &
        Qt::AlignHorizontal_Mask;
    setAlignment(alignment | Qt::AlignVCenter);
    setText(text);
    selectAll();
}

// Tab would move the focus out of the grid; here it moves to the next cell.
bool CCellEditor::event(QEvent* event) {
    // Tab and Backtab would normally be used by focus navigation before keyPressEvent sees them,
    // so they are routed there from event() instead.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CCellEditor::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_End:
        if (ctrl) {
            moveTo(m_list.rowCount() - 1);
            return;
        }
        break;
    case Qt::Key_Home:
        if (ctrl) {
            moveTo(0);
            return;
        }
        break;
    case Qt::Key_Up:
        if (m_row > 0) {
            moveTo(m_row - 1);
        }
        return;
    case Qt::Key_Down:
        // Moves only when the cell below in this column has text.
        if (!m_list.cellText(m_row + 1, m_column).isEmpty()) {
            moveTo(m_row + 1);
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commit();
        [[fallthrough]];
    case Qt::Key_Tab:
        // Tests the position column, which every filled row has, so Enter and Tab move whenever a
        // row exists below.
        if (!m_list.cellText(m_row + 1, 0).isEmpty()) {
            moveTo(m_row + 1);
        }
        return; // the sheet's default button never sees Enter
    case Qt::Key_Backtab:
        return;
    case Qt::Key_Escape:
        // Set before the focus moves away, so the focusOutEvent that follows skips the commit.
        m_cancelled = true;
        m_list.setFocus(Qt::OtherFocusReason);
        return; // nor does the sheet see Escape
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
    // Widening runs after the base handler has changed the text; keys that produce no text, such
    // as arrows, skip it.
    if (!event->text().isEmpty()) {
        widenToText();
    }
}

void CCellEditor::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_PageUp) {
        // The target is clamped: on row 3 with 10 rows per page, max(0, 3 - 10) gives row 0.
        moveTo(std::max(0, m_row - m_list.rowsPerPage()));
        return;
    }
    if (event->key() == Qt::Key_PageDown) {
        moveTo(std::min(m_list.rowCount() - 1, m_row + m_list.rowsPerPage()));
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}

void CCellEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu or another window taking the focus for a moment is not the end
    // of the edit; only the focus moving inside this program's windows is.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) {
        return;
    }
    // Guards against a second focus-out committing and scheduling deletion again.
    if (m_closed) {
        return;
    }
    m_closed = true;
    if (!m_cancelled) {
        commit();
    }
    hide();
    // Deferred because this runs inside the editor's own event handling.
    deleteLater();
}

void CCellEditor::commit() {
    m_list.setCellText(m_row, m_column, text());
}

// Rows out of range are ignored; Ctrl+End on an empty grid asks for row -1 and nothing happens.
void CCellEditor::moveTo(int row) {
    if (row >= 0 && row < m_list.rowCount()) {
        m_list.EditCell(row, m_column);
    }
}

// Wanted width is the text advance plus 5, plus the frame (width minus contents width), plus 4 for
// the margins. A 120-pixel text with a 4-pixel frame wants 133. It is capped by the room up to the
// viewport's right edge, and the editor only ever grows, never shrinks.
void CCellEditor::widenToText() {
    const int wanted = fontMetrics().horizontalAdvance(text()) + 5 +
                       (width() - contentsRect().width()) + 2 * 2 /* text margins */;
    const int room = m_list.viewport()->width() - x();
    const int width = std::min(wanted, room);
    if (width > this->width()) {
        resize(width, height());
    }
}
