#pragma once

#include "sheet/StylePage.h"

class QLineEdit;

// The main-title tab: the title text and the looks of the main-title area. A
// number of 0 or less keeps the area on screen at its built-in place and size.
class CPpMainTitle : public StylePage {
    Q_OBJECT
public:
    CPpMainTitle(SheetContext& context, QWidget* parent = nullptr);

    void sheetClosing() override;

private:
    QLineEdit* m_title = nullptr;
};
