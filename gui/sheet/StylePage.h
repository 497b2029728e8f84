#pragma once

#include "base/FileIo.h"
#include "settings/TextAreaStyle.h"
#include "sheet/SheetPage.h"

#include <QString>
#include <functional>

class CColorSwatch;
class CFontNameCombo;
class CValueSpinCtrl;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
struct SheetContext;

// What the three text-area pages share: colour, font name, font size and the
// position of one area. Every change goes at once into the area's live style
// and repaints the show; the page keeps the values as the operator set them
// and writes them to the style file when the sheet closes.
class StylePage : public SheetPage {
    Q_OBJECT
public:
    struct Setup {
        QString groupCaption;
        TextAreaStyle* live = nullptr; // the area's style in the live settings
        int positionStep = 1;          // step of left, top, width and height
        // When set, a number of 0 or less reaches the screen as this style's
        // value instead (the page still shows and saves what was set).
        const TextAreaStyle* fallbacks = nullptr;
        std::function<Result<>(const TextAreaStyle&)> save;
    };

    // The page's values, as they will be saved.
    const TextAreaStyle& values() const { return m_values; }

    void sheetClosing() override;

protected:
    StylePage(SheetContext& context, Setup setup, QWidget* parent);

    // Puts a row above the colour row of the area's group (the title edit).
    void insertTopRow(const QString& label, QWidget* field);
    // Adds a section below the area's group.
    void addSection(QWidget* section);
    // Connects the controls; call once the page shows its starting values,
    // so that showing them writes nothing.
    void startListening();
    // Tells the operator that a value could not be written.
    void reportSaveFailure(const Result<>& result);

    SheetContext& m_context;

private:
    enum class Field { FontSize, Left, Top, Width, Height };
    struct NumberRow {
        Field field;
        QLineEdit* edit;
        CValueSpinCtrl* spin;
    };

    QWidget* numberRow(const QString& objectName, int maximum, int step, NumberRow& row);
    void numberChanged(const NumberRow& row);
    void chooseColour();
    void fontChosen(int index);
    static int& member(TextAreaStyle& style, Field field);

    Setup m_setup;
    TextAreaStyle m_values;
    QGridLayout* m_grid = nullptr;
    QVBoxLayout* m_sections = nullptr;
    CColorSwatch* m_swatch = nullptr;
    QPushButton* m_colourButton = nullptr;
    CFontNameCombo* m_fontName = nullptr;
    NumberRow m_rows[5];
};
