#pragma once

#include <QFontMetrics>
#include <QSize>
#include <QWidget>

// The pages were drawn in dialog units: a quarter of the average character
// width across, an eighth of the line height down. Sizes given in them scale
// with the font the sheet is shown in.
namespace DialogUnits {

inline QSize toPixels(const QWidget& widget, int x, int y) {
    const QFontMetrics metrics = widget.fontMetrics();
    return {x * metrics.averageCharWidth() / 4, y * metrics.height() / 8};
}

} // namespace DialogUnits
