#include "widgets/CPngPreview.h"

#include "imaging/CPngImage.h"

#include <QPainter>
#include <QResizeEvent>

CPngPreview::CPngPreview(QWidget* parent) : QWidget(parent) {}

bool CPngPreview::CreatePreview(const QRect& rect, QWidget* parent) {
    setParent(parent);
    setGeometry(rect);
    m_width = rect.width();
    m_height = rect.height();
    show();
    return true;
}

bool CPngPreview::ShowPng(const std::filesystem::path& path) {
    CPngImage png;
    if (!png.Load(path)) {
        return false;
    }
    QImage image = png.toQImage();
    if (image.isNull()) {
        return false;
    }
    m_image = std::move(image);
    buildView();
    repaint();
    return true;
}

void CPngPreview::Clear() {
    m_image = QImage();
    m_view = QImage();
    update();
}

void CPngPreview::buildView() {
    if (m_image.isNull() || size().isEmpty()) {
        m_view = QImage();
        return;
    }
    m_view = m_image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void CPngPreview::paintEvent(QPaintEvent* /*event*/) {
    if (m_view.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_view);
}

// The view is rebuilt for the new size, so a control that is resized after a
// picture was shown still shows the whole picture over all of itself.
void CPngPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_image.isNull() && m_view.size() != event->size()) {
        buildView();
    }
}
