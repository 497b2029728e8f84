/*
 * Builds the page that edits one text area's colour, font name, font size and position, and passes
 * each change straight into the area's live style. The constructor lays out the group's grid
 * (colour row, font combo, size row and a nested position box) and puts the starting values into
 * the controls. startListening connects them afterwards, so filling them writes nothing.
 * numberChanged, chooseColour and fontChosen each update m_values (kept as set) and the live
 * style, then repaint the show. sheetClosing saves m_values through the setup's save callback and
 * warns when that fails.
 */
#include "sheet/StylePage.h"

#include "platform/QtText.h"
#include "sheet/DialogUnits.h"
#include "sheet/SheetContext.h"
#include "sheet/SheetTexts.h"
#include "widgets/CColorSwatch.h"
#include "widgets/CFontNameCombo.h"
#include "widgets/CValueSpinCtrl.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {

constexpr int kMaxLeftWidth = 3000;
constexpr int kMaxTopHeight = 2000;
constexpr int kMaxFontSize = 200;
constexpr int kFirstStyleRow = 1; // row 0 is kept for a page's own top row

} // namespace

// m_setup is declared before m_values, so it is moved in before m_values copies *m_setup.live;
// live must therefore be set.
StylePage::StylePage(SheetContext& context, Setup setup, QWidget* parent)
    : SheetPage(parent), m_context(context), m_setup(std::move(setup)), m_values(*m_setup.live) {
    auto* page = new QVBoxLayout(this);
    auto* group = new QGroupBox(m_setup.groupCaption, this);
    m_grid = new QGridLayout(group);
    // Column 1 takes the spare width, so fields grow and labels keep their size.
    m_grid->setColumnStretch(1, 1);
    page->addWidget(group);
    m_sections = new QVBoxLayout;
    page->addLayout(m_sections);
    page->addStretch(1);

    // Colour: the swatch shows it, the button picks it.
    auto* colourRow = new QHBoxLayout;
    m_swatch = new CColorSwatch(group);
    m_swatch->setObjectName(QStringLiteral("swatch"));
    const QSize swatchSize = DialogUnits::toPixels(*this, 156, 16);
    m_swatch->CreateSwatch(QRect(QPoint(0, 0), swatchSize), group);
    m_swatch->setFixedSize(swatchSize);
    m_swatch->SetColor(m_values.color);
    m_colourButton = new QPushButton(QStringLiteral("颜色"), group);
    m_colourButton->setObjectName(QStringLiteral("colourButton"));
    colourRow->addWidget(m_swatch);
    colourRow->addWidget(m_colourButton);
    colourRow->addStretch(1);
    m_grid->addWidget(new QLabel(QStringLiteral("颜色："), group), kFirstStyleRow, 0);
    m_grid->addLayout(colourRow, kFirstStyleRow, 1);

    // Font name: every installed family, drawn in its own face.
    m_fontName = new CFontNameCombo(group);
    m_fontName->setObjectName(QStringLiteral("fontName"));
    m_fontName->SetPreviewMode(CFontNameCombo::PreviewMode::NameInOwnFont);
    m_fontName->SetCurrentFontName(QtText::fromGbk(m_values.fontName));
    m_fontName->Fill();
    // A name the show maps to an installed face (黑体, 楷体 …) is no family of
    // its own and selects nothing; the operator still sees which name is kept.
    m_fontName->setPlaceholderText(QtText::fromGbk(m_values.fontName));
    m_grid->addWidget(new QLabel(QStringLiteral("字体名称："), group), kFirstStyleRow + 1, 0);
    m_grid->addWidget(m_fontName, kFirstStyleRow + 1, 1);

    m_grid->addWidget(new QLabel(QStringLiteral("字体大小："), group), kFirstStyleRow + 2, 0);
    // m_rows[0] is the font size and steps by 1; the four position rows follow in m_rows[1..4].
    m_grid->addWidget(numberRow(QStringLiteral("fontSize"), kMaxFontSize, 1, m_rows[0]),
                      kFirstStyleRow + 2, 1);
    m_rows[0].field = Field::FontSize;

    auto* position = new QGroupBox(QStringLiteral("位置"), group);
    auto* positionGrid = new QGridLayout(position);
    positionGrid->setColumnStretch(1, 1);
    const struct {
        const char* label;
        const char* name;
        Field field;
        int maximum;
    } positionRows[] = {
        {"左上角X坐标：", "left", Field::Left, kMaxLeftWidth},
        {"左上角Y坐标：", "top", Field::Top, kMaxTopHeight},
        {"宽度：", "width", Field::Width, kMaxLeftWidth},
        {"高度：", "height", Field::Height, kMaxTopHeight},
    };
    // Each position row i sits at row i of the nested grid and fills m_rows[i + 1], stepping by
    // the setup's positionStep.
    for (int i = 0; i < 4; ++i) {
        NumberRow& row = m_rows[i + 1];
        positionGrid->addWidget(new QLabel(QString::fromUtf8(positionRows[i].label), position), i,
                                0);
        positionGrid->addWidget(numberRow(QString::fromUtf8(positionRows[i].name),
                                          positionRows[i].maximum, m_setup.positionStep, row),
                                i, 1);
        row.field = positionRows[i].field;
    }
    m_grid->addWidget(position, kFirstStyleRow + 3, 0, 1, 2);

    // Filling the spins here, before startListening, changes the buddy edits without reaching
    // numberChanged.
    for (NumberRow& row : m_rows) {
        row.spin->SetValue(member(m_values, row.field));
    }
}

