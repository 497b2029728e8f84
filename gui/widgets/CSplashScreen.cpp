#include "widgets/CSplashScreen.h"

#include "ResourcePaths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

CSplashScreen::CSplashScreen(const QImage& picture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    m_picture = QPixmap::fromImage(picture.isNull() ? QImage(QString::fromUtf8(ResourcePaths::kSplash)) : picture);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (!m_picture.isNull()) {
        setFixedSize(m_picture.deviceIndependentSize().toSize());
    }
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CSplashScreen::HideSplash);
}

bool CSplashScreen::ShowSplash(QWidget* parent, const QString& text, int displayMs) {
    m_text = text;
    if (m_picture.isNull()) {
        return false;
    }
    if (!isVisible()) {
        m_parent = parent;
        // Owned by a parent it stays above that window; alone it stays above all.
        setWindowFlag(Qt::WindowStaysOnTopHint, parent == nullptr);
        move(centredIn(areaToCentreIn(parent), size()));
        create();
        windowHandle()->setTransientParent(parent != nullptr ? parent->window()->windowHandle()
                                                             : nullptr);
    }
    if (m_parent != nullptr) {
        m_parent->update();
    }
    if (displayMs > 0) {
        m_timer.start(displayMs);
    } else {
        m_timer.stop();
    }
    // A key or click meant for any window of the program ends the splash;
    // the event still reaches that window.
    qApp->installEventFilter(this);
    show();
    raise();
    update();
    return true;
}

void CSplashScreen::HideSplash() {
    if (!isVisible()) {
        return;
    }
    m_timer.stop();
    qApp->removeEventFilter(this);
    hide();
    if (m_parent != nullptr) {
        m_parent->update();
    }
    emit hidden();
}

QPoint CSplashScreen::centredIn(const QRect& area, const QSize& size) {
    return {area.left() + area.width() / 2 - size.width() / 2,
            area.top() + area.height() / 2 - size.height() / 2};
}

QRect CSplashScreen::areaToCentreIn(QWidget* parent) const {
    if (parent != nullptr) {
        return parent->isWindow() ? parent->frameGeometry()
                                  : QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}

bool CSplashScreen::event(QEvent* event) {
    if (event->type() == QEvent::WindowBlocked) {
        // The main window opens modally right after the splash, and a modal
        // window blocks clicks on every window but its own. Belonging to it
        // keeps the splash clickable, and above it.
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->windowHandle() != nullptr && windowHandle() != nullptr) {
            windowHandle()->setTransientParent(modal->windowHandle());
        }
    }
    return QWidget::event(event);
}

void CSplashScreen::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void CSplashScreen::closeEvent(QCloseEvent* event) {
    HideSplash();
    event->accept();
}

bool CSplashScreen::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        HideSplash();
        break;
    default:
        break;
    }
    return false;
}
