#pragma once

#include <QObject>
#include <memory>
#include <vector>

// System-wide Alt+key hot keys on Windows through RegisterHotKey: the keys
// reach this program whichever window has the focus. The keys belong to a
// hidden message window of this object, so their presses arrive there and
// nowhere else.
class WindowsKeyGrabber : public QObject {
    Q_OBJECT

public:
    // Nothing when the message window cannot be made.
    static std::unique_ptr<WindowsKeyGrabber> create();
    ~WindowsKeyGrabber() override;

    // Registers Alt+key. False when Windows refuses, typically because another
    // program holds the key. Keys: F1 … F24, A … Z, 0 … 9.
    bool grabAlt(int key, int id);

    // Called by the message window for WM_HOTKEY.
    void onHotKey(int id);

signals:
    void pressed(int id);

private:
    explicit WindowsKeyGrabber(void* window);

    void* m_window; // HWND
    std::vector<int> m_ids;
};
