#pragma once

#include "sheet/StylePage.h"

// The list-area tab: the looks of the rows where names roll; positions step by 10.
class CPpLotty : public StylePage {
    Q_OBJECT
public:
    CPpLotty(SheetContext& context, QWidget* parent = nullptr);
};
