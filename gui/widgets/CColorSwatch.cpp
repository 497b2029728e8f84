#include "widgets/CColorSwatch.h"

#include <QPainter>

CColorSwatch::CColorSwatch(QWidget* parent) : QWidget(parent) {}

bool CColorSwatch::CreateSwatch(const QRect& rect, QWidget* parent, int controlId) {
    setParent(parent);
    setGeometry(rect);
    m_width = rect.width();
    m_height = rect.height();
    m_controlId = controlId;
    show();
    return true;
}

void CColorSwatch::SetColor(std::uint32_t colorRef) {
    SetColor(
        QColor(int(colorRef & 0xff), int((colorRef >> 8) & 0xff), int((colorRef >> 16) & 0xff)));
}

void CColorSwatch::SetColor(const QColor& color) {
    if (color == m_color) {
        return;
    }
    m_color = color;
    update();
}

std::uint32_t CColorSwatch::colorRef() const {
    return std::uint32_t(m_color.red()) | (std::uint32_t(m_color.green()) << 8) |
           (std::uint32_t(m_color.blue()) << 16);
}

void CColorSwatch::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(0, 0, m_width, m_height, m_color);
}
