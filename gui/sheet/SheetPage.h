#pragma once

#include <QWidget>

// A page of the settings sheet. A page is made when its tab is first shown and
// is told when the sheet closes, so a page the operator never looked at has
// nothing to save.
class SheetPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The sheet is closing (OK, Cancel and the close box alike): keep what the
    // page holds. Pages that apply on their own button do nothing here.
    virtual void sheetClosing() {}

    // The participant list or the prize table changed behind the sheet (a
    // turn, a change made on another page): a page showing them shows them anew.
    virtual void showDataChanged() {}
};
