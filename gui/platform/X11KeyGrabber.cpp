/*
 * Grabs Alt+key combinations on every X screen through xcb passive key grabs and turns the
 * matching key events into the pressed signal. create() finds the application's xcb connection;
 * the constructor collects one root window per screen, works out which modifier bit Num Lock uses,
 * and installs the object as a native event filter. grabAlt maps a Qt key to a keysym and then to
 * every keycode that carries it, grabs each one under every lock variant, and records the grants
 * and the keycode-to-id bindings. nativeEventFilter swallows the press and release of bound
 * keycodes. The destructor releases the grabs only while the connection is still the
 * application's.
 */
#include "platform/X11KeyGrabber.h"

#include <QByteArray>
#include <QGuiApplication>
#include <X11/keysym.h>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

// X protocol error code of BadAccess, the normal answer when another client already holds the
// grab, so it is not logged.
constexpr uint8_t kBadAccess = 10;
// Modifiers that make Alt+key another key; locks and the rest do not count.
constexpr uint16_t kDecisive =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

// connectionAlive compares against this on every call, so a grabber that outlives the application
// sees null here and leaves the connection alone.
xcb_connection_t* CurrentConnection() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Maps by offset inside contiguous ranges: Qt::Key_F5 is Key_F1 + 4, giving XK_F1 + 4 = XK_F5.
// Letters map to the lowercase keysyms, so Qt::Key_C gives XK_a + 2 = XK_c. Any other key gives 0,
// which grabAlt treats as not grabbable.
uint32_t KeysymOf(int key) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
        return XK_F1 + static_cast<uint32_t>(key - Qt::Key_F1);
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return XK_a + static_cast<uint32_t>(key - Qt::Key_A);
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return XK_0 + static_cast<uint32_t>(key - Qt::Key_0);
    }
    return 0;
}

} // namespace

// Callers get null off the xcb platform and must then do without system-wide keys.
std::unique_ptr<X11KeyGrabber> X11KeyGrabber::create() {
    xcb_connection_t* connection = CurrentConnection();
    if (!connection) {
        return nullptr;
    }
    return std::unique_ptr<X11KeyGrabber>(new X11KeyGrabber(connection));
}

// The Num Lock mask is worked out once here, so a later change to the keyboard's modifier map is
// not followed.
X11KeyGrabber::X11KeyGrabber(xcb_connection_t* connection)
    : m_connection(connection), m_symbols(xcb_key_symbols_alloc(connection)) {
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem;
         xcb_screen_next(&it)) {
        m_roots.push_back(it.data->root);
    }
    m_numLock = numLockMask();
    qGuiApp->installNativeEventFilter(this);
}

X11KeyGrabber::~X11KeyGrabber() {
    // After the application object is gone, so is its connection.
    if (connectionAlive()) {
        ungrab(m_grabs);
    }
    xcb_key_symbols_free(m_symbols);
}

bool X11KeyGrabber::connectionAlive() const {
    return CurrentConnection() == m_connection && !xcb_connection_has_error(m_connection);
}

// xcb_key_symbols_get_keycode returns a malloc'd array ended by XCB_NO_SYMBOL, or null when no key
// carries the keysym. It is copied out and freed. Several keycodes can carry one keysym, and each
// of them gets grabbed.
std::vector<uint8_t> X11KeyGrabber::keycodesOf(uint32_t keysym) const {
    std::vector<uint8_t> keycodes;
    xcb_keycode_t* found = xcb_key_symbols_get_keycode(m_symbols, keysym);
    for (xcb_keycode_t* k = found; k && *k != XCB_NO_SYMBOL; ++k) {
        keycodes.push_back(*k);
    }
    std::free(found);
    return keycodes;
}

// The modifier map is 8 rows of keycodes_per_modifier keycodes, and the row index is the modifier
// bit. Num Lock found in row 4 gives 1 << 4 = XCB_MOD_MASK_2. The result is 0 when the request
// fails or no row holds Num Lock, and then only the Caps Lock variants are grabbed.
uint16_t X11KeyGrabber::numLockMask() const {
    // Num Lock sits on whichever modifier the keyboard map puts it (usually Mod2).
    const std::vector<uint8_t> numLockKeys = keycodesOf(XK_Num_Lock);
    xcb_get_modifier_mapping_reply_t* reply = xcb_get_modifier_mapping_reply(
        m_connection, xcb_get_modifier_mapping(m_connection), nullptr);
    if (!reply) {
        return 0;
    }
    uint16_t mask = 0;
    const xcb_keycode_t* table = xcb_get_modifier_mapping_keycodes(reply);
    const int perModifier = reply->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8 && !mask; ++modifier) {
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t keycode = table[modifier * perModifier + i];
            if (keycode != 0 && std::find(numLockKeys.begin(), numLockKeys.end(), keycode) !=
                                    numLockKeys.end()) {
                mask = static_cast<uint16_t>(1u << modifier);
                break;
            }
        }
    }
    std::free(reply);
    return mask;
}

