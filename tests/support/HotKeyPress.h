#pragma once

#include <Qt>

class HotKeyManager;
class QWidget;

// Presses Alt+key as the operator would, and returns once the hot-key manager
// has reported it (or did not within a few seconds: the caller's checks then
// fail). Inside the window on Linux's offscreen platform, where the keys work
// in the window; through Windows' input queue on Windows, where the keys are
// registered system-wide and never reach a window.
void PressHotKey(HotKeyManager& keys, QWidget& window, Qt::Key key);
