#pragma once

#include "base/Result.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
struct SheetContext;

// What the operator sets for the hall on the first tab: the screen the show
// goes on (with a projector beside a laptop), and whether a presentation
// clicker's keys draw. Kept for the running show (which moves to the chosen
// screen) and in the style file when the sheet closes, and only when changed,
// so a show folder keeps its file as it was.
class HallGroup : public QGroupBox {
    Q_OBJECT
public:
    HallGroup(SheetContext& context, QWidget* parent);

    // Puts what changed into the live settings and the style file.
    Result<> keep();

private:
    SheetContext& m_context;
    QComboBox* m_screen = nullptr;
    QString m_startingScreen;
    int m_startingScreenIndex = 0;
    QCheckBox* m_clicker = nullptr;
    bool m_startingClicker = false;
};
