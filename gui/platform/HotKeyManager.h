#pragma once

#include "platform/SystemKeyGrabber.h"

#include <QList>
#include <QObject>
#include <memory>

class InWindowHotKeys;
class QWidget;

// The operator's hot keys: Alt + a key, each with an id that the main window
// dispatches on. On X11 and Windows they are grabbed system-wide, so they work whichever
// program has the focus; elsewhere (Wayland, offscreen) they work inside the
// program's own windows once a window is attached.
class HotKeyManager : public QObject {
    Q_OBJECT
public:
    // The show's keys and their ids.
    struct Binding {
        int id;
        int key; // Qt::Key; the modifier is always Alt
    };

    explicit HotKeyManager(QObject* parent = nullptr);
    ~HotKeyManager() override;

    // False when the key can never reach this program: another X client holds
    // it, or it is a key that cannot be grabbed (F1 … F35, A … Z, 0 … 9 can).
    bool registerHotKey(int id, int key);
    // Registers each binding; returns the ids that failed.
    QList<int> registerHotKeys(const QList<Binding>& bindings);

    // True when the key of this id works whichever program has the focus.
    bool isSystemWide(int id) const;

    // Makes the keys that are not system-wide work while any window of this
    // program has the focus, for as long as this window lives. A key grabbed
    // system-wide never reaches a window, so no press is reported twice.
    void attachWindow(QWidget& window);

signals:
    void hotKeyPressed(int id);

private:
    enum class Reach { SystemWide, InWindow };
    struct Registration {
        int id;
        int key;
        Reach reach;
    };

    void addInWindow(const Registration& registration);

    std::unique_ptr<SystemKeyGrabber> m_grabber;
    QList<Registration> m_registrations;
    QList<InWindowHotKeys*> m_inWindow; // owned by the attached windows
};
