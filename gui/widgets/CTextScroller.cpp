#include "widgets/CTextScroller.h"

#include "platform/QtText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace {

const QRgb kFieldColour = qRgb(255, 0, 0);
const QColor kTextColour(255, 255, 0);
// Room for glyphs that reach beyond their advance width: a quarter of the line.
int glyphMargin(int lineHeight) {
    return lineHeight / 4;
}

QString shownText(const std::string& line) {
    std::string_view text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return QtText::fromGbk(text);
}

} // namespace

CTextScroller::CTextScroller(const QRect& geometry, QWidget* parent)
    : QWidget(parent) {
    m_font.setFamily(QString::fromUtf8("黑体"));
    m_font.setWeight(QFont::Bold);
    SetLineHeight(kLineHeight);

    setGeometry(geometry);
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_textPosition = height();
    RenderFrame();

    m_timer.setTimerType(Qt::PreciseTimer); // even steps make smooth motion
    m_timer.setInterval(kFramePeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &CTextScroller::onFrameTimer);
    m_timer.start();
}

void CTextScroller::SetLines(std::vector<std::string> lines) {
    m_lines = std::move(lines);
    m_rendered.clear();
    m_rendered.resize(m_lines.size());
}

void CTextScroller::SetLineHeight(int pixels) {
    m_lineHeight = std::max(pixels, 1);
    m_font.setPixelSize(m_lineHeight);
    // The glyphs sit centred in the line's cell, whatever the font's own
    // ascent and descent.
    const QFontMetrics metrics(m_font);
    m_glyphTop = (m_lineHeight - metrics.height()) / 2;
    m_rendered.clear();
    m_rendered.resize(m_lines.size());
}

void CTextScroller::Start() {
    m_timer.start();
}

void CTextScroller::Stop() {
    m_timer.stop();
}

void CTextScroller::RenderFrame() {
    drawFrame();
    advance();
    update();
}

// Hidden, the text moves on as it always has, but nothing is drawn that
// nobody sees: the show keeps this control hidden for hours, and the roll
// then needs the time.
void CTextScroller::onFrameTimer() {
    if (isVisible()) {
        RenderFrame();
    } else {
        advance();
    }
}

void CTextScroller::drawFrame() {
    if (m_frame.size() != size()) {
        m_frame = QImage(size(), QImage::Format_RGB32);
    }
    m_frame.fill(kFieldColour);
    const int clientWidth = m_frame.width();
    const int clientHeight = m_frame.height();
    QPainter painter(&m_frame);
    const int count = static_cast<int>(m_lines.size());
    for (int i = 0; i < count; ++i) {
        const int y = m_textPosition + i * m_lineHeight;
        if (y <= 0) {
            continue; // its top has reached the top edge: gone
        }
        if (y + m_glyphTop >= clientHeight) {
            continue; // below the bottom edge: nothing of it shows yet
        }
        const RenderedLine& line = renderedLine(static_cast<std::size_t>(i));
        const int x = clientWidth / 2 - line.width / 2;
        painter.drawImage(x - glyphMargin(m_lineHeight), y + m_glyphTop, line.glyphs);
    }
}

// When the last line's top has reached the top edge the list starts again
// from the bottom edge.
void CTextScroller::advance() {
    const int count = static_cast<int>(m_lines.size());
    if (count > 0 && m_textPosition + (count - 1) * m_lineHeight <= 0) {
        m_textPosition = height();
    }
    m_textPosition -= m_scrollStep;
}

const CTextScroller::RenderedLine& CTextScroller::renderedLine(std::size_t index) {
    std::optional<RenderedLine>& slot = m_rendered[index];
    if (!slot) {
        const QString text = shownText(m_lines[index]);
        const QFontMetrics metrics(m_font);
        RenderedLine line;
        line.width = metrics.horizontalAdvance(text);
        const int margin = glyphMargin(m_lineHeight);
        line.glyphs =
            QImage(line.width + 2 * margin, metrics.height(), QImage::Format_ARGB32_Premultiplied);
        line.glyphs.fill(Qt::transparent);
        if (!text.isEmpty()) {
            QPainter painter(&line.glyphs);
            painter.setFont(m_font);
            painter.setPen(kTextColour);
            painter.drawText(QPoint(margin, metrics.ascent()), text);
        }
        slot = std::move(line);
    }
    return *slot;
}

void CTextScroller::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (m_frame.size() != size()) {
        painter.fillRect(rect(), kFieldColour); // until the next frame has the new size
    }
    painter.drawImage(0, 0, m_frame);
}

void CTextScroller::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    drawFrame(); // frames were not drawn while hidden
}

void CTextScroller::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The old picture is not kept; the next frame draws the new size.
    m_frame = QImage(event->size(), QImage::Format_RGB32);
    m_frame.fill(kFieldColour);
}
