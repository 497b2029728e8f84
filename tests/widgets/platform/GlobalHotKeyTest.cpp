// Runs inside tests/support/with-xvfb on the real xcb platform: keys are
// typed with xdotool, as by a person, while another X client has the focus.
#include "platform/HotKeyManager.h"
#include "show/HotKeyTable.h"

#include <QAbstractNativeEventFilter>
#include <QKeyEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

constexpr int kDeadlineMs = 5000;

// Another program on the same display: its own connection, so the X server
// treats it as a separate client, as it would a terminal or a browser.
class OtherClient {
public:
    OtherClient() : m_connection(xcb_connect(nullptr, nullptr)) {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_symbols = xcb_key_symbols_alloc(m_connection);
    }
    ~OtherClient() {
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    bool connected() const { return !xcb_connection_has_error(m_connection); }

    // A mapped window that holds the keyboard focus and listens for keys.
    xcb_window_t takeFocus() {
        const xcb_window_t window = xcb_generate_id(m_connection);
        const uint32_t events = XCB_EVENT_MASK_KEY_PRESS;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 0, 0, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                          XCB_CW_EVENT_MASK, &events);
        xcb_map_window(m_connection, window);
        xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window,
                            XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        return window;
    }

    xcb_window_t focus() {
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
        const xcb_window_t window = reply ? reply->focus : XCB_NONE;
        free(reply);
        return window;
    }

    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
        xcb_keycode_t* keycodes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        const xcb_keycode_t keycode = keycodes ? keycodes[0] : 0;
        free(keycodes);
        return keycode;
    }

    // Alt+F2 with the given extra modifiers, as a hot-key program would grab it.
    bool grabAltF2(uint16_t extraModifiers) {
        xcb_keycode_t* keycodes = xcb_key_symbols_get_keycode(m_symbols, XK_F2);
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(
            m_connection, 0, m_root, XCB_MOD_MASK_1 | extraModifiers, keycodes[0],
            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        free(keycodes);
        xcb_generic_error_t* error = xcb_request_check(m_connection, cookie);
        free(error);
        return error == nullptr;
    }

    void releaseGrabs() {
        xcb_ungrab_key(m_connection, XCB_GRAB_ANY, m_root, XCB_MOD_MASK_ANY);
        xcb_flush(m_connection);
    }

    // Presses of function keys this client has received so far (the Alt of
    // Alt+F2 reaches the focused window, as it should).
    int functionKeyPresses() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
                auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
                const xcb_keysym_t keysym = xcb_key_press_lookup_keysym(m_symbols, press, 0);
                if (keysym >= XK_F1 && keysym <= XK_F35) {
                    ++m_functionKeyPresses;
                }
            }
            free(event);
        }
        return m_functionKeyPresses;
    }

    // The modifier state of the keyboard, locks included.
    uint16_t modifierState() {
        xcb_query_pointer_reply_t* reply =
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr);
        const uint16_t mask = reply ? reply->mask : 0;
        free(reply);
        return mask & 0xff;
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
    xcb_key_symbols_t* m_symbols = nullptr;
    int m_functionKeyPresses = 0;
};

bool Type(const QString& keys) {
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}) == 0;
}

QList<int> Ids(const QSignalSpy& spy) {
    QList<int> ids;
    for (const QList<QVariant>& arguments : spy) {
        ids.append(arguments.at(0).toInt());
    }
    return ids;
}

// Counts the presses of one key that reach this program, before the hot-key
// manager sees them (filters installed later run first).
class PressCounter : public QAbstractNativeEventFilter {
public:
    explicit PressCounter(xcb_keycode_t keycode) : m_keycode(keycode) {
        qApp->installNativeEventFilter(this);
    }
    int presses = 0;

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS &&
            reinterpret_cast<xcb_key_press_event_t*>(event)->detail == m_keycode) {
            ++presses;
        }
        return false;
    }

private:
    xcb_keycode_t m_keycode;
};

// Records the non-modifier keys pressed in it.
class KeyRecorder : public QWidget {
public:
    QList<int> pressed;

protected:
    void keyPressEvent(QKeyEvent* event) override { pressed.append(event->key()); }
};

} // namespace

class GlobalHotKeyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showKeyFiresWhileAnotherClientHasTheFocus_data();
    void showKeyFiresWhileAnotherClientHasTheFocus();
    void firesWithLocksOn_data();
    void firesWithLocksOn();
    void otherModifiersLeaveTheKeyAlone();
    void firesOnceWhenItsOwnWindowHasTheFocus();
    void heldKeyFiresOnce();
    void keyHeldByAnotherClientIsReportedAndLeftToIt();
    void destructionReleasesTheKeys();

