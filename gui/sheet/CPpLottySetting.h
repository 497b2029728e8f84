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
// prizes, and Apply, which hands the table rebuilt from the grid to the draw.
// Nothing changes before Apply; closing the sheet does not save this page.
// The grid shows the live table: a turn drawn behind the sheet shows at once
// while nothing is being edited. Apply of edits made to a table that has
// moved on since is refused (it would hand out places twice), and the grid
// then shows the live table again.
class CPpLottySetting : public SheetPage {
    Q_OBJECT
public:
    static constexpr int kMaxPrizes = 15;

    CPpLottySetting(SheetContext& context, QWidget* parent = nullptr);

    CPrizeListCtrl& grid() const { return *m_grid; }
    // The grid's rows as last loaded or applied, cells joined by tabs.
    const QStringList& rowStrings() const { return m_rowStrings; }

    // Hands the prize table rebuilt from the grid to the draw; false (the
    // operator told why) when the draw refused it or the file could not be written.
    bool Apply();

    // Shows the live table again, unless the operator is editing it.
    void showDataChanged() override;
    // Whether the grid differs from the table it was filled from.
    bool edited() const;

private:
    void showLiveTable();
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
    long long m_tableVersion = 0; // the prize table the grid was filled from
};
