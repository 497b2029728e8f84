/*
 * Presses Alt+key through the system input queue and waits for the hot-key manager's signal.
 * PressHotKey maps the Qt key to a virtual-key code, and TypeKeys sends it with Alt as one batch
 * of presses and releases.
 */
#include "HotKeyPress.h"
#include "WindowsKeyInput.h"

#include "platform/HotKeyManager.h"

#include <QSignalSpy>
#include <QTest>
#include <vector>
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

// All key-downs are queued first, then the key-ups in reverse, so {VK_MENU, 'A'} becomes Alt down,
// A down, A up, Alt up. Returns true only when SendInput accepted every event.
bool TypeKeys(std::initializer_list<unsigned short> virtualKeys) {
    std::vector<INPUT> inputs;
    for (WORD key : virtualKeys) {
        inputs.push_back(keyInput(key, true));
    }
    for (auto key = std::rbegin(virtualKeys); key != std::rend(virtualKeys); ++key) {
        inputs.push_back(keyInput(*key, false));
    }
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) ==
           inputs.size();
}

void PressHotKey(HotKeyManager& keys, QWidget&, Qt::Key key) {
    // The F-keys run in order in both code sets, so Qt::Key_F3 becomes VK_F1 + 2.
    const WORD virtualKey = key >= Qt::Key_F1 && key <= Qt::Key_F24
                                ? static_cast<WORD>(VK_F1 + (key - Qt::Key_F1))
                                : static_cast<WORD>(key); // A … Z and 0 … 9 are their own codes
    // The spy exists before the keys are typed, so a signal emitted during SendInput is still
    // caught.
    QSignalSpy pressed(&keys, &HotKeyManager::hotKeyPressed);
    TypeKeys({VK_MENU, virtualKey});
    QTest::qWaitFor([&] { return !pressed.isEmpty(); }, 5000);
}
