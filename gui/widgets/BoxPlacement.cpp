#include "widgets/BoxPlacement.h"

#include <QSize>
#include <algorithm>
#include <optional>

namespace BoxPlacement {

namespace {

// A free part of the screen beside what a box stays off.
struct Band {
    QRect room;
    Side side;
};

// The parts of the screen around `avoid`, each as tall or as wide as the
// screen, in the order a tie goes to: below first, as boxes have always stood.
std::vector<Band> bandsAround(const QRect& screen, const QRect& avoid) {
    if (!avoid.isValid() || !avoid.intersects(screen)) {
        return {{screen, Side::Centre}};
    }
    const std::vector<Band> all{
        {QRect(QPoint(screen.left(), avoid.bottom() + 1 + kGap), screen.bottomRight()),
         Side::Below},
        {QRect(screen.topLeft(), QPoint(screen.right(), avoid.top() - 1 - kGap)), Side::Above},
        {QRect(QPoint(avoid.right() + 1 + kGap, screen.top()), screen.bottomRight()), Side::Right},
        {QRect(screen.topLeft(), QPoint(avoid.left() - 1 - kGap, screen.bottom())), Side::Left},
    };
    std::vector<Band> bands;
    std::copy_if(all.begin(), all.end(), std::back_inserter(bands),
                 [](const Band& band) { return band.room.isValid(); });
    return bands;
}

// The box's size with `look` in a room of this size, if it fits: as wide as
// the room allows, then narrowed to the least width that needs no more lines,
// so a short message gets a small box and the lines of a long one come out even.
std::optional<QSize> fit(const Box& box, int look, const QSize& room) {
    const Look& l = box.looks[static_cast<std::size_t>(look)];
    const int width = std::min(l.maxWidth, room.width());
    if (width <= 0 || width < l.minWidth) {
        return std::nullopt;
    }
    const int height = box.heightForWidth(look, width);
    if (height > room.height()) {
        return std::nullopt;
    }
    int narrowest = std::max(1, l.minWidth);
    int widest = width;
    while (narrowest < widest) {
        const int mid = narrowest + (widest - narrowest) / 2;
        if (box.heightForWidth(look, mid) <= height) {
            widest = mid;
        } else {
            narrowest = mid + 1;
        }
    }
    return QSize(widest, height);
}

// Next to what the box stays off, centred on it along the band; within the band.
QRect positioned(const Band& band, const QSize& size, const QRect& avoid) {
    const QRect& on = band.side == Side::Centre ? band.room : avoid;
    int x = on.left() + (on.width() - size.width()) / 2;
    int y = on.top() + (on.height() - size.height()) / 2;
    switch (band.side) {
    case Side::Below:
        y = band.room.top();
        break;
    case Side::Above:
        y = band.room.bottom() + 1 - size.height();
        break;
    case Side::Right:
        x = band.room.left();
        break;
    case Side::Left:
        x = band.room.right() + 1 - size.width();
        break;
    default:
        break;
    }
    x = std::clamp(x, band.room.left(), band.room.right() + 1 - size.width());
    y = std::clamp(y, band.room.top(), band.room.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

// The best place off `avoid` with `look`: the band where the box needs the
// fewest lines, a tie to the earlier band.
std::optional<Placement> bestOffOf(const QRect& screen, const QRect& avoid, const Box& box,
                                   int look) {
    std::optional<Placement> best;
    for (const Band& band : bandsAround(screen, avoid)) {
        const std::optional<QSize> size = fit(box, look, band.room.size());
        if (size && (!best || size->height() < best->rect.height())) {
            best = Placement{positioned(band, *size, avoid), look, band.side};
        }
    }
    return best;
}

std::optional<Placement> firstLookOffOf(const QRect& screen, const QRect& avoid, const Box& box) {
    for (int look = 0; look < static_cast<int>(box.looks.size()); ++look) {
        if (std::optional<Placement> placement = bestOffOf(screen, avoid, box, look)) {
            return placement;
        }
    }
    return std::nullopt;
}

// Nothing fits off the names: the smallest look, as wide as it may be, against
// the screen's edge on the side of the names with more room, covering as few
// rows as it can. A box taller than the screen is cut to it.
Placement overNames(const QRect& screen, const QRect& names, const Box& box) {
    const int look = static_cast<int>(box.looks.size()) - 1;
    const int width = std::max(1, std::min(box.looks.back().maxWidth, screen.width()));
    const int height = std::min(box.heightForWidth(look, width), screen.height());
    const QRect avoid = names.isValid() ? names : screen;
    const bool downwards = screen.bottom() - avoid.bottom() >= avoid.top() - screen.top();
    const int y = downwards ? screen.bottom() + 1 - height : screen.top();
    const int x = std::clamp(avoid.left() + (avoid.width() - width) / 2, screen.left(),
                             screen.right() + 1 - width);
    return Placement{QRect(x, y, width, height), look, Side::OverNames};
}

} // namespace

Placement place(const QRect& screen, const KeepClear& keepClear, const Box& box) {
    if (box.looks.empty()) {
        return Placement{QRect(screen.center(), QSize(0, 0)), 0, Side::Centre};
    }
    const QRect list = keepClear.list.united(keepClear.names);
    if (std::optional<Placement> clear = firstLookOffOf(screen, list, box)) {
        return *clear;
    }
    if (std::optional<Placement> offNames = firstLookOffOf(screen, keepClear.names, box)) {
        if (offNames->rect.intersects(list)) {
            offNames->side = Side::OverEmptyRows;
        }
        return *offNames;
    }
    return overNames(screen, keepClear.names, box);
}

const char* sideName(Side side) {
    switch (side) {
    case Side::Centre:
        return "centre";
    case Side::Below:
        return "below";
    case Side::Above:
        return "above";
    case Side::Right:
        return "right";
    case Side::Left:
        return "left";
    case Side::OverEmptyRows:
        return "over empty rows";
    case Side::OverNames:
        return "over names";
    }
    return "?";
}

} // namespace BoxPlacement