private:
    // X events arrive in order: once the marker key (Alt+F12) is seen, every
    // effect of the keys typed before it has been seen too.
    bool typeMarkerAndWait(QSignalSpy& spy);
    void setLocks(uint16_t wanted);

    OtherClient m_other;
    uint16_t m_numLock = 0;
    std::unique_ptr<HotKeyManager> m_keys;
};

void GlobalHotKeyTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_other.connected());
    // Num Lock's modifier, read off the keyboard as the state it adds.
    const uint16_t before = m_other.modifierState();
    QVERIFY(Type(QStringLiteral("Num_Lock")));
    QTRY_VERIFY_WITH_TIMEOUT(m_other.modifierState() != before, kDeadlineMs);
    m_numLock = m_other.modifierState() & ~before;
    QVERIFY(Type(QStringLiteral("Num_Lock")));
    QTRY_COMPARE_WITH_TIMEOUT(m_other.modifierState(), before, kDeadlineMs);
    QVERIFY(m_numLock != 0);
}

void GlobalHotKeyTest::init() {
    const xcb_window_t window = m_other.takeFocus();
    QTRY_COMPARE_WITH_TIMEOUT(m_other.focus(), window, kDeadlineMs);
    m_keys = std::make_unique<HotKeyManager>();
}

void GlobalHotKeyTest::cleanup() {
    m_keys.reset();
    m_other.releaseGrabs();
    setLocks(0);
}

void GlobalHotKeyTest::setLocks(uint16_t wanted) {
    const uint16_t locks = XCB_MOD_MASK_LOCK | m_numLock;
    const uint16_t now = m_other.modifierState() & locks;
    if ((now ^ wanted) & XCB_MOD_MASK_LOCK) {
        QVERIFY(Type(QStringLiteral("Caps_Lock")));
    }
    if ((now ^ wanted) & m_numLock) {
        QVERIFY(Type(QStringLiteral("Num_Lock")));
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_other.modifierState() & locks, wanted, kDeadlineMs);
}

bool GlobalHotKeyTest::typeMarkerAndWait(QSignalSpy& spy) {
    if (!Type(QStringLiteral("alt+F12"))) {
        return false;
    }
    return QTest::qWaitFor([&] { return !Ids(spy).isEmpty() && Ids(spy).last() == 4; },
                           kDeadlineMs);
}

void GlobalHotKeyTest::showKeyFiresWhileAnotherClientHasTheFocus_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("id");
    QTest::newRow("Alt+F2 draws") << "alt+F2" << 3;
    QTest::newRow("Alt+F12 extra draw") << "alt+F12" << 4;
    QTest::newRow("Alt+F11 settings") << "alt+F11" << 5;
    QTest::newRow("Alt+F9 starts listening") << "alt+F9" << 1;
    QTest::newRow("Alt+F10 stops listening") << "alt+F10" << 2;
}

void GlobalHotKeyTest::showKeyFiresWhileAnotherClientHasTheFocus() {
    QFETCH(QString, keys);
    QFETCH(int, id);
    QCOMPARE(m_keys->registerHotKeys(HotKeyTable::bindings()), QList<int>());
    QVERIFY(m_keys->isSystemWide(id));
    QSignalSpy spy(m_keys.get(), &HotKeyManager::hotKeyPressed);

    QVERIFY(Type(keys));
    QTRY_COMPARE_WITH_TIMEOUT(Ids(spy), QList<int>{id}, kDeadlineMs);
    // Taken by the grab: the focused program never sees the key.
    QCOMPARE(m_other.functionKeyPresses(), 0);
}

void GlobalHotKeyTest::firesWithLocksOn_data() {
    QTest::addColumn<bool>("capsLock");
    QTest::addColumn<bool>("numLock");
    QTest::newRow("no lock") << false << false;
    QTest::newRow("Caps Lock") << true << false;
    QTest::newRow("Num Lock") << false << true;
    QTest::newRow("both") << true << true;
}

void GlobalHotKeyTest::firesWithLocksOn() {
    QFETCH(bool, capsLock);
    QFETCH(bool, numLock);
    QVERIFY(m_keys->registerHotKey(3, Qt::Key_F2));
    setLocks((capsLock ? XCB_MOD_MASK_LOCK : 0) | (numLock ? m_numLock : 0));
    QSignalSpy spy(m_keys.get(), &HotKeyManager::hotKeyPressed);

    QVERIFY(Type(QStringLiteral("alt+F2")));
    QTRY_COMPARE_WITH_TIMEOUT(Ids(spy), QList<int>{3}, kDeadlineMs);
    QCOMPARE(m_other.functionKeyPresses(), 0);
}

