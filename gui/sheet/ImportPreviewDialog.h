#pragma once

#include "draw/ImportPlan.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTableWidget;

// Shows the operator what an import will write before anything is written:
// how many names, the first rows as read, the columns, duplicates and the
// names the list cannot hold; lets them say whether the first row is a header
// and which columns make a name. The plan does the work; this only shows it.
class ImportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // `file`, `sheet`: what to name in the dialog (sheet empty for a text file).
    ImportPreviewDialog(ImportPlan plan, const QString& file, const QString& sheet,
                        QWidget* parent = nullptr);

    const ImportPlan& plan() const { return m_plan; }
    // The names the plan gives now.
    const ImportPlan::Names& names() const { return m_names; }

    // Rows shown in the table.
    static constexpr int kShownRows = 20;
    static constexpr int kShownColumns = 30;

    QCheckBox& headerBox() const { return *m_header; }
    QCheckBox& columnBox(int column) const {
        return *m_columns.at(static_cast<std::size_t>(column));
    }
    QTableWidget& table() const { return *m_table; }
    QLabel& summaryLabel() const { return *m_summary; }
    QLabel& duplicatesLabel() const { return *m_duplicates; }
    QLabel& notGbkLabel() const { return *m_notGbk; }
    QPushButton& importButton() const { return *m_import; }

private:
    void chooseColumns();
    void refresh();
    void fillTable();
    void fillChecks();

    ImportPlan m_plan;
    ImportPlan::Names m_names;
    QCheckBox* m_header = nullptr;
    QLabel* m_headerHint = nullptr;
    std::vector<QCheckBox*> m_columns;
    QTableWidget* m_table = nullptr;
    QLabel* m_tableLabel = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_duplicates = nullptr;
    QLabel* m_notGbk = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QPushButton* m_import = nullptr;
};
