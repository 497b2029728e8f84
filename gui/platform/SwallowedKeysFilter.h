#pragma once

#include <QObject>

class QWidget;

// Keeps Enter, Escape, Space and F1 away from a window and everything in it,
// whatever the modifiers: the show's main window must neither close (Enter
// and Escape would accept or reject a dialog, Space would press a focused
// button) nor ask for help. Other windows, such as the settings sheet, keep
// these keys. Lives as long as the window it guards.
class SwallowedKeysFilter : public QObject {
    Q_OBJECT
public:
    explicit SwallowedKeysFilter(QWidget& window);
    ~SwallowedKeysFilter() override;

    static bool isSwallowed(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool guards(QObject* receiver) const;

    QWidget& m_window;
};