// A read-only edit with its spin: the operator changes numbers only by steps.
QWidget* StylePage::numberRow(const QString& objectName, int maximum, int step, NumberRow& row) {
    // No margins or spacing, so the edit and its spin sit flush, and the edit takes the row's
    // width.
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    row.edit = new QLineEdit(box);
    row.edit->setObjectName(objectName);
    row.edit->setReadOnly(true);
    row.spin = new CValueSpinCtrl(box);
    row.spin->setObjectName(objectName + QStringLiteral("Spin"));
    row.spin->SetBuddy(row.edit);
    row.spin->SetDecimals(0);
    row.spin->SetTrimZeros(false);
    row.spin->SetRange(0, maximum, step);
    row.spin->setFixedHeight(row.edit->sizeHint().height());
    layout->addWidget(row.edit, 1);
    layout->addWidget(row.spin);
    return box;
}

void StylePage::insertTopRow(const QString& label, QWidget* field) {
    // The label goes in column 0 and the field in column 1 of grid row 0, above the colour row.
    m_grid->addWidget(new QLabel(label, field->parentWidget()), 0, 0);
    m_grid->addWidget(field, 0, 1);
}

void StylePage::addSection(QWidget* section) {
    m_sections->addWidget(section);
}

void StylePage::startListening() {
    for (const NumberRow& row : m_rows) {
        // The row is captured by value: its field and widget pointers are copied into each lambda.
        connect(row.edit, &QLineEdit::textChanged, this, [this, row] { numberChanged(row); });
    }
    connect(m_colourButton, &QPushButton::clicked, this, &StylePage::chooseColour);
    connect(m_fontName, &QComboBox::currentIndexChanged, this, &StylePage::fontChosen);
}

// Height leaves the switch and shares the final return, so every path yields a reference.
int& StylePage::member(TextAreaStyle& style, Field field) {
    switch (field) {
    case Field::FontSize:
        return style.fontSize;
    case Field::Left:
        return style.left;
    case Field::Top:
        return style.top;
    case Field::Width:
        return style.width;
    case Field::Height:
        break;
    }
    return style.height;
}

void StylePage::numberChanged(const NumberRow& row) {
    // The spin's value is rounded to the nearest whole number, for example 12.6 to 13.
    const int value = static_cast<int>(std::lround(row.spin->GetValue()));
    member(m_values, row.field) = value;
    int shown = value;
    // With fallbacks, a width set to 0 stays 0 in m_values (and is saved so), while the live style
    // gets the fallback's width. The copy is needed because member takes a non-const style.
    if (m_setup.fallbacks && value <= 0) {
        TextAreaStyle fallbacks = *m_setup.fallbacks;
        shown = member(fallbacks, row.field);
    }
    member(*m_setup.live, row.field) = shown;
    m_context.repaintShow();
}

void StylePage::chooseColour() {
    // The dialog opens on the swatch's current colour and returns an invalid colour when
    // cancelled.
    const QColor chosen = QColorDialog::getColor(m_swatch->color(), this);
    if (!chosen.isValid()) {
        return; // the operator cancelled
    }
    m_swatch->SetColor(chosen);
    // The colour is kept in the swatch's own colorRef form, and both copies take that same value.
    m_values.color = m_swatch->colorRef();
    m_setup.live->color = m_values.color;
    m_context.repaintShow();
}

void StylePage::fontChosen(int index) {
    // An index of -1 means no selection. An empty name returns early, so the kept name is not
    // replaced by nothing.
    const QString name = index >= 0 ? m_fontName->itemText(index) : QString();
    if (name.isEmpty()) {
        return;
    }
    // Font names are kept in GBK, the form fromGbk read them from in the constructor.
    m_values.fontName = QtText::toGbk(name);
    m_setup.live->fontName = m_values.fontName;
    m_context.repaintShow();
}

void StylePage::sheetClosing() {
    // m_values is saved rather than the live style, so fallback values shown on screen never reach
    // the file.
    reportSaveFailure(m_setup.save(m_values));
    m_context.repaintShow();
}

void StylePage::reportSaveFailure(const Result<>& result) {
    if (result) {
        return;
    }
    // The warning names the style file and the reason the save gave.
    m_context.showMessage(QtText::toGbk(SheetTexts::styleNotSaved(QStringLiteral("zanvor.ini"),
                                                                  QtText::reason(result))),
                          QtText::toGbk(SheetTexts::warningCaption()), MessageIcon::Exclamation);
}
