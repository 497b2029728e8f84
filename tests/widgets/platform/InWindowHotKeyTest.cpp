// The hot keys where no system-wide grab exists: the offscreen platform has
// an X11 interface with no connection behind it, so this also proves the
// manager never touches xcb there.
#include "platform/HotKeyManager.h"
#include "show/HotKeyTable.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Notes the keys whose presses reach it.
class KeyRecorder : public QLineEdit {
public:
    QList<int> pressed;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        pressed.append(event->key());
        QLineEdit::keyPressEvent(event);
    }
};

QList<int> Ids(const QSignalSpy& spy) {
    QList<int> ids;
    for (const QList<QVariant>& arguments : spy) {
        ids.append(arguments.at(0).toInt());
    }
    return ids;
}

} // namespace

class InWindowHotKeyTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showKeysRegisterInWindow();
    void altKeyFiresItsIdOnce_data();
    void altKeyFiresItsIdOnce();
    void worksWhileAModalWindowHasTheFocus();
    void endsWithTheAttachedWindow();

private:
    std::unique_ptr<QWidget> m_window;
    KeyRecorder* m_field = nullptr;
    std::unique_ptr<HotKeyManager> m_keys;
};

void InWindowHotKeyTest::init() {
    m_window = std::make_unique<QWidget>();
    m_field = new KeyRecorder;
    m_field->setParent(m_window.get());
    m_keys = std::make_unique<HotKeyManager>();
    QCOMPARE(m_keys->registerHotKeys(HotKeyTable::bindings()), QList<int>());
    m_keys->attachWindow(*m_window);
    m_window->show();
    m_field->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void InWindowHotKeyTest::cleanup() {
    m_keys.reset();
    m_window.reset();
}

void InWindowHotKeyTest::showKeysRegisterInWindow() {
    for (const HotKeyManager::Binding& binding : HotKeyTable::bindings()) {
        QVERIFY(!m_keys->isSystemWide(binding.id));
    }
}

void InWindowHotKeyTest::altKeyFiresItsIdOnce_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("id"); // 0: no hot key; the key reaches the focused field
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    QTest::newRow("Alt+F2 draws") << int(Qt::Key_F2) << alt << false << 3;
    QTest::newRow("Alt+F12 extra draw") << int(Qt::Key_F12) << alt << false << 4;
    QTest::newRow("Alt+F11 settings") << int(Qt::Key_F11) << alt << false << 5;
    QTest::newRow("Alt+F9 starts listening") << int(Qt::Key_F9) << alt << false << 1;
    QTest::newRow("Alt+F10 stops listening") << int(Qt::Key_F10) << alt << false << 2;
    QTest::newRow("F2 alone") << int(Qt::Key_F2) << Qt::KeyboardModifiers() << false << 0;
    QTest::newRow("Shift+Alt+F2") << int(Qt::Key_F2) << (alt | Qt::ShiftModifier) << false << 0;
    QTest::newRow("Ctrl+Alt+F2") << int(Qt::Key_F2) << (alt | Qt::ControlModifier) << false << 0;
    QTest::newRow("Alt+F3, no hot key") << int(Qt::Key_F3) << alt << false << 0;
    // A held key repeats; toggling the draw on every repeat would start and
    // stop it at once.
    QTest::newRow("Alt+F2 held down") << int(Qt::Key_F2) << alt << true << -1;
}

void InWindowHotKeyTest::altKeyFiresItsIdOnce() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(int, id);
    QSignalSpy spy(m_keys.get(), &HotKeyManager::hotKeyPressed);

    if (autoRepeat) {
        QKeyEvent repeat(QEvent::KeyPress, key, modifiers, QString(), true);
        QApplication::sendEvent(m_field, &repeat);
    } else {
        // Through the window, as the platform delivers it: the press passes
        // the window and then the focus widget, and must count once.
        QTest::keyClick(m_window->windowHandle(), Qt::Key(key), modifiers);
    }

    QCOMPARE(Ids(spy), id > 0 ? QList<int>{id} : QList<int>());
    // A hot key is taken away from the window; every other key goes on.
    QCOMPARE(m_field->pressed.contains(key), id == 0);
}

void InWindowHotKeyTest::worksWhileAModalWindowHasTheFocus() {
    // The settings sheet is a modal window of its own; draws go on meanwhile.
    QDialog sheet;
    sheet.setModal(true);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    QSignalSpy spy(m_keys.get(), &HotKeyManager::hotKeyPressed);
    QTest::keyClick(sheet.windowHandle(), Qt::Key_F2, Qt::AltModifier);
    QCOMPARE(Ids(spy), QList<int>{3});
}

void InWindowHotKeyTest::endsWithTheAttachedWindow() {
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QSignalSpy spy(m_keys.get(), &HotKeyManager::hotKeyPressed);
    m_window.reset();
    QTest::keyClick(other.windowHandle(), Qt::Key_F2, Qt::AltModifier);
    QCOMPARE(spy.count(), 0);
}

QTEST_MAIN(InWindowHotKeyTest)
#include "InWindowHotKeyTest.moc"
