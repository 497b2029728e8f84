/*
 * Shows an ImportPlan that the dialog holds by value and lets the operator change it. Each change,
 * the header box or any column box, is written into the plan and then refresh() asks the plan for
 * its names again and redraws everything from them: the column boxes, the first rows in the table,
 * the summary, the duplicate and non-GBK lines, and whether Import is enabled. The column boxes
 * are made once, one per plan column, and later only relabelled and re-ticked to match the plan.
 */
#include "sheet/ImportPreviewDialog.h"

#include "sheet/ImportPreviewTexts.h"

#include <QCheckBox>
#include <QColor>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace {

constexpr int kListedProblems = 10; // names listed in a line; the count says the rest

// The plan's text is taken as UTF-8, which is what QString::fromStdString reads.
QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Plain text keeps a name containing markup characters from being drawn as rich text; selection
// lets the operator copy the listed names.
QLabel* wrappingLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

ImportPreviewDialog::ImportPreviewDialog(ImportPlan plan, const QString& file, const QString& sheet,
                                         QWidget* parent)
    : QDialog(parent), m_plan(std::move(plan)) {
    setWindowTitle(ImportPreviewTexts::title());
    setObjectName(QStringLiteral("importPreview"));
    auto* layout = new QVBoxLayout(this);

    // Plain text here too, so a file or sheet name is shown exactly as given.
    auto* source = new QLabel(ImportPreviewTexts::fileLine(file, sheet), this);
    source->setTextFormat(Qt::PlainText);
    source->setWordWrap(true);
    layout->addWidget(source);
    m_summary = wrappingLabel(QStringLiteral("summary"), this);
    QFont bigger = m_summary->font();
    // A 1.2 scale: a 10 pt font becomes 12 pt.
    bigger.setPointSizeF(bigger.pointSizeF() * 1.2);
    bigger.setBold(true);
    m_summary->setFont(bigger);
    layout->addWidget(m_summary);

    auto* headerRow = new QHBoxLayout;
    m_header = new QCheckBox(ImportPreviewTexts::firstRowIsHeader(), this);
    m_header->setObjectName(QStringLiteral("header"));
    m_header->setChecked(m_plan.firstRowIsHeader());
    // The hint shows what the plan detected at the start and is not updated later, while the box
    // itself follows the operator.
    m_headerHint =
        new QLabel(ImportPreviewTexts::headerDetected(m_plan.detectedHeaderRows()), this);
    headerRow->addWidget(m_header);
    headerRow->addWidget(m_headerHint, 1);
    layout->addLayout(headerRow);

    layout->addWidget(new QLabel(ImportPreviewTexts::nameColumnsLabel(), this));
    auto* columnsArea = new QScrollArea(this);
    columnsArea->setWidgetResizable(true);
    columnsArea->setFrameShape(QFrame::NoFrame);
    auto* columnsWidget = new QWidget(columnsArea);
    auto* columnsRow = new QHBoxLayout(columnsWidget);
    columnsRow->setContentsMargins(0, 0, 0, 0);
    // Object names are 1-based (column1, column2, ...) while m_columns and the plan use 0-based
    // indices.
    for (int c = 0; c < m_plan.columnCount(); ++c) {
        auto* box = new QCheckBox(columnsWidget);
        box->setObjectName(QStringLiteral("column%1").arg(c + 1));
        columnsRow->addWidget(box);
        m_columns.push_back(box);
        connect(box, &QCheckBox::toggled, this, &ImportPreviewDialog::chooseColumns);
    }
    columnsRow->addStretch(1);
    columnsArea->setWidget(columnsWidget);
    // The strip is fixed in height so the table below, added with stretch 1, takes any extra
    // height.
    columnsArea->setFixedHeight(columnsWidget->sizeHint().height() + 24);
    layout->addWidget(columnsArea);

    m_tableLabel = new QLabel(this);
    layout->addWidget(m_tableLabel);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("rows"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(m_table, 1);

    m_duplicates = wrappingLabel(QStringLiteral("duplicates"), this);
    m_notGbk = wrappingLabel(QStringLiteral("notGbk"), this);
    m_notGbk->setStyleSheet(QStringLiteral("color: #b00000;"));
    layout->addWidget(m_duplicates);
    layout->addWidget(m_notGbk);

    m_buttons = new QDialogButtonBox(this);
    m_import =
        m_buttons->addButton(ImportPreviewTexts::importButton(), QDialogButtonBox::AcceptRole);
    m_import->setObjectName(QStringLiteral("importRows"));
    m_import->setDefault(true);
    m_buttons->addButton(ImportPreviewTexts::cancelButton(), QDialogButtonBox::RejectRole);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Header changes go straight to the plan; the column boxes go through chooseColumns, and both
    // end in refresh.
    connect(m_header, &QCheckBox::toggled, this, [this](bool on) {
        m_plan.setFirstRowIsHeader(on);
        refresh();
    });

    resize(900, 640);
    // Called last because refresh fills every label, the table and the Import button, which must
    // all exist by now.
    refresh();
}

// Indices are collected in ascending order from the ticked boxes; with none ticked the plan gets
// an empty list, and refresh then disables Import if no names result.
void ImportPreviewDialog::chooseColumns() {
    std::vector<int> chosen;
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c]->isChecked()) {
            chosen.push_back(static_cast<int>(c));
        }
    }
    m_plan.setNameColumns(std::move(chosen));
    refresh();
}

