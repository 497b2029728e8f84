#include "platform/InWindowHotKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

InWindowHotKeys::InWindowHotKeys(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

InWindowHotKeys::~InWindowHotKeys() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
    }
}

void InWindowHotKeys::add(int key, int id) { m_idByKey.insert(key, id); }

bool InWindowHotKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const auto it = m_idByKey.constFind(key->key());
    if (it == m_idByKey.constEnd() ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) {
        return QObject::eventFilter(watched, event);
    }
    // A key press travels from the window to the focus widget: taking it at
    // its first stop makes one press one hot key. Held keys repeat; a hot key
    // toggles a draw, so only the first press counts.
    if (!key->isAutoRepeat()) {
        emit pressed(it.value());
    }
    return true;
}
