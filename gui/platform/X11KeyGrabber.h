#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <memory>
#include <vector>

struct xcb_connection_t;
struct _XCBKeySymbols; // xcb_key_symbols_t

// System-wide Alt+key grabs on X11: the keys reach this program whichever
// window has the focus. Exists only on the xcb platform with a live
// connection (create() returns nothing elsewhere; under the offscreen
// platform the X11 interface is there but its connection is null, and any
// xcb call on it crashes).
class X11KeyGrabber : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    static std::unique_ptr<X11KeyGrabber> create();
    ~X11KeyGrabber() override;

    // Grabs Alt+key on every screen, with and without Caps Lock and Num Lock
    // (a passive grab matches the exact modifier state, so without the lock
    // variants the key would go to the focused window whenever a lock is on).
    // False when the X server refuses, typically because another client holds
    // the key (BadAccess); nothing of the attempt is left grabbed then.
    // Keys: F1 … F35, A … Z, 0 … 9.
    bool grabAlt(int key, int id);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void pressed(int id);

private:
    struct Grab {
        uint32_t root;
        uint8_t keycode;
        uint16_t modifiers;
    };
    struct Binding {
        uint8_t keycode;
        int id;
    };

    explicit X11KeyGrabber(xcb_connection_t* connection);
    std::vector<uint8_t> keycodesOf(uint32_t keysym) const;
    uint16_t numLockMask() const;
    bool connectionAlive() const;
    void ungrab(const std::vector<Grab>& grabs);

    xcb_connection_t* m_connection;
    _XCBKeySymbols* m_symbols;
    std::vector<uint32_t> m_roots;
    uint16_t m_numLock;
    std::vector<Grab> m_grabs;
    std::vector<Binding> m_bindings;
    // Auto-repeat arrives as a release and a press with the same time stamp.
    uint8_t m_releasedKeycode = 0;
    uint32_t m_releasedTime = 0;
};
