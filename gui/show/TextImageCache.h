#pragma once

#include "settings/TextAreaStyle.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

class QPainter;

// Renders show texts (bold, in a style's font, size and colour) into images
// once and hands out the same images until they fall out of the cache. Glyph
// rasterisation is the cost of painting the show; a frame then only copies
// images, which keeps the 10 ms roll cheap even at 1080p.
//
// A roll brings a hundred names a second that were never shown before. Names
// of characters that need no shaping (Chinese, digits, Latin letters) are
// therefore laid out from characters drawn once each and cut to their ink:
// painting such a name is a few small image copies, with no image made for
// the name itself.
class TextImageCache {
public:
    // Texts kept; a roll shows each name in several consecutive frames.
    static constexpr int kCapacity = 512;
    // Sizes beyond any screen are drawn at this size.
    static constexpr int kMaxFontSize = 1000;
    static constexpr int kMaxImageWidth = 8192;
    // Characters kept; more than a show's names use.
    static constexpr int kGlyphCapacity = 8192;

    // A text as images on transparency placed on one line: one image for a
    // text drawn whole, one per inked character for a composed name.
    struct Rendered {
        struct Piece {
            QImage image;
            QPoint offset; // from the left end of the line's cell top
        };
        std::vector<Piece> pieces;
        int width = 0;      // the line's advance, margins included
        int cellHeight = 1; // the line's height, to centre it vertically

        // Draws the text with the line's cell top-left at `origin`.
        void draw(QPainter& painter, QPoint origin) const;
        // Where drawing at `origin` puts ink (the pieces' rectangles).
        QRect inkRect(QPoint origin) const;
        // The text on transparency in an image of width × cellHeight.
        QImage toImage() const;
    };

    // The text (GBK) in the style's font, size and colour.
    const Rendered& get(const std::string& gbkText, const TextAreaStyle& style);

    // The bold font of a style: the face named by the style (at most 31 bytes of
    // it, as a face name holds), sized so that its character cell (ascent plus
    // descent) is the style's FONTSIZE; a negative size is the em height.
    static QFont fontFor(const TextAreaStyle& style);

private:
    // What rendering needs of a style's font, worked out once per font and
    // size: looking a font up costs more than drawing a short name with it.
    struct Face {
        QFont font;
        qreal ascent = 0;
        int cell = 1;
        bool outline = false; // drawn as a filled and stroked outline
        qreal stroke = 0;
        int margin = 0;
    };
    // One character drawn on transparency, cut to its ink (a null image for
    // a space).
    struct Glyph {
        QImage image;
        QPoint offset; // of the ink from the character's origin on the cell top
        qreal advance = 0;
    };
    using GlyphTable = QHash<char16_t, Glyph>; // the characters of one face and colour

    using Key = QString;
    static Key keyFor(const std::string& gbkText, const TextAreaStyle& style);
    static QString faceKey(const TextAreaStyle& style);
    const Face& faceFor(const TextAreaStyle& style);
    static Face makeFace(const TextAreaStyle& style);
    Rendered render(const QString& text, const TextAreaStyle& style);
    Rendered compose(const QString& text, const QString& faceKey, const Face& face,
                     std::uint32_t color);
    static Glyph makeGlyph(QChar c, const Face& face, std::uint32_t color);
    static Rendered renderWhole(const QString& text, const Face& face, std::uint32_t color);
    static void drawText(QPainter& painter, const QString& text, QPointF origin, const Face& face,
                         std::uint32_t color);

    struct Entry {
        Key key;
        Rendered rendered;
    };
    std::list<Entry> m_entries; // most recently used first
    QHash<Key, std::list<Entry>::iterator> m_index;
    QHash<QString, Face> m_faces;   // by font name and size
    QHash<QString, GlyphTable> m_glyphs; // by face and colour
    int m_glyphCount = 0;
};
