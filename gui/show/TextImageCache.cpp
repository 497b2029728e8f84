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

QString TextImageCache::faceKey(const TextAreaStyle& style) {
    return QString::fromLatin1(style.fontName.data(), static_cast<qsizetype>(style.fontName.size())) +
           QChar(0) + QString::number(style.fontSize);
}

TextImageCache::Face TextImageCache::makeFace(const TextAreaStyle& style) {
    Face face;
    face.font = fontFor(style);
    const QFontMetricsF metrics(face.font);
    face.ascent = metrics.ascent();
    face.cell = std::max(1, static_cast<int>(std::ceil(metrics.height())));
    // A Kai face has no bold cut and Qt drops synthetic bold at large sizes:
    // such text is drawn as an outline, filled and stroked, to stay bold.
    face.outline = FontSetup::isKaiFamily(QFontInfo(face.font).family());
    face.stroke = face.outline ? face.font.pixelSize() / 24.0 : 0.0;
    face.margin = static_cast<int>(std::ceil(face.stroke));
    return face;
}

const TextImageCache::Face& TextImageCache::faceFor(const TextAreaStyle& style) {
    const QString key = faceKey(style);
    auto found = m_faces.find(key);
    if (found == m_faces.end()) {
        found = m_faces.insert(key, makeFace(style));
    }
    return found.value();
}

void TextImageCache::drawText(QPainter& p, const QString& text, QPointF origin, const Face& face,
                              std::uint32_t colorRef) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor color = QtText::colorFromRef(colorRef);
    if (face.outline) {
        QPainterPath path;
        path.addText(origin, face.font, text);
        p.setPen(QPen(color, face.stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(color);
        p.drawPath(path);
    } else {
        p.setFont(face.font);
        p.setPen(color);
        p.drawText(origin, text);
    }
}

TextImageCache::Rendered TextImageCache::renderWhole(const QString& text, const Face& face,
                                                     std::uint32_t color) {
    const int width = std::clamp(
        static_cast<int>(std::ceil(QFontMetricsF(face.font).horizontalAdvance(text))) +
            2 * face.margin,
        1, kMaxImageWidth);
    Rendered r{QImage(width, face.cell, QImage::Format_ARGB32_Premultiplied), face.cell};
    r.image.fill(Qt::transparent);
    if (!text.isEmpty()) {
        QPainter p(&r.image);
        drawText(p, text, QPointF(face.outline ? face.margin : 0, face.ascent), face, color);
    }
    return r;
}

namespace {

// Characters that are drawn the same alone as in a word: no joining, no
// combining marks, no surrogate pairs, no right-to-left text, and no two
// alphabetic letters side by side, which a font may kern ("Wa", "AV").
// A staff number and a Chinese name ("A001 张伟") qualify.
bool composable(const QString& text) {
    bool previousLetter = false;
    for (const QChar c : text) {
        if (c.isSurrogate() || c.isMark() || c.joiningType() != QChar::Joining_None ||
            c.direction() == QChar::DirR || c.direction() == QChar::DirAL || c.unicode() < 0x20) {
            return false;
        }
        const bool letter = c.unicode() < 0x2E80 && c.isLetter();
        if (letter && previousLetter) {
            return false;
        }
        previousLetter = letter;
    }
    return true;
}

} // namespace

const TextImageCache::Glyph& TextImageCache::glyphFor(QChar c, const QString& faceKey,
                                                      const Face& face, std::uint32_t color) {
    const QString key = faceKey + QChar(0) + QString::number(color) + QChar(0) + c;
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end()) {
        return found.value();
    }
    if (m_glyphs.size() >= kGlyphCapacity) {
        m_glyphs.clear();
    }
    Glyph glyph;
    glyph.advance = QFontMetricsF(face.font).horizontalAdvance(c);
    // Bold and italic ink may reach beyond the advance on either side.
    const int pad = face.cell / 2 + face.margin;
    const int width = std::min(static_cast<int>(std::ceil(glyph.advance)) + 2 * pad, kMaxImageWidth);
    glyph.image = QImage(std::max(1, width), face.cell, QImage::Format_ARGB32_Premultiplied);
    glyph.image.fill(Qt::transparent);
    {
        QPainter p(&glyph.image);
        drawText(p, QString(c), QPointF(pad, face.ascent), face, color);
    }
    return m_glyphs.insert(key, glyph).value();
}

TextImageCache::Rendered TextImageCache::compose(const QString& text, const QString& faceKey,
                                                 const Face& face, std::uint32_t color) {
    // Copies (the images are shared, not copied): looking up the next
    // character may grow or clear the glyph cache.
    std::vector<Glyph> glyphs;
    glyphs.reserve(static_cast<std::size_t>(text.size()));
    qreal advance = 0;
    for (const QChar c : text) {
        glyphs.push_back(glyphFor(c, faceKey, face, color));
        advance += glyphs.back().advance;
    }
    const int width =
        std::clamp(static_cast<int>(std::ceil(advance)) + 2 * face.margin, 1, kMaxImageWidth);
    Rendered r{QImage(width, face.cell, QImage::Format_ARGB32_Premultiplied), face.cell};
    r.image.fill(Qt::transparent);
    QPainter p(&r.image);
    const int pad = face.cell / 2 + face.margin;
    qreal x = face.outline ? face.margin : 0;
    for (const Glyph& glyph : glyphs) {
        p.drawImage(QPointF(std::round(x) - pad, 0), glyph.image);
        x += glyph.advance;
    }
    return r;
}

TextImageCache::Rendered TextImageCache::render(const QString& text, const TextAreaStyle& style) {
    const QString key = faceKey(style);
    const Face& face = faceFor(style);
    if (!text.isEmpty() && composable(text)) {
        return compose(text, key, face, style.color);
    }
    return renderWhole(text, face, style.color);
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
