/*
 * Draws a flat rectangle in one colour for the text-style pages, storing the colour as a QColor
 * and converting to and from the settings' colour value.
 */
#include "widgets/CColorSwatch.h"

#include "platform/QtText.h"

#include <QPainter>

CColorSwatch::CColorSwatch(QWidget* parent) : QWidget(parent) {}

bool CColorSwatch::CreateSwatch(const QRect& rect, QWidget* parent) {
    setParent(parent);
    setGeometry(rect);
    // Painting uses this stored size even if the widget is resized later.
    m_width = rect.width();
    m_height = rect.height();
    show();
    return true;
}

void CColorSwatch::SetColor(std::uint32_t colorRef) {
    SetColor(QtText::colorFromRef(colorRef));
}

void CColorSwatch::SetColor(const QColor& color) {
    // Setting the same colour again skips the repaint.
    if (color == m_color) {
        return;
    }
    m_color = color;
    update();
}

std::uint32_t CColorSwatch::colorRef() const {
    return QtText::colorRef(m_color);
}

void CColorSwatch::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(0, 0, m_width, m_height, m_color);
}
