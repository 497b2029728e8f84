/*
 * Builds the prize tab: a prize-count spin, a disabled per-turn spin, the editable grid and Apply.
 * showLiveTable fills the grid from the application's prize table and records, for each row, its
 * cells joined by tabs (m_rowStrings) and its picture (m_images), along with the draw's table
 * version. edited compares the grid against those strings, and showDataChanged refills only when
 * the version has moved and nothing is edited. countChanged rebuilds the rows from the stored
 * strings plus defaults. Apply reads every row back into prize records, refuses names that GBK
 * cannot hold, and hands the records with the stored version to the draw.
 */
#include "sheet/CPpLottySetting.h"

#include "base/Gbk.h"
#include "draw/DrawRequests.h"
#include "platform/QtText.h"
#include "settings/CLotteryApp.h"
#include "settings/ValueSyntax.h"
#include "sheet/CCellEditor.h"
#include "sheet/CPrizeListCtrl.h"
#include "sheet/SheetContext.h"
#include "sheet/SheetTexts.h"
#include "widgets/CValueSpinCtrl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kMaxPerTurn = 100;
// Position, name, total, drawn per turn and drawn so far; each stored row string splits back into
// this many cells.
constexpr int kColumns = 5;

// The spin sets the value shown in its read-only buddy edit, and the edit's textChanged is what
// the page listens to. The name "prizeCount" gives the objects "prizeCount" and "prizeCountSpin",
// and the spin is made as tall as the edit.
QWidget* numberRow(QWidget* parent, QLineEdit*& edit, CValueSpinCtrl*& spin, const char* name,
                   int maximum) {
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    edit = new QLineEdit(box);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    spin = new CValueSpinCtrl(box);
    spin->setObjectName(QString::fromLatin1(name) + QStringLiteral("Spin"));
    spin->SetBuddy(edit);
    spin->SetDecimals(0);
    spin->SetTrimZeros(false);
    spin->SetRange(1, maximum, 1);
    spin->setFixedHeight(edit->sizeHint().height());
    layout->addWidget(edit, 1);
    layout->addWidget(spin);
    return box;
}

} // namespace

CPpLottySetting::CPpLottySetting(SheetContext& context, QWidget* parent)
    : SheetPage(parent), m_context(context) {
    auto* page = new QVBoxLayout(this);

    auto* counts = new QGroupBox(QStringLiteral("奖项设置"), this);
    auto* countGrid = new QGridLayout(counts);
    countGrid->setColumnStretch(1, 1);
    countGrid->addWidget(new QLabel(QStringLiteral("奖项个数："), counts), 0, 0);
    countGrid->addWidget(numberRow(counts, m_count, m_countSpin, "prizeCount", kMaxPrizes), 0, 1);
    countGrid->addWidget(new QLabel(QStringLiteral("最大单次领奖个数："), counts), 1, 0);
    countGrid->addWidget(numberRow(counts, m_perTurn, m_perTurnSpin, "perTurn", kMaxPerTurn), 1, 1);
    // The list shows this many rows; it is read from the prize file, not set here.
    m_perTurn->setEnabled(false);
    m_perTurnSpin->setEnabled(false);
    page->addWidget(counts);

    auto* details = new QGroupBox(QStringLiteral("详细设置"), this);
    auto* detailLayout = new QVBoxLayout(details);
    m_grid = new CPrizeListCtrl(details);
    m_grid->setObjectName(QStringLiteral("prizeGrid"));
    detailLayout->addWidget(m_grid);
    page->addWidget(details, 1);

    auto* bottom = new QHBoxLayout;
    auto* hint = new QLabel(SheetTexts::prizeHint(), this);
    hint->setWordWrap(true);
    bottom->addWidget(hint, 1);
    m_apply = new QPushButton(QStringLiteral("应用"), this);
    m_apply->setObjectName(QStringLiteral("apply"));
    bottom->addWidget(m_apply, 0, Qt::AlignBottom);
    page->addLayout(bottom);

    showLiveTable();

    // Connected after the first fill, so that fill does not run countChanged.
    connect(m_count, &QLineEdit::textChanged, this, &CPpLottySetting::countChanged);
    // Clicks on the position column (column 0) open no editor.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (row >= 0 && column >= 1) { // the position column is not edited
            m_grid->EditCell(row, column);
        }
    });
    connect(m_apply, &QPushButton::clicked, this, &CPpLottySetting::Apply);
}

