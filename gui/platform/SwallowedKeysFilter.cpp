#include "platform/SwallowedKeysFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

SwallowedKeysFilter::SwallowedKeysFilter(QWidget& window) : QObject(&window), m_window(window) {
    // Application-wide: key events go to the focus widget, not to the window,
    // and a focused child (a button, a line edit) would act on them first.
    QCoreApplication::instance()->installEventFilter(this);
}

SwallowedKeysFilter::~SwallowedKeysFilter() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
    }
}

bool SwallowedKeysFilter::isSwallowed(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
    case Qt::Key_F1:
        return true;
    default:
        return false;
    }
}

bool SwallowedKeysFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
        type != QEvent::ShortcutOverride) {
        return QObject::eventFilter(watched, event);
    }
    if (!isSwallowed(static_cast<QKeyEvent*>(event)->key()) || !guards(watched)) {
        return QObject::eventFilter(watched, event);
    }
    // An accepted override tells Qt no shortcut may take the key either.
    event->accept();
    return true;
}

bool SwallowedKeysFilter::guards(QObject* receiver) const {
    if (receiver->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(receiver);
        // isAncestorOf stops at windows: a dialog parented to this window is its own.
        return widget == &m_window || m_window.isAncestorOf(widget);
    }
    return receiver == m_window.windowHandle();
}
