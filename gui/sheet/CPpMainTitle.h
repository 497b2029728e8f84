#pragma once

#include "sheet/StylePage.h"

class HallGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The main-title tab: the title text and the looks of the main-title area. A
// number of 0 or less keeps the area on screen at its built-in place and size.
// It also shows the list file and chooses how the draw order is shuffled
// (saved for the next start: the running show keeps the order it has),
// whether the show speaks on its own (at once and for the next start),
// whether it fills its screen (the show changes at once; saved for the next
// start), and what the hall needs (the screen, the clicker).
class CPpMainTitle : public StylePage {
    Q_OBJECT
public:
    CPpMainTitle(SheetContext& context, QWidget* parent = nullptr);

    void sheetClosing() override;

private:
    QLineEdit* m_title = nullptr;
    QComboBox* m_drawMode = nullptr;
    int m_startingDrawMode = 0;
    QCheckBox* m_announce = nullptr;
    bool m_startingAnnounce = false;
    HallGroup* m_hall = nullptr;
    QCheckBox* m_fillScreen = nullptr;
    bool m_startingFillScreen = false;
};
