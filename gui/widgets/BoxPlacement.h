#pragma once

#include <QRect>
#include <functional>
#include <vector>

// Where one of the show's message boxes goes on the screen. The audience
// must keep seeing the winners, so a box takes the free part of the whole
// screen the show is on (beside, below or above the list, the show's window
// or not), narrower and with more lines, then in smaller type, where that is
// what it takes; only when nothing else fits does it cover empty list rows,
// and the rows that hold names last of all.
namespace BoxPlacement {

// Space left between a box and the list it keeps clear of.
constexpr int kGap = 12;

// One way of drawing the box: a type size, and the widths it reads well at.
struct Look {
    int minWidth = 0; // narrower, the lines hold too few characters to read
    int maxWidth = 0; // wider, the eye loses the line
};

// What the box can be: its looks, largest type first, and the height it needs
// with a look at a width. The height never grows as the width grows.
struct Box {
    std::vector<Look> looks;
    std::function<int(int look, int width)> heightForWidth;
};

// What a box stays off, in the screen's coordinates.
struct KeepClear {
    QRect list;  // every row the list uses now
    QRect names; // the rows that hold names
};

// Which part of the screen a box was given.
enum class Side {
    Centre, // nothing to keep clear: centred on the screen
    Below,
    Above,
    Right,
    Left,
    OverEmptyRows, // off the names but over the list's empty rows
    OverNames,     // the screen has no room off the names: against the edge farther from them
};

struct Placement {
    QRect rect;
    int look = 0; // index into Box::looks
    Side side = Side::Centre;
};

// The box's place on `screen`. A box that fits nowhere off `keepClear.list`
// with any look is kept off `keepClear.names`; only a box too large for that
// too covers names, with its smallest look, as few rows as it can.
Placement place(const QRect& screen, const KeepClear& keepClear, const Box& box);

const char* sideName(Side side);

} // namespace BoxPlacement
