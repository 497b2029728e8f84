/*
 * Turns a GBK text and a text style into images that a frame can copy. `get` keeps the rendered
 * texts in a most-recently-used list, with a hash index from text-and-style keys into that list.
 * On a miss, `render` either lays the text out from single-character images, each cut to its ink,
 * or draws the whole text into one image. Fonts are worked out once per font name and size.
 * Character images are kept per face and colour, and all of them are dropped together once
 * kGlyphCapacity is reached.
 */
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
    // A size of 0 becomes 16. A negative size such as -20 is taken as an em height of 20 and is
    // not rescaled below. A size such as 2000 is clamped to kMaxFontSize.
    int size = style.fontSize == 0 ? kDefaultCellHeight : style.fontSize;
    const bool emHeight = size < 0;
    size = std::clamp(std::abs(size), 1, kMaxFontSize);
    font.setPixelSize(size);
    if (!emHeight) {
        // Scale the em so the cell, not the em, has the requested height.
        const qreal cell = QFontMetricsF(font).height();
        if (cell > 0) {
            // For example, a requested 20 with a measured cell of 25 gives an em of 20*20/25 = 16
            // px, so the cell comes out near 20 px.
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * size / cell))));
        }
    }
    return font;
}

TextImageCache::Key TextImageCache::keyFor(const std::string& gbkText, const TextAreaStyle& style) {
    // fromLatin1 turns each GBK byte into one QChar, so different byte strings give different
    // keys. The NUL separators keep text "ab" with font "c" apart from text "a" with font "bc".
    return QString::fromLatin1(gbkText.data(), static_cast<qsizetype>(gbkText.size())) +
           QChar(0) + QString::fromLatin1(style.fontName.data(),
                                          static_cast<qsizetype>(style.fontName.size())) +
           QChar(0) + QString::number(style.fontSize) + QChar(0) + QString::number(style.color);
}

QString TextImageCache::faceKey(const TextAreaStyle& style) {
    // Colour is left out because the font and its metrics do not depend on it, so one Face serves
    // every colour.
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
    // The pen is 1/24 of the pixel size, e.g. 2 px at 48 px. Half of it lies outside the path, and
    // the margin keeps that part inside the image.
    face.stroke = face.outline ? face.font.pixelSize() / 24.0 : 0.0;
    face.margin = static_cast<int>(std::ceil(face.stroke));
    return face;
}

