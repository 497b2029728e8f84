#pragma once

#include <QHash>
#include <QObject>
#include <functional>

class QWidget;

// A presentation clicker's keys (PageDown, PageUp, the arrows: keys without
// a modifier) for the show's window: while that window has the focus and the
// setting is on, each press is reported as the id of the hot key it stands
// for, and the key goes no further. Off, or in another window (the settings
// sheet, whose prize grid pages with the same keys; a message box), the keys
// are left alone. Lives as long as the window it serves.
class ClickerKeys : public QObject {
    Q_OBJECT
public:
    ClickerKeys(QWidget& window, std::function<bool()> enabled);
    ~ClickerKeys() override;

    void add(int key, int id);

signals:
    void pressed(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool guards(QObject* receiver) const;

    QWidget& m_window;
    std::function<bool()> m_enabled;
    QHash<int, int> m_idByKey;
};
