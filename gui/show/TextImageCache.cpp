#include "show/TextImageCache.h"

#include "base/Gbk.h"
#include "platform/FontSetup.h"
#include "platform/QtText.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kMaxFaceNameBytes = 31;
constexpr int kDefaultCellHeight = 16; // a font height of 0 asks for the default size

} // namespace

QFont TextImageCache::fontFor(const TextAreaStyle& style) {
    QFont font(QtText::fromGbk(Gbk::cutAtCharBoundary(style.fontName, kMaxFaceNameBytes)));
    font.setBold(true);
    int size = style.fontSize == 0 ? kDefaultCellHeight : style.fontSize;
    const bool emHeight = size < 0;
    size = std::clamp(std::abs(size), 1, kMaxFontSize);
    font.setPixelSize(size);
    if (!emHeight) {
        // Scale the em so the cell, not the em, has the requested height.
        const qreal cell = QFontMetricsF(font).height();
        if (cell > 0) {
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * size / cell))));
        }
    }
    return font;
}

TextImageCache::Key TextImageCache::keyFor(const std::string& gbkText, const TextAreaStyle& style) {
    return QString::fromLatin1(gbkText.data(), static_cast<qsizetype>(gbkText.size())) +
           QChar(0) + QString::fromLatin1(style.fontName.data(),
                                          static_cast<qsizetype>(style.fontName.size())) +
           QChar(0) + QString::number(style.fontSize) + QChar(0) + QString::number(style.color);
}

TextImageCache::Rendered TextImageCache::render(const QString& text, const TextAreaStyle& style) {
    const QFont font = fontFor(style);
    const QFontMetricsF metrics(font);
    const int cell = std::max(1, static_cast<int>(std::ceil(metrics.height())));
    // A Kai face has no bold cut and Qt drops synthetic bold at large sizes:
    // such text is drawn as an outline, filled and stroked, to stay bold.
    const bool outline = FontSetup::isKaiFamily(QFontInfo(font).family());
    const qreal stroke = outline ? font.pixelSize() / 24.0 : 0.0;
    const int margin = static_cast<int>(std::ceil(stroke));
    const int width = std::clamp(
        static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + 2 * margin, 1, kMaxImageWidth);

    Rendered r{QImage(width, cell, QImage::Format_ARGB32_Premultiplied), cell};
    r.image.fill(Qt::transparent);
    if (text.isEmpty()) {
        return r;
    }
    QPainter p(&r.image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor color = QtText::colorFromRef(style.color);
    if (outline) {
        QPainterPath path;
        path.addText(margin, metrics.ascent(), font, text);
        p.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(color);
        p.drawPath(path);
    } else {
        p.setFont(font);
        p.setPen(color);
        p.drawText(QPointF(0, metrics.ascent()), text);
    }
    return r;
}

const TextImageCache::Rendered& TextImageCache::get(const std::string& gbkText,
                                                    const TextAreaStyle& style) {
    const Key key = keyFor(gbkText, style);
    auto found = m_index.find(key);
    if (found != m_index.end()) {
        m_entries.splice(m_entries.begin(), m_entries, found.value());
        return m_entries.front().rendered;
    }
    m_entries.push_front({key, render(QtText::fromGbk(gbkText), style)});
    m_index.insert(key, m_entries.begin());
    if (static_cast<int>(m_entries.size()) > kCapacity) {
        m_index.remove(m_entries.back().key);
        m_entries.pop_back();
    }
    return m_entries.front().rendered;
}
