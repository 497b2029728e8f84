// The show's hot keys through RegisterHotKey, run under Wine (or Windows).
// Keys are typed with SendInput, which goes through the same system queue as
// a keyboard, so a registered hot key is taken there and reaches no window.
#include "WindowsKeyInput.h"
#include "platform/HotKeyManager.h"
#include "show/HotKeyTable.h"

#include <QSignalSpy>
#include <QTest>
#include <windows.h>

namespace {

constexpr int kDeadlineMs = 5000;

QList<int> ids(const QSignalSpy& spy) {
    QList<int> result;
    for (const QList<QVariant>& arguments : spy) {
        result.append(arguments.at(0).toInt());
    }
    return result;
}

// Another program's window that holds a hot key of its own.
class OtherHolder {
public:
    OtherHolder()
        : m_window(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleW(nullptr), nullptr)) {}
    ~OtherHolder() {
        UnregisterHotKey(m_window, 1);
        DestroyWindow(m_window);
    }
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;

    bool holdAlt(UINT virtualKey) { return RegisterHotKey(m_window, 1, MOD_ALT, virtualKey); }

private:
    HWND m_window;
};

} // namespace

class WindowsHotKeyTest : public QObject {
    Q_OBJECT
private slots:
    void showKeyFires_data();
    void showKeyFires();
    void otherModifiersLeaveTheKeyAlone();
    void keyHeldByAnotherProgramIsReported();
    void destructionReleasesTheKeys();
};

void WindowsHotKeyTest::showKeyFires_data() {
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<int>("id");
    QTest::newRow("Alt+F2 draws") << int(VK_F2) << 3;
    QTest::newRow("Alt+F12 extra draw") << int(VK_F12) << 4;
    QTest::newRow("Alt+F11 settings") << int(VK_F11) << 5;
    QTest::newRow("Alt+F9 starts listening") << int(VK_F9) << 1;
    QTest::newRow("Alt+F10 stops listening") << int(VK_F10) << 2;
}

void WindowsHotKeyTest::showKeyFires() {
    QFETCH(int, virtualKey);
    QFETCH(int, id);
    HotKeyManager keys;
    QCOMPARE(keys.registerHotKeys(HotKeyTable::bindings()), QList<int>());
    QVERIFY(keys.isSystemWide(id));
    QSignalSpy spy(&keys, &HotKeyManager::hotKeyPressed);

    QVERIFY(TypeKeys({VK_MENU, static_cast<WORD>(virtualKey)}));
    QTRY_COMPARE_WITH_TIMEOUT(ids(spy), QList<int>{id}, kDeadlineMs);
}

void WindowsHotKeyTest::otherModifiersLeaveTheKeyAlone() {
    HotKeyManager keys;
    QCOMPARE(keys.registerHotKeys(HotKeyTable::bindings()), QList<int>());
    QSignalSpy spy(&keys, &HotKeyManager::hotKeyPressed);
    QVERIFY(TypeKeys({VK_F2}));
    QVERIFY(TypeKeys({VK_SHIFT, VK_MENU, VK_F2}));
    QVERIFY(TypeKeys({VK_CONTROL, VK_MENU, VK_F2}));
    // Keys arrive in order: once Alt+F12 is seen, the keys before it were
    // seen too, and none of them fired.
    QVERIFY(TypeKeys({VK_MENU, VK_F12}));
    QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty(), kDeadlineMs);
    QCOMPARE(ids(spy), QList<int>{4});
}

void WindowsHotKeyTest::keyHeldByAnotherProgramIsReported() {
    OtherHolder other;
    QVERIFY(other.holdAlt(VK_F2));
    HotKeyManager keys;
    QCOMPARE(keys.registerHotKeys(HotKeyTable::bindings()), QList<int>{3});
    QVERIFY(!keys.isSystemWide(3));
    QVERIFY(keys.isSystemWide(4));
}

void WindowsHotKeyTest::destructionReleasesTheKeys() {
    {
        HotKeyManager keys;
        QCOMPARE(keys.registerHotKeys(HotKeyTable::bindings()), QList<int>());
        OtherHolder refused;
        QVERIFY(!refused.holdAlt(VK_F2));
    }
    OtherHolder other;
    QVERIFY(other.holdAlt(VK_F2));
}

QTEST_MAIN(WindowsHotKeyTest)
#include "WindowsHotKeyTest.moc"
