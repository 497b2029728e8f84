#pragma once

#include <QRect>
#include <QSize>

// Where the settings sheet opens. The sheet changes the show's looks "at
// once" and draws go on behind it, so the room must keep seeing the show:
// the sheet takes the free part of the screen, away from the rows that hold
// names first, then the rest of the list, then the title and the prompt,
// smaller (its pages scroll) before it covers any of them.
namespace SheetPlacement {

// What of the show stays in view, in the screen's coordinates.
struct Show {
    QRect screen; // the screen the show is on
    QRect names;  // the list rows that hold names
    QRect list;   // every row of the list
    QRect texts;  // the main title and the prompt
};

// The sheet's rectangle on the screen: as large as `preferred` where that
// covers nothing, else the largest size down to `minimum` that covers
// nothing, else the place and size that cover the least, names weighing most.
QRect place(const Show& show, const QSize& preferred, const QSize& minimum);

} // namespace SheetPlacement