void CPpLottySetting::showLiveTable() {
    const PrizeTable& table = m_context.app.prizeTable();
    const QSignalBlocker quiet(m_count); // the rows come from the table, not from the count
    m_countSpin->SetValue(static_cast<double>(table.records().size()));
    m_perTurnSpin->SetValue(table.listRowCount());
    fillGrid();
    // Read after the fill, so it names the table that the grid and m_rowStrings now show.
    m_tableVersion = m_context.draw.prizeTableVersion();
}

void CPpLottySetting::showDataChanged() {
    // When a turn is drawn behind the sheet, the version moves. With edits pending the grid keeps
    // them, and Apply then hands over the old version.
    if (m_tableVersion != m_context.draw.prizeTableVersion() && !edited()) {
        showLiveTable();
    }
}

bool CPpLottySetting::edited() const {
    // A changed prize count shows up as a different row count. Cells are compared exactly, so even
    // one added space counts as an edit.
    if (m_grid->rowCount() != m_rowStrings.size()) {
        return true;
    }
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < kColumns; ++c) {
            cells << m_grid->cellText(row, c);
        }
        if (cells.join(QLatin1Char('\t')) != m_rowStrings[row]) {
            return true;
        }
    }
    return false;
}

// Index i of m_rowStrings and m_images belongs to grid row i, and positions are numbered from 1.
// Names are stored in GBK and decoded for display.
void CPpLottySetting::fillGrid() {
    m_grid->setColumnCount(kColumns);
    const struct {
        const char* header;
        Qt::Alignment alignment;
    } columns[kColumns] = {{"序号", Qt::AlignHCenter},
                           {"奖项名称", Qt::AlignLeft},
                           {"数量", Qt::AlignLeft},
                           {"每次抽取人数", Qt::AlignLeft},
                           {"当前次数", Qt::AlignLeft}};
    for (int c = 0; c < kColumns; ++c) {
        auto* header = new QTableWidgetItem(QString::fromUtf8(columns[c].header));
        header->setTextAlignment(columns[c].alignment | Qt::AlignVCenter);
        m_grid->setHorizontalHeaderItem(c, header);
    }
    const std::vector<PrizeRecord>& records = m_context.app.prizeTable().records();
    m_grid->setRowCount(0);
    m_rowStrings.clear();
    m_images.clear();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PrizeRecord& r = records[i];
        const QStringList cells{QString::number(i + 1), QtText::fromGbk(r.name),
                                QString::number(r.totalCount), QString::number(r.perCount),
                                QString::number(r.drawnCount)};
        m_grid->insertRow(static_cast<int>(i));
        setRow(static_cast<int>(i), cells);
        m_rowStrings << cells.join(QLatin1Char('\t'));
        m_images.push_back(r.image);
    }
}

void CPpLottySetting::setRow(int row, const QStringList& cells) {
    for (int c = 0; c < kColumns; ++c) {
        auto* cell = new QTableWidgetItem(cells.value(c));
        if (c == 0) {
            cell->setTextAlignment(Qt::AlignCenter);
        }
        m_grid->setItem(row, c, cell);
    }
}

