// Which screen the show goes on for a SCREEN value, and which one is the
// operator's, on sets of screens described by hand.
#include "widgets/ScreenChoice.h"

#include <QtTest>

namespace {

using Screens = std::vector<ScreenChoice::Screen>;

// A laptop (primary) with a projector to its right.
Screens laptopAndProjector() {
    // ordered returns the screens in the operator's numbering, so eDP-1 at x 0 comes back first
    // although it is given second.
    return ScreenChoice::ordered({{QStringLiteral("HDMI-1"), QRect(1920, 0, 1920, 1080), false},
                                  {QStringLiteral("eDP-1"), QRect(0, 0, 1920, 1080), true}});
}

// The projector set as the primary screen, left of the laptop.
Screens projectorPrimaryOnTheLeft() {
    // The primary at x −1920 lies left of the laptop, so it is numbered first; numbering goes by
    // place, not by which screen is primary.
    return ScreenChoice::ordered({{QStringLiteral("eDP-1"), QRect(0, 0, 1366, 768), false},
                                  {QStringLiteral("HDMI-1"), QRect(-1920, 0, 1920, 1080), true}});
}

// Three screens, the primary in the middle, one of them below.
Screens threeScreens() {
    // A at x 0 comes first; B and C share x 1280, so the smaller top, B at y 0, precedes C at y
    // 1024.
    return ScreenChoice::ordered({{QStringLiteral("B"), QRect(1280, 0, 1280, 1024), true},
                                  {QStringLiteral("C"), QRect(1280, 1024, 1920, 1080), false},
                                  {QStringLiteral("A"), QRect(0, 0, 1280, 1024), false}});
}

// A single screen needs no ordering, so it is returned as built.
Screens oneScreen() {
    return {{QStringLiteral("screen"), QRect(0, 0, 1024, 768), true}};
}

// Collects the names in list order, so a whole ordering compares in one QCOMPARE.
QStringList names(const Screens& screens) {
    QStringList list;
    for (const ScreenChoice::Screen& s : screens) {
        list << s.name;
    }
    return list;
}

} // namespace

// Registers the vector type so the data functions can carry a whole set of screens as one column.
Q_DECLARE_METATYPE(Screens)

class ScreenChoiceTest : public QObject {
    Q_OBJECT
private slots:
    // The operator's numbering: left to right, then top to bottom.
    void numbersFromTheLeft() {
        QCOMPARE(names(laptopAndProjector()), QStringList({"eDP-1", "HDMI-1"}));
        QCOMPARE(names(projectorPrimaryOnTheLeft()), QStringList({"HDMI-1", "eDP-1"}));
        QCOMPARE(names(threeScreens()), QStringList({"A", "B", "C"}));
    }

    // Each row gives a SCREEN value, the name of the screen the show should get, and whether the
    // value matched; on no match the expected screen is the primary.
    void showScreenForAValue_data() {
        QTest::addColumn<Screens>("screens");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("screen"); // the show's
        QTest::addColumn<bool>("found");
        QTest::addRow("laptop: empty is the primary, as always")
            << laptopAndProjector() << QString() << "eDP-1" << true;
        QTest::addRow("laptop: blanks only") << laptopAndProjector() << "  "
                                             << "eDP-1" << true;
        QTest::addRow("laptop: by name") << laptopAndProjector() << "HDMI-1"
                                         << "HDMI-1" << true;
        // The surrounding blanks and the different case still match HDMI-1.
        QTest::addRow("laptop: a name in another case") << laptopAndProjector() << " hdmi-1 "
                                                        << "HDMI-1" << true;
        QTest::addRow("laptop: 2 is the second from the left") << laptopAndProjector() << "2"
                                                               << "HDMI-1" << true;
        QTest::addRow("laptop: 1") << laptopAndProjector() << "1"
                                   << "eDP-1" << true;
        // Numbers are one-based positions in the ordered list, so 3 on two screens and 0 both fall
        // back to the primary with found false.
        QTest::addRow("laptop: 3 is not there, the primary") << laptopAndProjector() << "3"
                                                             << "eDP-1" << false;
        QTest::addRow("laptop: 0 is no screen") << laptopAndProjector() << "0"
                                                << "eDP-1" << false;
        QTest::addRow("laptop: a name not connected") << laptopAndProjector() << "DP-3"
                                                      << "eDP-1" << false;
        QTest::addRow("projector primary: empty")
            << projectorPrimaryOnTheLeft() << QString() << "HDMI-1" << true;
        QTest::addRow("projector primary: 2 is the laptop") << projectorPrimaryOnTheLeft() << "2"
                                                            << "eDP-1" << true;
        QTest::addRow("three: 3 is the one below") << threeScreens() << "3"
                                                   << "C" << true;
        QTest::addRow("one screen: a name not there") << oneScreen() << "HDMI-1"
                                                      << "screen" << false;
    }
    void showScreenForAValue() {
        QFETCH(Screens, screens);
        QFETCH(QString, value);
        QFETCH(QString, screen);
        QFETCH(bool, found);
        const ScreenChoice::Choice choice = ScreenChoice::forShow(screens, value);
        QVERIFY(choice.index >= 0);
        // Compared by name, since an index only means something against this ordering.
        QCOMPARE(screens[static_cast<std::size_t>(choice.index)].name, screen);
        QCOMPARE(choice.found, found);
    }

