#include "show/ListLayout.h"

#include <algorithm>

ListLayout::ListLayout(const TextAreaStyle& style, int rowCount, const QRect& room,
                       const ShowScale& scale)
    : m_scale(scale), m_given(style), m_style(style), m_rowCount(std::max(rowCount, 0)) {
    m_drawn = m_scale.toWindow(m_style);
    if (m_rowCount == 0 || style.height <= 0) {
        return;
    }
    // Fitted in the scene, so that fitted rows keep their proportions on any screen.
    const QRect sceneRoom = m_scale.toScene(room);
    const long long space = static_cast<long long>(sceneRoom.bottom()) + 1 - style.top;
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
    m_drawn = m_scale.toWindow(m_style);
}

QRect ListLayout::sceneRowRect(const TextAreaStyle& s, int row) {
    const long long top = static_cast<long long>(s.top) + static_cast<long long>(row) * s.height;
    return ShowScale::sceneRect(s.left, static_cast<int>(std::clamp(top, -1000000LL, 1000000LL)),
                                s.width, s.height);
}

QRect ListLayout::sceneRowsRect(const TextAreaStyle& s, int rowCount) {
    if (rowCount <= 0) {
        return QRect();
    }
    return sceneRowRect(s, 0).united(sceneRowRect(s, rowCount - 1));
}

QRect ListLayout::rowRect(int row) const {
    return m_scale.toWindow(sceneRowRect(m_style, row));
}

QRect ListLayout::area() const {
    return m_scale.toWindow(sceneRowsRect(m_style, m_rowCount));
}
