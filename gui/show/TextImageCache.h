#pragma once

#include "settings/TextAreaStyle.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <list>
#include <string>

// Renders show texts (bold, in a style's font, size and colour) into images
// once and hands out the same image until it falls out of the cache. Glyph
// rasterisation is the cost of painting the show; a frame then only copies
// images, which keeps the 10 ms roll cheap even at 1080p.
class TextImageCache {
public:
    // Texts kept; a roll shows each name in several consecutive frames.
    static constexpr int kCapacity = 512;
    // Sizes beyond any screen are drawn at this size.
    static constexpr int kMaxFontSize = 1000;
    static constexpr int kMaxImageWidth = 8192;

    struct Rendered {
        QImage image;   // the text on transparency, one line, starting at x = 0
        int cellHeight; // the line's height, to centre it vertically
    };

    // The text (GBK) in the style's font, size and colour.
    const Rendered& get(const std::string& gbkText, const TextAreaStyle& style);

    // The bold font of a style: the face named by the style (at most 31 bytes of
    // it, as a face name holds), sized so that its character cell (ascent plus
    // descent) is the style's FONTSIZE; a negative size is the em height.
    static QFont fontFor(const TextAreaStyle& style);

private:
    using Key = QString;
    static Key keyFor(const std::string& gbkText, const TextAreaStyle& style);
    static Rendered render(const QString& text, const TextAreaStyle& style);

    struct Entry {
        Key key;
        Rendered rendered;
    };
    std::list<Entry> m_entries; // most recently used first
    QHash<Key, std::list<Entry>::iterator> m_index;
};
