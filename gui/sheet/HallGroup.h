#pragma once

#include "base/Result.h"

#include <QGroupBox>

class QCheckBox;
struct SheetContext;

// What the operator sets for the hall on the first tab: whether a
// presentation clicker's keys draw. Kept for the running show and in the
// style file when the sheet closes, and only when changed, so a show folder
// keeps its file as it was.
class HallGroup : public QGroupBox {
    Q_OBJECT
public:
    HallGroup(SheetContext& context, QWidget* parent);

    // Puts what changed into the live settings and the style file.
    Result<> keep();

private:
    SheetContext& m_context;
    QCheckBox* m_clicker = nullptr;
    bool m_startingClicker = false;
};
