#pragma once

#include <QHash>
#include <QObject>

// Alt+key hot keys for platforms without system-wide grabs (Wayland, the
// offscreen platform of the tests): they work while one of this program's
// windows has the focus. An application-wide event filter rather than
// QShortcut, because a shortcut of the main window is blocked while a modal
// window (the settings sheet) is open, and the hot keys must work then too.
class InWindowHotKeys : public QObject {
    Q_OBJECT
public:
    explicit InWindowHotKeys(QObject* parent = nullptr);
    ~InWindowHotKeys() override;

    void add(int key, int id);

signals:
    void pressed(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<int, int> m_idByKey;
};
