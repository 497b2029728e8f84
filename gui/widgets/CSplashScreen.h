#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

// The picture shown at start-up: a frameless pop-up centred on the screen (or
// on a parent window), kept on top, gone after the display time or at the
// first key press or mouse click anywhere in the program. Showing it never
// blocks: it lives on the ordinary event loop beside the main window.
//
// The owner keeps one CSplashScreen; a second ShowSplash while it is shown
// reuses the window and restarts its timer.
class CSplashScreen : public QWidget {
    Q_OBJECT
public:
    // The picture compiled into the program.

    // A null `picture` takes the compiled-in splash picture (ResourcePaths::kSplash).
    explicit CSplashScreen(const QImage& picture = QImage());

    // Shows the splash centred on `parent` (the screen when null) for
    // `displayMs` milliseconds; 0 keeps it until a key or click. `text` is kept
    // but not shown. Returns false, showing nothing, without a picture.
    bool ShowSplash(QWidget* parent, const QString& text, int displayMs);
    // Closes the splash if it is shown.
    void HideSplash();

    // Where a picture of `size` goes to be centred in `area`.
    static QPoint centredIn(const QRect& area, const QSize& size);

    const QString& text() const { return m_text; }
    // Milliseconds left until the splash closes by itself; -1 when it waits
    // for a key or click (or is not shown).
    int remainingMs() const { return m_timer.isActive() ? m_timer.remainingTime() : -1; }

signals:
    // The splash was closed, by its timer, a key, a click or HideSplash.
    void hidden();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect areaToCentreIn(QWidget* parent) const;

    QPixmap m_picture;
    QString m_text;
    QPointer<QWidget> m_parent;
    QTimer m_timer;
};