    void noScreenAtAll() {
        // With no screens there is nothing to fall back to: index −1, found false, and
        // operatorScreen answers −1 for show index −1.
        const ScreenChoice::Choice choice = ScreenChoice::forShow({}, QStringLiteral("2"));
        QCOMPARE(choice.index, -1);
        QVERIFY(!choice.found);
        QCOMPARE(ScreenChoice::operatorScreen({}, -1), -1);
    }

    // The primary screen is the operator's while the show is elsewhere; with
    // the show on the primary, another screen; with one screen, none.
    void operatorsScreen_data() {
        QTest::addColumn<Screens>("screens");
        QTest::addColumn<QString>("show");
        // An empty name means the operator gets no screen of their own.
        QTest::addColumn<QString>("operatorScreen"); // empty: none
        QTest::addRow("show on the projector") << laptopAndProjector() << "HDMI-1"
                                               << "eDP-1";
        QTest::addRow("show on the laptop") << laptopAndProjector() << "eDP-1"
                                            << "HDMI-1";
        QTest::addRow("projector primary, show on the laptop")
            << projectorPrimaryOnTheLeft() << "eDP-1"
            << "HDMI-1";
        QTest::addRow("three, show below") << threeScreens() << "C"
                                           << "B";
        // With the show on the primary B, the operator is expected to get A.
        QTest::addRow("three, show on the primary") << threeScreens() << "B"
                                                    << "A";
        QTest::addRow("one screen") << oneScreen() << "screen" << QString();
    }
    void operatorsScreen() {
        QFETCH(Screens, screens);
        QFETCH(QString, show);
        QFETCH(QString, operatorScreen);
        // indexOf would give −1 for an absent name; every row here names a screen in the set.
        const int showIndex = static_cast<int>(names(screens).indexOf(show));
        const int other = ScreenChoice::operatorScreen(screens, showIndex);
        // A negative result maps to the empty string, which the one-screen row expects.
        QCOMPARE(other < 0 ? QString() : screens[static_cast<std::size_t>(other)].name,
                 operatorScreen);
    }

    void labelsNameThePlaceTheSizeAndThePrimary() {
        const Screens screens = laptopAndProjector();
        // The label carries the one-based number, the name, the size as width×height and, for the
        // primary only, a closing primary marker.
        QCOMPARE(ScreenChoice::label(screens, 0),
                 QStringLiteral("屏幕 1：eDP-1，1920×1080，主屏幕"));
        QCOMPARE(ScreenChoice::label(screens, 1), QStringLiteral("屏幕 2：HDMI-1，1920×1080"));
    }
};

// QTEST_MAIN supplies main, which runs each private slot in turn, once per row of its _data
// function.
QTEST_MAIN(ScreenChoiceTest)
#include "tst_ScreenChoice.moc"
