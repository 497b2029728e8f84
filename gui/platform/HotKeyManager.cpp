#include "platform/HotKeyManager.h"

#include "platform/InWindowHotKeys.h"
#include "platform/SystemKeyGrabber.h"

#include <QPointer>
#include <QWidget>

HotKeyManager::HotKeyManager(QObject* parent)
    : QObject(parent), m_grabber(SystemKeyGrabber::create()) {
    if (m_grabber) {
        // Queued: a system-wide key is seen inside a native event handler, and
        // its handler may run nested event loops (a pause, a message box);
        // from inside the filter the sounds they start were seen to outlive
        // their stop. It is handled from the event loop instead.
        connect(m_grabber.get(), &SystemKeyGrabber::pressed, this, &HotKeyManager::hotKeyPressed,
                Qt::QueuedConnection);
    }
}

HotKeyManager::~HotKeyManager() {
    // The filters belong to their windows, which may outlive this manager.
    for (InWindowHotKeys* filter : std::as_const(m_inWindow)) {
        disconnect(filter, nullptr, this, nullptr);
    }
}

bool HotKeyManager::registerHotKey(int id, int key) {
    Registration registration{id, key, Reach::InWindow};
    if (m_grabber) {
        if (!m_grabber->grabAlt(key, id)) {
            return false;
        }
        registration.reach = Reach::SystemWide;
    }
    m_registrations.append(registration);
    if (registration.reach == Reach::InWindow) {
        addInWindow(registration);
    }
    return true;
}

QList<int> HotKeyManager::registerHotKeys(const QList<Binding>& bindings) {
    QList<int> failed;
    for (const Binding& binding : bindings) {
        if (!registerHotKey(binding.id, binding.key)) {
            failed.append(binding.id);
        }
    }
    return failed;
}

bool HotKeyManager::isSystemWide(int id) const {
    for (const Registration& registration : m_registrations) {
        if (registration.id == id) {
            return registration.reach == Reach::SystemWide;
        }
    }
    return false;
}

void HotKeyManager::attachWindow(QWidget& window) {
    auto* filter = new InWindowHotKeys(&window);
    connect(filter, &InWindowHotKeys::pressed, this, &HotKeyManager::hotKeyPressed);
    connect(filter, &QObject::destroyed, this, [this, filter] { m_inWindow.removeAll(filter); });
    m_inWindow.append(filter);
    for (const Registration& registration : std::as_const(m_registrations)) {
        if (registration.reach == Reach::InWindow) {
            filter->add(registration.key, registration.id);
        }
    }
}

void HotKeyManager::addInWindow(const Registration& registration) {
    for (InWindowHotKeys* filter : std::as_const(m_inWindow)) {
        filter->add(registration.key, registration.id);
    }
}
