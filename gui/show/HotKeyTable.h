#pragma once

#include "platform/HotKeyManager.h"

#include <QList>

// The show's hot keys, each Alt + a key: the one place for their ids and keys.
namespace HotKeyTable {

enum HotKeyId {
    kStartListening = 1, // voice commands: start listening
    kStopListening = 2,  // voice commands: stop listening
    kDraw = 3,           // start, and stop, a turn
    kExtraDraw = 4,      // an extra draw of a single winner
    kSettings = 5,       // the settings sheet
    kDrawAlternate = 6,  // a second id for the draw, with no key of its own
    kMarkAbsent = 7,     // mark a winner on screen absent, and draw that place again
};

inline QList<HotKeyManager::Binding> bindings() {
    return {
        {kDraw, Qt::Key_F2},       {kExtraDraw, Qt::Key_F12},     {kSettings, Qt::Key_F11},
        {kMarkAbsent, Qt::Key_F8}, {kStartListening, Qt::Key_F9}, {kStopListening, Qt::Key_F10},
    };
}

// A presentation clicker's keys, without Alt: while the show has the focus
// and CLICKER is on, they act as the draw key and the extra-draw key.
inline QList<HotKeyManager::Binding> clickerBindings() {
    return {
        {kDraw, Qt::Key_PageDown},
        {kDraw, Qt::Key_Right},
        {kExtraDraw, Qt::Key_PageUp},
        {kExtraDraw, Qt::Key_Left},
    };
}

} // namespace HotKeyTable