const TextImageCache::Face& TextImageCache::faceFor(const TextAreaStyle& style) {
    const QString key = faceKey(style);
    auto found = m_faces.find(key);
    if (found == m_faces.end()) {
        // Faces are never evicted; there is one per font name and size used.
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
    // The width is the text's advance plus a margin on each side, clamped to at least 1. Empty
    // text therefore yields a 1-pixel transparent image, and text wider than kMaxImageWidth is cut
    // off.
    const int width = std::clamp(
        static_cast<int>(std::ceil(QFontMetricsF(face.font).horizontalAdvance(text))) +
            2 * face.margin,
        1, kMaxImageWidth);
    QImage image(width, face.cell, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!text.isEmpty()) {
        QPainter p(&image);
        drawText(p, text, QPointF(face.outline ? face.margin : 0, face.ascent), face, color);
    }
    Rendered r;
    r.pieces.push_back({std::move(image), QPoint(0, 0)});
    r.width = width;
    r.cellHeight = face.cell;
    return r;
}

namespace {

// Characters that are drawn the same alone as in a word: no joining, no
// combining marks, no surrogate pairs, no right-to-left text, and no two
// alphabetic letters side by side, which a font may kern ("Wa", "AV").
// A staff number and a Chinese name ("A001 张伟") qualify.
bool composable(const QString& text) {
    // Holds whether the previous character counted as a letter, to reject adjacent pairs. In "A001
    // 张伟", the digits and space break up the Latin letters, and 张 and 伟 are at or above 0x2E80 so
    // they are not counted as letters; the text passes. "Wa" fails.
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

namespace {

// The smallest rectangle holding every pixel of the image that is not fully
// transparent; empty when there is none.
QRect inkBounds(const QImage& image) {
    // The bounds start inverted, so a right edge still at -1 afterwards means no pixel had alpha.
    // Because rows are scanned downwards, the last inked row is the bottom.
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

TextImageCache::Glyph TextImageCache::makeGlyph(QChar c, const Face& face, std::uint32_t color) {
    Glyph glyph;
    glyph.advance = QFontMetricsF(face.font).horizontalAdvance(c);
    // Bold and italic ink may reach beyond the advance on either side.
    const int pad = face.cell / 2 + face.margin;
    const int width = std::min(static_cast<int>(std::ceil(glyph.advance)) + 2 * pad, kMaxImageWidth);
    QImage drawn(std::max(1, width), face.cell, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    {
        QPainter p(&drawn);
        drawText(p, QString(c), QPointF(pad, face.ascent), face, color);
    }
    // Only the ink is kept: a frame then blends no transparent pixels.
    if (const QRect ink = inkBounds(drawn); !ink.isEmpty()) {
        glyph.image = drawn.copy(ink);
        // The offset is measured from the character's origin at x = pad, so ink that starts left
        // of the origin gets a negative x. A character with no ink keeps a null image and
        // contributes only its advance.
        glyph.offset = ink.topLeft() - QPoint(pad, 0);
    }
    return glyph;
}

TextImageCache::Rendered TextImageCache::compose(const QString& text, const QString& faceKey,
                                                 const Face& face, std::uint32_t color) {
    const QString tableKey = faceKey + QChar(0) + QString::number(color);
    // operator[] creates an empty table on the first use of a face and colour.
    GlyphTable* table = &m_glyphs[tableKey];
    Rendered r;
    r.pieces.reserve(static_cast<std::size_t>(text.size()));
    r.cellHeight = face.cell;
    qreal x = face.outline ? face.margin : 0;
    for (const QChar c : text) {
        auto found = table->find(c.unicode());
        if (found == table->end()) {
            if (m_glyphCount >= kGlyphCapacity) {
                m_glyphs.clear(); // the pieces made so far share their images and stay valid
                m_glyphCount = 0;
                // The table is fetched again because clear() destroyed the one `table` pointed to.
                table = &m_glyphs[tableKey];
            }
            found = table->insert(c.unicode(), makeGlyph(c, face, color));
            ++m_glyphCount;
        }
        const Glyph& glyph = found.value();
        if (!glyph.image.isNull()) {
            // Positions are rounded per piece while x accumulates unrounded. Advances of 10.4 thus
            // place pieces at 0, 10 and 21 rather than 0, 10 and 20.
            r.pieces.push_back({glyph.image, QPoint(static_cast<int>(std::round(x)), 0) + glyph.offset});
        }
        x += glyph.advance;
    }
    // The final pen position plus the right margin; the left margin was already added by starting
    // x at the margin.
    r.width = std::clamp(static_cast<int>(std::ceil(x)) + face.margin, 1, kMaxImageWidth);
    return r;
}

TextImageCache::Rendered TextImageCache::render(const QString& text, const TextAreaStyle& style) {
    const QString key = faceKey(style);
    const Face& face = faceFor(style);
    // Empty text goes to renderWhole, which gives a 1-pixel transparent image with no pieces to
    // compose.
    if (!text.isEmpty() && composable(text)) {
        return compose(text, key, face, style.color);
    }
    return renderWhole(text, face, style.color);
}

void TextImageCache::Rendered::draw(QPainter& painter, QPoint origin) const {
    for (const Piece& piece : pieces) {
        painter.drawImage(origin + piece.offset, piece.image);
    }
}

QRect TextImageCache::Rendered::inkRect(QPoint origin) const {
    QRect ink;
    for (const Piece& piece : pieces) {
        // A default QRect is null, and uniting with it yields the other rectangle. A Rendered with
        // no pieces therefore reports a null rect.
        ink |= QRect(origin + piece.offset, piece.image.size());
    }
    return ink;
}

QImage TextImageCache::Rendered::toImage() const {
    QImage image(std::max(1, width), cellHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter, QPoint(0, 0));
    return image;
}

const TextImageCache::Rendered& TextImageCache::get(const std::string& gbkText,
                                                    const TextAreaStyle& style) {
    const Key key = keyFor(gbkText, style);
    auto found = m_index.find(key);
    if (found != m_index.end()) {
        // Splicing moves the entry to the front without invalidating its iterator, so the index
        // entry stays correct unchanged.
        m_entries.splice(m_entries.begin(), m_entries, found.value());
        return m_entries.front().rendered;
    }
    // The returned reference points into m_entries. It stays valid until the entry is evicted from
    // the end of the list.
    m_entries.push_front({key, render(QtText::fromGbk(gbkText), style)});
    m_index.insert(key, m_entries.begin());
    // Each miss adds one entry, so removing the single least recently used entry keeps the size at
    // kCapacity.
    if (static_cast<int>(m_entries.size()) > kCapacity) {
        m_index.remove(m_entries.back().key);
        m_entries.pop_back();
    }
    return m_entries.front().rendered;
}
