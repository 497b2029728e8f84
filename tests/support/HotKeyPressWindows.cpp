#include "HotKeyPress.h"

#include "platform/HotKeyManager.h"

#include <QSignalSpy>
#include <QTest>
#include <windows.h>

namespace {

INPUT keyInput(WORD virtualKey, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    return input;
}

} // namespace

void PressHotKey(HotKeyManager& keys, QWidget&, Qt::Key key) {
    const WORD virtualKey = key >= Qt::Key_F1 && key <= Qt::Key_F24
                                ? static_cast<WORD>(VK_F1 + (key - Qt::Key_F1))
                                : static_cast<WORD>(key); // A … Z and 0 … 9 are their own codes
    QSignalSpy pressed(&keys, &HotKeyManager::hotKeyPressed);
    INPUT inputs[] = {keyInput(VK_MENU, true), keyInput(virtualKey, true),
                      keyInput(virtualKey, false), keyInput(VK_MENU, false)};
    SendInput(4, inputs, sizeof(INPUT));
    QTest::qWaitFor([&] { return !pressed.isEmpty(); }, 5000);
}
