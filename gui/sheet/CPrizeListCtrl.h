#pragma once

#include <QPointer>
#include <QTableWidget>

class CCellEditor;

// The prize grid: a table the operator edits cell by cell, in place. A click
// on a cell lays an editor over it; the editor's keys move it from cell to
// cell (see CCellEditor). At most one editor exists: starting another takes
// the focus from the open one, which commits and goes.
class CPrizeListCtrl : public QTableWidget {
    Q_OBJECT
public:
    explicit CPrizeListCtrl(QWidget* parent = nullptr);

    // Opens an editor over the cell; null when the cell cannot be edited (no
    // such row or column, or a column too narrow to type in).
    CCellEditor* EditCell(int row, int column);
    // The open editor, or null.
    CCellEditor* editor() const;

    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    // Rows a page holds, for Page Up and Page Down.
    int rowsPerPage() const;

    // Sets the widths of the columns from the grid's width: an eighth, a
    // quarter, two sixths, and the rest.
    void fitColumns();

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<CCellEditor> m_editor;
};
