#include "show/ClickerKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

ClickerKeys::ClickerKeys(QWidget& window, std::function<bool()> enabled)
    : QObject(&window), m_window(window), m_enabled(std::move(enabled)) {
    // Application-wide: a key press reaches the window's QWindow first, then
    // the focus widget; the first stop takes it, so one press is one draw key.
    QCoreApplication::instance()->installEventFilter(this);
}

ClickerKeys::~ClickerKeys() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
    }
}

void ClickerKeys::add(int key, int id) {
    m_idByKey.insert(key, id);
}

bool ClickerKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) {
        return QObject::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const auto it = m_idByKey.constFind(key->key());
    // A clicker sends its keys bare; Shift+PageDown and the like stay what
    // they were. The arrows and the paging keys of a keypad count as well.
    if (it == m_idByKey.constEnd() || (key->modifiers() & ~Qt::KeypadModifier) != 0 ||
        !guards(watched) || !m_enabled()) {
        return QObject::eventFilter(watched, event);
    }
    // A held key repeats; a draw key toggles a roll, so only the first press counts.
    if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
        emit pressed(it.value());
    }
    return true;
}

bool ClickerKeys::guards(QObject* receiver) const {
    if (receiver->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(receiver);
        // isAncestorOf stops at windows: a sheet or a box parented to the show is its own.
        return widget == &m_window || m_window.isAncestorOf(widget);
    }
    return receiver == m_window.windowHandle();
}
