#include "show/ListLayout.h"

#include "show/ShowPainter.h"

#include <algorithm>

ListLayout::ListLayout(const TextAreaStyle& style, int rowCount, const QRect& room)
    : m_given(style), m_style(style), m_rowCount(std::max(rowCount, 0)) {
    if (m_rowCount == 0 || style.height <= 0) {
        return;
    }
    const long long space = static_cast<long long>(room.bottom()) + 1 - style.top;
    const long long needed = static_cast<long long>(style.height) * m_rowCount;
    if (space <= 0 || needed <= space) {
        return; // it fits, or the list starts below its room and nothing can help
    }
    const int height = std::max(static_cast<int>(space / m_rowCount), kMinRowHeight);
    if (height >= style.height) {
        return;
    }
    m_style.height = height;
    // The font keeps its proportion to the row it was made for.
    m_style.fontSize = std::max(
        1, static_cast<int>(static_cast<long long>(style.fontSize) * height / style.height));
}

QRect ListLayout::rowRect(int row) const {
    return ShowPainter::listRowRect(m_style, row);
}

QRect ListLayout::area() const {
    return ShowPainter::listRowsRect(m_style, m_rowCount);
}
