#pragma once

#include <QRect>
#include <QString>
#include <vector>

class QScreen;

// Which screen the show goes on, and which one is the operator's, when the
// computer has more than one (a laptop and a projector, extended desktop).
// The logic works on plain descriptions of the screens, so it can be tried
// on any set of them; current() and find() meet Qt's screens.
namespace ScreenChoice {

struct Screen {
    QString name;   // as the system names it ("HDMI-1", "\\.\DISPLAY2")
    QRect geometry; // in the desktop's coordinates
    bool primary = false;
};

// The screens in the operator's numbering: left to right, then top to bottom.
std::vector<Screen> ordered(std::vector<Screen> screens);

struct Choice {
    int index = -1;    // into the ordered screens; -1 when there is none
    bool found = true; // false: the value names no screen present, the primary is taken
};

// The show's screen for a SCREEN value: empty is the primary screen, where
// the show has always gone; a name is the screen of that name (case aside);
// a whole number N is the Nth screen from the left.
Choice forShow(const std::vector<Screen>& ordered, const QString& value);

// The operator's screen while the show is on ordered[show]: the primary
// screen when the show is on another; when the show is on the primary, the
// first other screen. -1 with a single screen.
int operatorScreen(const std::vector<Screen>& ordered, int show);

// How the sheet names a screen for the operator: "屏幕 2：HDMI-1，1920×1080".
QString label(const std::vector<Screen>& ordered, int index);

// Qt's screens now, ordered.
std::vector<Screen> current();
// Qt's screen of that description; null when it is gone.
QScreen* find(const Screen& screen);

} // namespace ScreenChoice
