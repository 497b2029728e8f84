#include "show/ShowScale.h"

#include <algorithm>
#include <cmath>

namespace {

// Numbers from settings, kept where QRect arithmetic cannot overflow even
// after scaling to the largest screens.
constexpr int kSceneBound = 1000000;
constexpr double kWindowBound = 100000000.0;
constexpr int kSettleSteps = 4;

int bounded(int v) {
    return std::clamp(v, -kSceneBound, kSceneBound);
}

int roundedEdge(double v) {
    return static_cast<int>(std::clamp(std::floor(v + 0.5), -kWindowBound, kWindowBound));
}

} // namespace

ShowScale ShowScale::filling(const QSize& window) {
    if (window.width() <= 0 || window.height() <= 0) {
        return ShowScale();
    }
    const double factor = std::min(double(window.width()) / kSceneSize.width(),
                                   double(window.height()) / kSceneSize.height());
    return ShowScale(factor, QPointF((window.width() - kSceneSize.width() * factor) / 2,
                                     (window.height() - kSceneSize.height() * factor) / 2));
}

int ShowScale::windowX(long long sceneX) const {
    return roundedEdge(m_offset.x() + double(sceneX) * m_factor);
}

int ShowScale::windowY(long long sceneY) const {
    return roundedEdge(m_offset.y() + double(sceneY) * m_factor);
}

QRect ShowScale::toWindow(const QRect& scene) const {
    if (isIdentity()) {
        return scene;
    }
    // The far edges are where the next pixel starts, so that neighbours share them.
    const long long right = static_cast<long long>(scene.left()) + scene.width();
    const long long bottom = static_cast<long long>(scene.top()) + scene.height();
    return QRect(QPoint(windowX(scene.left()), windowY(scene.top())),
                 QPoint(windowX(right) - 1, windowY(bottom) - 1));
}

QRectF ShowScale::toWindow(const QRectF& scene) const {
    return QRectF(m_offset + scene.topLeft() * m_factor, scene.size() * m_factor);
}

QRect ShowScale::toScene(const QRect& window) const {
    if (isIdentity()) {
        return window;
    }
    // The first scene pixel whose edge lies at or after the window's first,
    // and the last whose far edge lies at or before the window's far edge;
    // worked out in floating point, then settled on the exact mapping (the
    // estimate is off by a pixel at most; the steps are bounded all the same).
    const auto first = [this](int edge, double offset, auto map) {
        long long s = static_cast<long long>(std::ceil((edge - 0.5 - offset) / m_factor));
        for (int step = 0; step < kSettleSteps && map(s - 1) >= edge; ++step) {
            --s;
        }
        for (int step = 0; step < kSettleSteps && map(s) < edge; ++step) {
            ++s;
        }
        return s;
    };
    const auto last = [this](int farEdge, double offset, auto map) {
        long long s = static_cast<long long>(std::floor((farEdge + 0.5 - offset) / m_factor));
        for (int step = 0; step < kSettleSteps && map(s) > farEdge; ++step) {
            --s;
        }
        for (int step = 0; step < kSettleSteps && map(s + 1) <= farEdge; ++step) {
            ++s;
        }
        return s - 1; // the pixel before that far edge
    };
    const auto x = [this](long long s) { return windowX(s); };
    const auto y = [this](long long s) { return windowY(s); };
    const long long left = first(window.left(), m_offset.x(), x);
    const long long top = first(window.top(), m_offset.y(), y);
    const long long right = last(window.right() + 1, m_offset.x(), x);
    const long long bottom = last(window.bottom() + 1, m_offset.y(), y);
    const auto clamp = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, -kSceneBound, kSceneBound));
    };
    return QRect(QPoint(clamp(left), clamp(top)), QPoint(clamp(right), clamp(bottom)));
}

int ShowScale::length(int sceneLength) const {
    if (isIdentity() || sceneLength == 0) {
        return sceneLength;
    }
    const int scaled = roundedEdge(double(bounded(sceneLength)) * m_factor);
    return scaled != 0 ? scaled : (sceneLength > 0 ? 1 : -1);
}

QRect ShowScale::sceneRect(int left, int top, int width, int height) {
    left = bounded(left);
    top = bounded(top);
    return QRect(QPoint(left, top), QPoint(left + bounded(width) - 1, top + bounded(height) - 1));
}

QRect ShowScale::areaRect(const TextAreaStyle& s) const {
    return toWindow(sceneRect(s.left, s.top, s.width, s.height));
}

TextAreaStyle ShowScale::toWindow(const TextAreaStyle& style) const {
    if (isIdentity()) {
        return style;
    }
    TextAreaStyle drawn = style;
    drawn.fontSize = length(style.fontSize);
    const QRect area = areaRect(style);
    drawn.left = area.left();
    drawn.top = area.top();
    drawn.width = area.width();
    drawn.height = area.height();
    return drawn;
}