void GlobalHotKeyTest::otherModifiersLeaveTheKeyAlone() {
    QCOMPARE(m_keys->registerHotKeys(HotKeyTable::bindings()), QList<int>());
    QSignalSpy spy(m_keys.get(), &HotKeyManager::hotKeyPressed);
    const int before = m_other.functionKeyPresses();
    for (const char* keys : {"F2", "shift+alt+F2", "ctrl+alt+F2", "super+alt+F2"}) {
        QVERIFY(Type(QString::fromLatin1(keys)));
    }
    QVERIFY(typeMarkerAndWait(spy));
    QCOMPARE(Ids(spy), QList<int>{4});
    // They belong to the focused program (Ctrl+Alt+F2 excepted, which the X
    // server keeps for itself as a console switch).
    QTRY_COMPARE_WITH_TIMEOUT(m_other.functionKeyPresses(), before + 3, kDeadlineMs);
}

void GlobalHotKeyTest::firesOnceWhenItsOwnWindowHasTheFocus() {
    QCOMPARE(m_keys->registerHotKeys(HotKeyTable::bindings()), QList<int>());
    KeyRecorder window;
    m_keys->attachWindow(window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy spy(m_keys.get(), &HotKeyManager::hotKeyPressed);

    QVERIFY(Type(QStringLiteral("alt+F2")));
    QVERIFY(typeMarkerAndWait(spy));
    QCOMPARE(Ids(spy), (QList<int>{3, 4}));
    QVERIFY(!window.pressed.contains(Qt::Key_F2));
}

void GlobalHotKeyTest::heldKeyFiresOnce() {
    // The X server repeats a held key; a hot key that toggles the draw must
    // count the first press only.
    QVERIFY(m_keys->registerHotKey(3, Qt::Key_F2));
    PressCounter counter(m_other.keycodeOf(XK_F2));
    QSignalSpy spy(m_keys.get(), &HotKeyManager::hotKeyPressed);
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("keydown"), QStringLiteral("alt+F2")}),
             0);
    QTRY_VERIFY_WITH_TIMEOUT(counter.presses >= 5, kDeadlineMs);
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("keyup"), QStringLiteral("alt+F2")}),
             0);
    QVERIFY(m_keys->registerHotKey(4, Qt::Key_F12));
    QVERIFY(typeMarkerAndWait(spy));
    QCOMPARE(Ids(spy), (QList<int>{3, 4}));
}

void GlobalHotKeyTest::keyHeldByAnotherClientIsReportedAndLeftToIt() {
    QVERIFY(m_other.grabAltF2(0));

    QCOMPARE(m_keys->registerHotKeys(HotKeyTable::bindings()), QList<int>{3});
    QVERIFY(!m_keys->isSystemWide(3));
    QVERIFY(m_keys->isSystemWide(4));
    // A refused key leaves nothing half-grabbed: its lock variants are free.
    OtherClient third;
    QVERIFY(third.grabAltF2(XCB_MOD_MASK_LOCK));
    QVERIFY(third.grabAltF2(m_numLock));

    QSignalSpy spy(m_keys.get(), &HotKeyManager::hotKeyPressed);
    const int before = m_other.functionKeyPresses();
    QVERIFY(Type(QStringLiteral("alt+F2")));
    QTRY_COMPARE_WITH_TIMEOUT(m_other.functionKeyPresses(), before + 1, kDeadlineMs);
    QVERIFY(typeMarkerAndWait(spy));
    QCOMPARE(Ids(spy), QList<int>{4});
}

void GlobalHotKeyTest::destructionReleasesTheKeys() {
    QCOMPARE(m_keys->registerHotKeys(HotKeyTable::bindings()), QList<int>());
    QVERIFY(!m_other.grabAltF2(0));
    m_keys.reset();
    const uint16_t caps = XCB_MOD_MASK_LOCK;
    for (uint16_t locks : {uint16_t(0), caps, m_numLock, uint16_t(caps | m_numLock)}) {
        QVERIFY2(m_other.grabAltF2(locks), qPrintable(QString::number(locks)));
    }
}

QTEST_MAIN(GlobalHotKeyTest)
#include "GlobalHotKeyTest.moc"
