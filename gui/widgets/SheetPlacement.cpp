#include "widgets/SheetPlacement.h"

#include <algorithm>
#include <limits>

namespace SheetPlacement {
namespace {

// A name hidden costs far more than an empty row, which costs more than a
// piece of the title: the audience reads names, the operator reads the rest.
constexpr long long kNameWeight = 10000;
constexpr long long kListWeight = 100;
constexpr long long kTextWeight = 1;
// Tried positions: every screen is searched on this grid, and at its edges.
constexpr int kSteps = 32;
// Widths and heights tried, each on its own, between the preferred and the minimum.
constexpr int kSizes = 12;

long long areaOf(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isValid() ? static_cast<long long>(common.width()) * common.height() : 0;
}

long long costOf(const Show& show, const QRect& sheet) {
    return kNameWeight * areaOf(sheet, show.names) + kListWeight * areaOf(sheet, show.list) +
           kTextWeight * areaOf(sheet, show.texts);
}

struct Best {
    QRect rect;
    long long cost = std::numeric_limits<long long>::max();
};

// The least covering place of a sheet of this size; ties go to the place
// farther right, where the operator's hand is on a laptop beside a projector.
Best bestPlaceFor(const Show& show, const QSize& size) {
    const QRect& screen = show.screen;
    // Centred, where that covers nothing: on the operator's own screen, say.
    QRect centred(QPoint(), size);
    centred.moveCenter(screen.center());
    if (costOf(show, centred) == 0) {
        return {centred, 0};
    }
    Best best;
    const int spanX = std::max(0, screen.width() - size.width());
    const int spanY = std::max(0, screen.height() - size.height());
    for (int i = kSteps; i >= 0; --i) {
        for (int j = 0; j <= kSteps; ++j) {
            const QRect rect(QPoint(screen.left() + spanX * i / kSteps,
                                    screen.top() + spanY * j / kSteps),
                             size);
            const long long cost = costOf(show, rect);
            if (cost < best.cost) {
                best = {rect, cost};
            }
        }
    }
    return best;
}

} // namespace

QRect place(const Show& show, const QSize& preferred, const QSize& minimum) {
    const QSize largest = preferred.boundedTo(show.screen.size());
    const QSize smallest = minimum.boundedTo(largest);
    const auto step = [](int from, int to, int k) { return from - (from - to) * k / (kSizes - 1); };
    // The largest sheet that covers nothing; failing that, the one that
    // covers least, the larger of two that cover as little.
    Best covering;
    QRect free;
    for (int i = 0; i < kSizes; ++i) {
        for (int j = 0; j < kSizes; ++j) {
            const QSize size(step(largest.width(), smallest.width(), i),
                             step(largest.height(), smallest.height(), j));
            const long long area = static_cast<long long>(size.width()) * size.height();
            if (!free.isNull() && area <= static_cast<long long>(free.width()) * free.height()) {
                continue;
            }
            const Best here = bestPlaceFor(show, size);
            if (here.cost == 0) {
                free = here.rect;
            } else if (free.isNull() &&
                       (here.cost < covering.cost ||
                        (here.cost == covering.cost &&
                         area > static_cast<long long>(covering.rect.width()) *
                                    covering.rect.height()))) {
                covering = here;
            }
        }
    }
    return free.isNull() ? covering.rect : free;
}

} // namespace SheetPlacement
