#pragma once

#include <QImage>

// The window icon and the small TrueType mark of the font list.
class IconPainter {
public:
    // A lit red lantern over a gold burst on a rounded red tile, with alpha.
    QImage icon(int size) const;
    // 15 x 12 on white (white is the mask colour of the font list): two
    // overlapping T letters, grey behind and dark blue in front.
    QImage trueTypeMark() const;
};
