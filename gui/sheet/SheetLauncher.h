#pragma once

#include "sheet/SheetContext.h"

#include <QObject>
#include <QPointer>

class CZanforControlSheet;
class QWidget;

// Opens the settings sheet over the show, one at a time: a request while a
// sheet is open does nothing. The sheet runs modally; the show's hot keys go
// on working behind it.
class SheetLauncher : public QObject {
    Q_OBJECT
public:
    SheetLauncher(SheetContext context, QWidget* owner);

    // The six tabs in their order, for this context.
    static CZanforControlSheet* buildSheet(SheetContext& context, QWidget* parent);

    // Runs a sheet until it closes; returns at once when one is already open.
    void open();
    bool isOpen() const { return m_open; }
    // The open sheet, or null.
    CZanforControlSheet* sheet() const;
    // The show's data changed: the open sheet's pages show it anew.
    void showDataChanged();

signals:
    // A sheet was made and is about to run.
    void opened(CZanforControlSheet* sheet);

private:
    SheetContext m_context;
    QPointer<QWidget> m_owner;
    QPointer<CZanforControlSheet> m_sheet;
    bool m_open = false;
};
