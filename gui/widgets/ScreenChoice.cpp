/*
 * Works on plain screen descriptions: ordered sorts them into the operator's numbering, forShow
 * and operatorScreen return indices into that order, and label names one. current builds ordered
 * descriptions from Qt's screens, and find maps one back to a live QScreen.
 */
#include "widgets/ScreenChoice.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace ScreenChoice {

std::vector<Screen> ordered(std::vector<Screen> screens) {
    // Stable, so screens with the same top-left corner keep their input order; corners (0,0),
    // (1920,0), (0,1080) sort to (0,0), (0,1080), (1920,0).
    std::stable_sort(screens.begin(), screens.end(), [](const Screen& a, const Screen& b) {
        const QPoint p = a.geometry.topLeft();
        const QPoint q = b.geometry.topLeft();
        return p.x() != q.x() ? p.x() < q.x() : p.y() < q.y();
    });
    return screens;
}

namespace {

int primaryOf(const std::vector<Screen>& screens) {
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (screens[i].primary) {
            return static_cast<int>(i);
        }
    }
    // With no screen marked primary the first is taken; -1 only for an empty list.
    return screens.empty() ? -1 : 0;
}

} // namespace

Choice forShow(const std::vector<Screen>& screens, const QString& value) {
    const QString wanted = value.trimmed();
    const int primary = primaryOf(screens);
    if (wanted.isEmpty()) {
        return {primary, true};
    }
    // Names are tried before numbers, so a screen named "2" wins over the second screen.
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (screens[i].name.compare(wanted, Qt::CaseInsensitive) == 0) {
            return {static_cast<int>(i), true};
        }
    }
    bool isNumber = false;
    const int number = wanted.toInt(&isNumber);
    // One-based: "2" with three screens gives index 1; "0", "4" or other text fall back to the
    // primary with found false.
    if (isNumber && number >= 1 && number <= static_cast<int>(screens.size())) {
        return {number - 1, true};
    }
    return {primary, false};
}

int operatorScreen(const std::vector<Screen>& screens, int show) {
    const int primary = primaryOf(screens);
    if (show != primary) {
        return primary;
    }
    // The show is on the primary: the first other screen in order, or -1 when there is none.
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (static_cast<int>(i) != show) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QString label(const std::vector<Screen>& screens, int index) {
    // The index is not checked; it must lie within the list.
    const Screen& s = screens[static_cast<std::size_t>(index)];
    QString text = QStringLiteral("屏幕 %1：%2，%3×%4")
                       .arg(index + 1)
                       .arg(s.name)
                       .arg(s.geometry.width())
                       .arg(s.geometry.height());
    if (s.primary) {
        text += QStringLiteral("，主屏幕");
    }
    return text;
}

std::vector<Screen> current() {
    std::vector<Screen> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* s : QGuiApplication::screens()) {
        screens.push_back({s->name(), s->geometry(), s == primary});
    }
    return ordered(std::move(screens));
}

QScreen* find(const Screen& screen) {
    for (QScreen* s : QGuiApplication::screens()) {
        // Name and geometry must both match, so a screen that moved or changed size counts as
        // gone.
        if (s->name() == screen.name && s->geometry() == screen.geometry) {
            return s;
        }
    }
    return nullptr;
}

} // namespace ScreenChoice