bool X11KeyGrabber::grabAlt(int key, int id) {
    const uint32_t keysym = KeysymOf(key);
    const std::vector<uint8_t> keycodes = keysym ? keycodesOf(keysym) : std::vector<uint8_t>{};
    if (keycodes.empty()) {
        return false;
    }

    // With Num Lock on Mod2 the variants are 0, Lock, Mod2 and Lock|Mod2. One keycode on one
    // screen then takes 4 grabs, and on two screens it takes 8.
    std::vector<uint16_t> locks = {0, XCB_MOD_MASK_LOCK};
    if (m_numLock) {
        locks.push_back(m_numLock);
        locks.push_back(static_cast<uint16_t>(XCB_MOD_MASK_LOCK | m_numLock));
    }
    std::vector<Grab> attempted;
    std::vector<xcb_void_cookie_t> cookies;
    for (uint32_t root : m_roots) {
        for (uint8_t keycode : keycodes) {
            for (uint16_t lock : locks) {
                const auto modifiers = static_cast<uint16_t>(XCB_MOD_MASK_1 | lock);
                attempted.push_back({root, keycode, modifiers});
                // All the checked requests are sent before any is checked, so the server's answers
                // come back in one batch rather than one round trip each.
                cookies.push_back(xcb_grab_key_checked(m_connection, 0, root, modifiers, keycode,
                                                       XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            }
        }
    }

    // Checking waits for the server's answer, which comes at once: a refused
    // grab is an error reply, not a wait for the other client.
    std::vector<Grab> granted;
    bool refused = false;
    // attempted[i] and cookies[i] belong together by index.
    for (size_t i = 0; i < cookies.size(); ++i) {
        if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookies[i])) {
            refused = true;
            if (error->error_code != kBadAccess) {
                qWarning("X11KeyGrabber: grab refused with X error %d", error->error_code);
            }
            std::free(error);
        } else {
            granted.push_back(attempted[i]);
        }
    }
    // All or nothing: the part already granted is released again and m_bindings is left untouched,
    // so a key is either grabbed in every variant or not at all.
    if (refused) {
        ungrab(granted);
        return false;
    }
    m_grabs.insert(m_grabs.end(), granted.begin(), granted.end());
    for (uint8_t keycode : keycodes) {
        m_bindings.push_back({keycode, id});
    }
    return true;
}

// xcb_ungrab_key only queues the request; the flush sends it at once.
void X11KeyGrabber::ungrab(const std::vector<Grab>& grabs) {
    for (const Grab& grab : grabs) {
        xcb_ungrab_key(m_connection, grab.keycode, grab.root, grab.modifiers);
    }
    xcb_flush(m_connection);
}

bool X11KeyGrabber::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks events delivered through SendEvent; masking it lets those match too.
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
        return false;
    }
    // Press and release events share one layout.
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    // Lock bits fall outside kDecisive and are ignored. Alt+Shift+F5 leaves Shift in the state, so
    // it does not match and goes on to Qt as an ordinary key.
    if ((key->state & kDecisive) != XCB_MOD_MASK_1) {
        return false;
    }
    for (const Binding& binding : m_bindings) {
        if (binding.keycode != key->detail) {
            continue;
        }
        // A release only records its keycode and time. A press with the same keycode and time
        // stamp is auto-repeat and is swallowed without a signal, so holding the key down emits
        // once. Returning true keeps both presses and releases of bound keys away from the focused
        // widget.
        if (type == XCB_KEY_RELEASE) {
            m_releasedKeycode = key->detail;
            m_releasedTime = key->time;
        } else if (!(m_releasedKeycode == key->detail && m_releasedTime == key->time)) {
            emit pressed(binding.id);
        }
        return true;
    }
    return false;
}
