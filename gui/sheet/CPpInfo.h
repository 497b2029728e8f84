#pragma once

#include "sheet/SheetPage.h"

// The About tab: the program's picture, centred in a sunken frame over the
// whole page. It keeps nothing.
class CPpInfo : public SheetPage {
    Q_OBJECT
public:
    explicit CPpInfo(QWidget* parent = nullptr);
};