// Growing or shrinking the count shows the rows as last loaded or applied,
// and new rows beyond them; edits made since are dropped, as the hint says.
void CPpLottySetting::countChanged() {
    if (m_rowStrings.isEmpty()) {
        return;
    }
    const int wanted = static_cast<int>(m_countSpin->GetValue());
    const int stored = static_cast<int>(m_rowStrings.size());
    // The grid taking the focus makes the editor's focusOutEvent commit and close it before its
    // row is removed below.
    if (m_grid->editor()) {
        // An open cell editor goes first; the focus stays where the operator
        // is stepping the count, so the arrow keys go on stepping it.
        QWidget* stepping = focusWidget();
        m_grid->setFocus();
        if (stepping && stepping != static_cast<QWidget*>(m_grid->editor())) {
            stepping->setFocus();
        }
    }
    // Clearing first gives every row fresh items. With 3 stored rows and 5 wanted, rows 0 to 2
    // come from m_rowStrings and rows 3 and 4 get defaults numbered 4 and 5.
    m_grid->setRowCount(0);
    m_grid->setRowCount(wanted);
    for (int row = 0; row < wanted; ++row) {
        setRow(row, row < stored ? m_rowStrings[row].split(QLatin1Char('\t'))
                                 : QStringList{QString::number(row + 1), QStringLiteral("奖项名称"),
                                               QStringLiteral("1"), QStringLiteral("1"),
                                               QStringLiteral("0")});
    }
}

bool CPpLottySetting::Apply() {
    // Taking the focus makes an open editor's focusOutEvent write its text into the grid before
    // the rows are read.
    m_grid->setFocus(); // commits an open cell edit
    std::vector<PrizeRecord> records;
    QStringList cutNames;
    QStringList lost; // names holding characters the prize file cannot keep
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < kColumns; ++c) {
            cells << m_grid->cellText(row, c);
        }
        // A round trip through GBK that changes the text shows that some character has no GBK
        // form.
        const std::string name = QtText::toGbk(cells[1]);
        if (QtText::fromGbk(name) != cells[1]) {
            lost << SheetTexts::withCodesForNonGbk(cells[1]);
        }
        PrizeRecord record;
        record.setName(name);
        // setName may keep fewer bytes than the encoded name has; the shorter stored name is what
        // reveals the cut.
        if (record.name.size() < name.size()) {
            // A name longer than its field is cut at a character boundary;
            // the grid shows the name as it is kept.
            cells[1] = QtText::fromGbk(record.name);
            m_grid->setCellText(row, 1, cells[1]);
            cutNames << cells[1];
        }
        record.totalCount = ValueSyntax::ParseInt(QtText::toGbk(cells[2]));
        record.perCount = ValueSyntax::ParseInt(QtText::toGbk(cells[3]));
        record.drawnCount = ValueSyntax::ParseInt(QtText::toGbk(cells[4]));
        // Rows added through the count have no loaded picture, so their record keeps the default
        // image.
        if (static_cast<std::size_t>(row) < m_images.size()) {
            record.setImage(m_images[static_cast<std::size_t>(row)]);
        }
        records.push_back(record);
    }
    // Checked after the loop, so cut names are already written into the grid even when Apply stops
    // here.
    if (!lost.isEmpty()) {
        // Saved, they would turn into "?": the operator changes them first.
        m_context.showMessage(QtText::toGbk(SheetTexts::prizeNamesNotGbk(lost)),
                              QtText::toGbk(SheetTexts::warningCaption()),
                              MessageIcon::Exclamation);
        return false;
    }
    // The stored version lets the draw refuse records built from a table that has changed since
    // the fill.
    const Result<> applied = m_context.draw.ApplyPrizeTable(std::move(records), m_tableVersion);
    if (!applied) {
        m_context.showMessage(applied.error(), QtText::toGbk(SheetTexts::warningCaption()),
                              MessageIcon::Exclamation);
        // The grid is refilled only when the table itself moved; a refusal for any other reason
        // keeps the operator's edits.
        if (m_tableVersion != m_context.draw.prizeTableVersion()) {
            showLiveTable();
        }
        return false;
    }
    if (!cutNames.isEmpty()) {
        m_context.showMessage(QtText::toGbk(SheetTexts::prizeNamesCut(cutNames)),
                              QtText::toGbk(SheetTexts::noticeCaption()), MessageIcon::Information);
    }
    // Refilling updates m_rowStrings and the version, so edited() turns false after a successful
    // Apply.
    showLiveTable();
    return true;
}
