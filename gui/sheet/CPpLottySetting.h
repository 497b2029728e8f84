#pragma once

#include "sheet/SheetPage.h"

#include <QStringList>
#include <string>
#include <vector>

class CPrizeListCtrl;
class CValueSpinCtrl;
class QLineEdit;
class QPushButton;
struct SheetContext;

// The prize tab: the prize table as a grid edited in place, the number of
// prizes, and Apply, which rebuilds the prize table from the grid and saves it.
// Nothing changes before Apply; closing the sheet does not save this page.
class CPpLottySetting : public SheetPage {
    Q_OBJECT
public:
    static constexpr int kMaxPrizes = 15;

    CPpLottySetting(SheetContext& context, QWidget* parent = nullptr);

    CPrizeListCtrl& grid() const { return *m_grid; }
    // The grid's rows as last loaded or applied, cells joined by tabs.
    const QStringList& rowStrings() const { return m_rowStrings; }

    // Rebuilds the prize table from the grid and saves it; false (the operator
    // told why) when the file could not be written.
    bool Apply();

private:
    void fillGrid();
    void countChanged();
    void setRow(int row, const QStringList& cells);

    SheetContext& m_context;
    QLineEdit* m_count = nullptr;
    CValueSpinCtrl* m_countSpin = nullptr;
    QLineEdit* m_perTurn = nullptr;
    CValueSpinCtrl* m_perTurnSpin = nullptr;
    CPrizeListCtrl* m_grid = nullptr;
    QPushButton* m_apply = nullptr;
    QStringList m_rowStrings;
    // The picture of the prize each loaded row came from: Apply keeps it.
    std::vector<std::string> m_images;
};
