/*
 * Presses Alt+key by a synthetic key click sent straight into the window; the hot-key manager
 * argument is unused here.
 */
#include "HotKeyPress.h"

#include <QTest>
#include <QWidget>

void PressHotKey(HotKeyManager&, QWidget& window, Qt::Key key) {
    QTest::keyClick(&window, key, Qt::AltModifier);
}