// The column boxes follow the plan: their titles change with the header,
// their ticks are the plan's choice.
void ImportPreviewDialog::fillChecks() {
    const std::vector<int>& chosen = m_plan.nameColumns();
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        // Without the blocker, setChecked would emit toggled, reach chooseColumns and call refresh
        // again from inside refresh.
        QSignalBlocker quiet(m_columns[c]);
        m_columns[c]->setText(ImportPreviewTexts::column(
            static_cast<int>(c) + 1, utf8(m_plan.columnTitle(static_cast<int>(c)))));
        // Example: a plan choosing columns {0, 2} ticks the first and third boxes.
        m_columns[c]->setChecked(std::find(chosen.begin(), chosen.end(), static_cast<int>(c)) !=
                                 chosen.end());
    }
}

void ImportPreviewDialog::fillTable() {
    const std::vector<ImportPlan::Row>& rows = m_plan.rows();
    // Example: 150 plan rows show 20, and the label reads as the first 20 of 150.
    const int shownRows = std::min<int>(kShownRows, static_cast<int>(rows.size()));
    const int shownColumns = std::min(kShownColumns, m_plan.columnCount());
    m_tableLabel->setText(ImportPreviewTexts::firstRows(shownRows, static_cast<int>(rows.size())));
    m_table->clear();
    m_table->setRowCount(shownRows);
    // Two extra columns: the file's line number on the left and the resulting name on the right.
    m_table->setColumnCount(shownColumns + 2);
    QStringList headings{ImportPreviewTexts::rowNumber()};
    for (int c = 0; c < shownColumns; ++c) {
        headings << ImportPreviewTexts::column(c + 1, QString());
    }
    headings << ImportPreviewTexts::nameColumnHeading();
    m_table->setHorizontalHeaderLabels(headings);
    // Matched by the file's line number (row.line), not by the row's place in the table.
    std::set<int> leftOut; // rows whose name GBK cannot hold
    for (const ParticipantImport::Unconvertible& bad : m_names.notGbk) {
        leftOut.insert(bad.line);
    }
    for (int r = 0; r < shownRows; ++r) {
        const ImportPlan::Row& row = rows[static_cast<std::size_t>(r)];
        // The plan's first headerRows() rows are the header, and they are greyed out below.
        const bool header = r < m_plan.headerRows();
        m_table->setItem(r, 0, new QTableWidgetItem(QString::number(row.line)));
        // A row shorter than the shown columns leaves the rest of its cells without items.
        for (int c = 0; c < shownColumns && c < static_cast<int>(row.cells.size()); ++c) {
            m_table->setItem(r, c + 1,
                             new QTableWidgetItem(utf8(row.cells[static_cast<std::size_t>(c)])));
        }
        // Header rows are never marked as left out, even when their line is listed as not GBK.
        const bool notGbk = !header && leftOut.count(row.line) > 0;
        auto* name = new QTableWidgetItem(
            header   ? ImportPreviewTexts::skippedAsHeader()
            : notGbk ? ImportPreviewTexts::leftOutNotGbk(utf8(m_plan.nameOf(row)))
                     : utf8(m_plan.nameOf(row)));
        if (notGbk) {
            name->setForeground(QColor(0xb0, 0, 0));
        }
        QFont bold = name->font();
        // Bold marks only the names that will actually be imported.
        bold.setBold(!header && !notGbk);
        name->setFont(bold);
        m_table->setItem(r, shownColumns + 1, name);
        if (header) {
            for (int c = 0; c < shownColumns + 2; ++c) {
                if (QTableWidgetItem* item = m_table->item(r, c)) {
                    // Every item in a header row, the name cell included, takes the palette's
                    // disabled text colour.
                    item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
                }
            }
        }
    }
    m_table->resizeColumnsToContents();
}

void ImportPreviewDialog::refresh() {
    // Recomputed first: every step below reads m_names.
    m_names = m_plan.names();
    fillChecks();
    fillTable();
    // Only the names GBK can hold count, because only those are imported.
    const int count = static_cast<int>(m_names.gbk.size());
    m_summary->setText(
        count > 0 ? ImportPreviewTexts::summary(count, static_cast<int>(m_plan.rows().size()),
                                                m_plan.columnCount())
                  : ImportPreviewTexts::nothingToImport());
    QStringList duplicates;
    for (const ImportPlan::Duplicate& d : m_names.duplicates) {
        // At most 10 are listed while the full count goes to the text, so 13 duplicates show 10
        // names and a count of 13.
        if (duplicates.size() == kListedProblems) {
            break;
        }
        duplicates << ImportPreviewTexts::duplicate(utf8(d.name), d.count);
    }
    m_duplicates->setText(m_names.duplicates.empty()
                              ? ImportPreviewTexts::noDuplicates()
                              : ImportPreviewTexts::duplicates(
                                    duplicates, static_cast<int>(m_names.duplicates.size())));
    QStringList notGbk;
    for (const ParticipantImport::Unconvertible& bad : m_names.notGbk) {
        if (notGbk.size() == kListedProblems) {
            break;
        }
        notGbk << ImportPreviewTexts::lineOf(bad.line, utf8(bad.text));
    }
    // The non-GBK line takes no room when every name converts.
    m_notGbk->setVisible(!m_names.notGbk.empty());
    m_notGbk->setText(
        m_names.notGbk.empty()
            ? QString()
            : ImportPreviewTexts::notGbk(notGbk, static_cast<int>(m_names.notGbk.size())));
    importButton().setEnabled(count > 0);
}
