/*
 * Grabs system-wide Alt hot keys on a hidden message-only window and reports each one as
 * pressed(id). create() stores the grabber in the window's user data so the window procedure can
 * find it; the destructor unregisters every id grabAlt kept, clears that pointer and destroys the
 * window.
 */
#include "platform/WindowsKeyGrabber.h"

#include <windows.h>

namespace {

constexpr wchar_t kClassName[] = L"ZanforHotKeys";

LRESULT CALLBACK hotKeyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HOTKEY) {
        auto* grabber =
            reinterpret_cast<WindowsKeyGrabber*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // This is null before create() sets it and after the destructor clears it.
        if (grabber) {
            grabber->onHotKey(static_cast<int>(wParam));
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The virtual-key code of a Qt key, or 0 for a key that cannot be a hot key here.
UINT virtualKeyOf(int key) {
    // F keys, letters and digits run in order in both Qt and Windows, so an offset maps them:
    // Key_F3 gives VK_F1 + 2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return 'A' + static_cast<UINT>(key - Qt::Key_A);
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return '0' + static_cast<UINT>(key - Qt::Key_0);
    }
    return 0;
}

} // namespace

std::unique_ptr<WindowsKeyGrabber> WindowsKeyGrabber::create() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = hotKeyWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass); // fails harmlessly when a second grabber registers it again
    // With HWND_MESSAGE the window is never shown and only receives messages such as WM_HOTKEY.
    HWND window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  instance, nullptr);
    if (!window) {
        return nullptr;
    }
    std::unique_ptr<WindowsKeyGrabber> grabber(new WindowsKeyGrabber(window));
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(grabber.get()));
    return grabber;
}

WindowsKeyGrabber::WindowsKeyGrabber(void* window) : m_window(window) {}

WindowsKeyGrabber::~WindowsKeyGrabber() {
    HWND window = static_cast<HWND>(m_window);
    for (int id : m_ids) {
        UnregisterHotKey(window, id);
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

bool WindowsKeyGrabber::grabAlt(int key, int id) {
    const UINT virtualKey = virtualKeyOf(key);
    // MOD_NOREPEAT: a held key is one press, as with the X11 grab.
    if (virtualKey == 0 ||
        !RegisterHotKey(static_cast<HWND>(m_window), id, MOD_ALT | MOD_NOREPEAT, virtualKey)) {
        // Keys outside F1–F24, A–Z and 0–9, or ones Windows refuses, return false, and their id is
        // not kept for unregistering.
        return false;
    }
    m_ids.push_back(id);
    return true;
}

void WindowsKeyGrabber::onHotKey(int id) {
    emit pressed(id);
}
