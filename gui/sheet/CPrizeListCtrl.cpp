/*
 * A grid that never uses Qt's own editing: EditCell lays a CCellEditor over a cell's on-screen
 * rectangle and keeps it in a QPointer, which Qt clears to null once that editor is destroyed, so
 * editor() then reports no open editor. Scrolling first pulls the focus back to the grid while an
 * editor is open, and every resize recomputes the column widths from the viewport's new width.
 */
#include "sheet/CPrizeListCtrl.h"

#include "sheet/CCellEditor.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {
constexpr int kMinEditableWidth = 5; // a column of 4 pixels or less takes no editor
}

CPrizeListCtrl::CPrizeListCtrl(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers); // the cell editor does the editing
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
}

CCellEditor* CPrizeListCtrl::editor() const {
    return m_editor;
}

// A cell that was never given an item reads as an empty string, the same as a cell holding empty
// text.
QString CPrizeListCtrl::cellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

// Writes outside the table are dropped without notice; a cell with no item yet gets a new one,
// which the table then owns.
void CPrizeListCtrl::setCellText(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return;
    }
    if (QTableWidgetItem* cell = item(row, column)) {
        cell->setText(text);
    } else {
        setItem(row, column, new QTableWidgetItem(text));
    }
}

int CPrizeListCtrl::rowsPerPage() const {
    // Row 0's height stands for every row; an empty table uses the header's default section height
    // instead. Example: a 300 px viewport with 30 px rows gives 10, and a viewport shorter than
    // one row still gives 1.
    const int height = rowCount() > 0 ? rowHeight(0) : verticalHeader()->defaultSectionSize();
    return std::max(1, viewport()->height() / std::max(1, height));
}

void CPrizeListCtrl::fitColumns() {
    const int width = viewport()->width();
    // Example: an 800 px viewport gives 100, 200, 133 and 133 px; columns past the fourth keep
    // their widths, and the last section stretches (set in the constructor) over what is left.
    const int widths[] = {width / 8, width / 4, width / 6, width / 6};
    for (int c = 0; c < 4 && c < columnCount(); ++c) {
        setColumnWidth(c, widths[c]);
    }
}

CCellEditor* CPrizeListCtrl::EditCell(int row, int column) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount() ||
        columnWidth(column) < kMinEditableWidth) {
        return nullptr;
    }
    // visualItemRect needs a real item, so an empty cell gets a blank one before the editor is
    // placed.
    if (!item(row, column)) {
        setItem(row, column, new QTableWidgetItem);
    }
    // Scrolled first because the rectangle is read in viewport coordinates and would lie outside
    // the view for an off-screen cell.
    scrollToItem(item(row, column), QAbstractItemView::EnsureVisible);
    QRect cell = visualItemRect(item(row, column));
    // Only the right edge is clipped, so a cell wider than the visible area gets an editor that
    // ends at the viewport's edge.
    cell.setRight(std::min(cell.right(), viewport()->rect().right()));
    auto* editor = new CCellEditor(*this, row, column, cellText(row, column));
    editor->setGeometry(cell);
    editor->show();
    m_editor = editor;
    editor->setFocus(Qt::OtherFocusReason); // the open editor, if any, commits now
    return editor;
}

// Scrolling takes the focus first, so an open editor commits and does not
// float away from its cell.
void CPrizeListCtrl::scrollContentsBy(int dx, int dy) {
    if (m_editor && !hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    QTableWidget::scrollContentsBy(dx, dy);
}

void CPrizeListCtrl::resizeEvent(QResizeEvent* event) {
    // The base class runs first so the viewport already has its new width when fitColumns reads
    // it.
    QTableWidget::resizeEvent(event);
    fitColumns();
}
