// The main window on a 1280 x 1024 offscreen screen: layout, painting, keys.
#include "HotKeyPress.h"
#include "TempFolder.h"
#include "ToneWav.h"
#include "base/Clock.h"
#include "base/Gbk.h"
#include "base/RandomGenerator.h"
#include "draw/DrawCycle.h"
#include "platform/FontSetup.h"
#include "platform/SoundPlayer.h"
#include "settings/CLotteryApp.h"
#include "settings/ProfileAccess.h"
#include "settings/StyleFile.h"
#include "settings/Templates.h"
#include "show/CLotteryDlg.h"
#include "show/HotKeyTable.h"
#include "show/ListLayout.h"
#include "show/ShowScale.h"
#include "show/TextImageCache.h"
#include "widgets/CPngPreview.h"
#include "widgets/CShowMessageBox.h"
#include "widgets/CTextScroller.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <numeric>

namespace {

// A show folder with the templates, a list of `people` people, both sounds
// and another prize file when one is given; a draw mode, when given, and
// FILLSCREEN=1, when asked, are added to the style file's [SYSTEM].
void makeShowFolder(const TempFolder& folder, int people, const std::string& prizeIni,
                    const std::string& drawMode, bool fillScreen) {
    std::string style = Templates::StyleTemplate();
    if (!drawMode.empty()) {
        style.insert(style.find("[SYSTEM]\r\n") + 10, "DRAWMODE=" + drawMode + "\r\n");
    }
    if (fillScreen) {
        style.insert(style.find("[SYSTEM]\r\n") + 10, "FILLSCREEN=1\r\n");
    }
    WriteBytes(folder / "zanvor.ini", style);
    WriteBytes(folder / "lottery.ini", prizeIni);
    WriteToneWav(folder / "drum.wav", 220, 0.2);
    WriteToneWav(folder / "gong.wav", 440, 0.2);
    std::string list;
    for (int i = 0; i < people; ++i) {
        list += "E" + std::to_string(100 + i) + Gbk::fromUtf8(" 员工") + "\r\n";
    }
    WriteBytes(folder / "抽奖名单.txt", list);
}

// lottery.ini of these prizes: {name (ASCII), TOTALCOUNT, PERCOUNT, IMAGE}.
struct Prize {
    std::string name;
    int total;
    int per;
    std::string image;
};
std::string prizeIni(const std::vector<Prize>& prizes) {
    std::string text =
        "[SYSTEM]\r\nCOUNT=" + std::to_string(prizes.size()) + "\r\nMAXPERCOUNT=6\r\n";
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        text += "[NO" + std::to_string(i + 1) + "]\r\nNAME=" + prizes[i].name +
                "\r\nTOTALCOUNT=" + std::to_string(prizes[i].total) +
                "\r\nPERCOUNT=" + std::to_string(prizes[i].per) +
                "\r\nCURINDEX=0\r\nIMAGE=" + prizes[i].image + "\r\n";
    }
    return text;
}

// The regions the window repainted, as its paint events asked.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }
};

// The operator in front of the show's message boxes: each box that opens is
// counted and handed to `answer` (with its number, from 1). The watch is
// re-armed before each answer, so a box opened while another waits is seen too.
class BoxOperator : public QObject {
public:
    explicit BoxOperator(std::function<void(CShowMessageBox&, int)> answer)
        : m_answer(std::move(answer)) {
        watch();
    }
    int seen = 0;
    int mostOpenAtOnce = 0;

private:
    void watch() {
        QTimer::singleShot(10, this, [this] { poll(); });
    }
    void poll() {
        watch();
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            open += qobject_cast<CShowMessageBox*>(w) && w->isVisible();
        }
        mostOpenAtOnce = std::max(mostOpenAtOnce, open);
        auto* box = qobject_cast<CShowMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == m_last) {
            return;
        }
        m_last = box;
        m_answer(*box, ++seen);
    }
    std::function<void(CShowMessageBox&, int)> m_answer;
    QPointer<QWidget> m_last;
};

void pressEnter(CShowMessageBox& box, int) {
    QTest::keyClick(&box, Qt::Key_Return);
}

// Pixels of a rectangle of the frame that differ from the built-in background.
int inkIn(const QImage& frame, const QRect& rect) {
    static const QImage builtIn(QStringLiteral(":/res/background.png"));
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ink += frame.pixelColor(x, y) != builtIn.pixelColor(x, y);
        }
    }
    return ink;
}

// Pixels within `clip` where the frame's ink (what differs from `bare`, the
// same place without the text) and the text's own ink drawn at `origin`
// disagree, and how much ink the text has there.
struct InkMatch {
    int mismatch = 0;
    int ink = 0;
};
InkMatch matchInk(const QImage& frame, const QImage& bare, const QImage& text, QPoint origin,
                  const QRect& clip) {
    InkMatch m;
    const QRect area = QRect(origin, text.size()).intersected(clip).intersected(frame.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool framed = frame.pixel(x, y) != bare.pixel(x, y);
            const bool drawn = qAlpha(text.pixel(x - origin.x(), y - origin.y())) > 0;
            m.mismatch += framed != drawn;
            m.ink += drawn;
        }
    }
    return m;
}

// The lines of a file without their line ends (LF or CR LF).
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

int countLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The window and what it is made with.
struct Show {
    TempFolder folder;
    std::unique_ptr<CLotteryApp> app;
    RandomGenerator random;
    SystemClock clock;
    SoundPlayer sound;
    std::unique_ptr<CLotteryDlg> dlg;

    explicit Show(bool withBackgroundPicture, int people = 100,
                  const std::string& prizes = Templates::PrizeTemplate(),
                  const std::string& drawMode = {}, bool fillScreen = false) {
        makeShowFolder(folder, people, prizes, drawMode, fillScreen);
        if (withBackgroundPicture) {
            std::filesystem::create_directory(folder / "image");
            QImage picture(640, 360, QImage::Format_RGB32);
            picture.fill(QColor(0, 90, 0));
            picture.save(QString::fromStdString((folder / "image/抽奖背景.jpg").u8string()), "JPG");
        }
        app = std::make_unique<CLotteryApp>(folder.path());
        dlg = std::make_unique<CLotteryDlg>(*app, random, clock, sound);
        // These tests stop a roll as soon as they start it; the minimum
        // length of a roll has a test of its own.
        dlg->cycle().setMinimumRollMs(0);
    }

    // Lets the window paint a stop's winners, as the screen does before the
    // operator's next press: until then the draw keys do nothing.
    bool winnersPainted() {
        return QTest::qWaitFor([this] { return !dlg->winnersUnseen(); }, 5000);
    }
};

} // namespace

class LotteryDlgTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FontSetup::installSubstitutions(); }

    void windowGeometry_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("noBackground");
        QTest::addColumn<QRect>("expected");
        QTest::addRow("exactly 1024x768") << QSize(1024, 768) << true << QRect(0, 0, 1024, 768);
        QTest::addRow("smaller screen") << QSize(800, 600) << true << QRect(0, 0, 1024, 768);
        QTest::addRow("1280x1024 centred") << QSize(1280, 1024) << true << QRect(128, 128, 1024, 768);
        QTest::addRow("wider only") << QSize(1920, 768) << true << QRect(448, 0, 1024, 768);
        QTest::addRow("picture: full screen") << QSize(1920, 1080) << false << QRect(0, 0, 1920, 1080);
    }
    void windowGeometry() {
        QFETCH(QSize, screen);
        QFETCH(bool, noBackground);
        QFETCH(QRect, expected);
        QCOMPARE(CLotteryDlg::windowGeometry(screen, noBackground), expected);
        // Filling the screen, the window covers it with or without a picture.
        QCOMPARE(CLotteryDlg::windowGeometry(screen, noBackground, true),
                 QRect(QPoint(0, 0), screen));
    }

    void builtInLayoutAndFirstFrame() {
        Show show(false);
        QVERIFY(show.dlg->OnInitDialog());
        QCOMPARE(show.dlg->geometry(), QRect(128, 128, 1024, 768));
        QVERIFY(show.dlg->isVisible());
        QCOMPARE(show.dlg->prizePicture().geometry(), CLotteryDlg::kPrizePictureRect);
        QCOMPARE(show.dlg->scroller().geometry(), CLotteryDlg::kScrollerRect);
        QVERIFY(!show.dlg->scroller().isVisible());
        QVERIFY(!show.dlg->hasBackground());

        const QImage frame = show.dlg->grab().toImage();
        const QImage builtIn(QStringLiteral(":/res/background.png"));
        // A corner away from every text shows the built-in picture, unscaled.
        QCOMPARE(frame.pixelColor(1000, 740), builtIn.pixelColor(1000, 740));
        // The prompt shows the ready text in yellow within its area.
        QCOMPARE(show.dlg->cycle().promptText(), Gbk::fromUtf8("准备开始抽奖"));
        int yellow = 0;
        for (int y = 140; y < 190; ++y) {
            for (int x = 210; x < 700; ++x) {
                const QColor c = frame.pixelColor(x, y);
                yellow += c.red() > 200 && c.green() > 200 && c.blue() < 80;
            }
        }
        QVERIFY(yellow > 500);
    }

    // DRAWMODE of the style file reaches the draw: two starts on the same list
    // give the same first order in the classic draw and different ones in the
    // fair draw (the chance that two fair orders of 100 agree is 1 in 100!).
    void drawModeOfTheStyleFile_data() {
        QTest::addColumn<QString>("drawMode");
        QTest::addColumn<bool>("classic");
        QTest::addRow("no DRAWMODE (the template)") << QString() << false;
        QTest::addRow("DRAWMODE=FAIR") << QStringLiteral("FAIR") << false;
        QTest::addRow("DRAWMODE=CLASSIC") << QStringLiteral("CLASSIC") << true;
    }
    void drawModeOfTheStyleFile() {
        QFETCH(QString, drawMode);
        QFETCH(bool, classic);
        Show first(false, 100, Templates::PrizeTemplate(), drawMode.toStdString());
        Show second(false, 100, Templates::PrizeTemplate(), drawMode.toStdString());
        QVERIFY(first.dlg->OnInitDialog());
        QVERIFY(second.dlg->OnInitDialog());
        const std::vector<std::uint32_t>& order = first.dlg->cycle().drawOrder();
        std::vector<std::uint32_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::uint32_t> all(100);
        std::iota(all.begin(), all.end(), 0u);
        QCOMPARE(sorted, all);
        QCOMPARE(first.dlg->cycle().drawMode(), classic ? DrawMode::Classic : DrawMode::Fair);
        if (classic) {
            // The old program's first order: worked out by hand from the
            // generator's values 301 on.
            QCOMPARE(std::vector<std::uint32_t>(order.begin(), order.begin() + 12),
                     (std::vector<std::uint32_t>{76, 46, 18, 80, 21, 15, 56, 95, 89, 57, 7, 93}));
            QCOMPARE(second.dlg->cycle().drawOrder(), order);
        } else {
            QVERIFY(second.dlg->cycle().drawOrder() != order);
        }
    }

    void backgroundPictureCoversTheScreen() {
        Show show(true);
        QVERIFY(show.dlg->OnInitDialog());
        QVERIFY(show.dlg->hasBackground());
        QCOMPARE(show.dlg->geometry(), QRect(0, 0, 1280, 1024));
        const QRect picture = show.dlg->prizePicture().geometry();
        QCOMPARE(picture.size(), CLotteryDlg::kPrizePictureRect.size());
        QCOMPARE(picture.topLeft(), QPoint((1280 - 300) / 2, 1024 - 200 - 50));
        const QImage frame = show.dlg->grab().toImage();
        const QColor corner = frame.pixelColor(1270, 1010);
        QVERIFY2(corner.green() > 60 && corner.red() < 40, "the green picture, stretched");
    }

    // Alt+F2 twice through the keyboard: a roll, then the first turn's five winners.
    void drawThroughTheKeys() {
        Show show(false);
        QVERIFY(show.dlg->OnInitDialog());
        PressHotKey(show.dlg->hotKeys(), *show.dlg, Qt::Key_F2);
        QVERIFY(show.dlg->cycle().rolling());
        QVERIFY(show.dlg->rollTimerActive());
        QTRY_VERIFY_WITH_TIMEOUT(!show.dlg->cycle().shownNames().empty(), 5000);
        QCOMPARE(show.dlg->cycle().shownNames().size(), std::size_t{5});

        PressHotKey(show.dlg->hotKeys(), *show.dlg, Qt::Key_F2);
        QVERIFY(!show.dlg->cycle().rolling());
        QVERIFY(!show.dlg->rollTimerActive());
        const std::string winners =
            ReadBytes(show.folder / "中奖结果.txt");
        QCOMPARE(countLines(winners), 5);
        QCOMPARE(show.dlg->cycle().pool().size(), std::size_t{95});
        QCOMPARE(show.dlg->cycle().promptText(), Gbk::fromUtf8("鼓励奖第1-5名"));
        // The winners stand in the list rows.
        const QImage frame = show.dlg->grab().toImage();
        const QImage builtIn(QStringLiteral(":/res/background.png"));
        int changed = 0;
        for (int x = 250; x < 660; ++x) {
            changed += frame.pixelColor(x, 262) != builtIn.pixelColor(x, 262);
        }
        QVERIFY(changed > 20);
    }

    // A presentation clicker: with CLICKER on, PageDown and Right are the draw
    // key and PageUp and Left the extra-draw key, through the same door as
    // Alt+F2 and Alt+F12: a press starts the roll, the next press stops it
    // and the winners are recorded. Off, and for every other key a clicker
    // sends (B, F5) or a key with a modifier, nothing happens.
    void clickerKeys_data() {
        QTest::addColumn<bool>("clicker");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("acts"); // draw, extra or nothing
        const struct {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* acts;
        } keys[] = {
            {"PageDown", Qt::Key_PageDown, Qt::NoModifier, "draw"},
            {"Right", Qt::Key_Right, Qt::NoModifier, "draw"},
            {"keypad PageDown", Qt::Key_PageDown, Qt::KeypadModifier, "draw"},
            {"PageUp", Qt::Key_PageUp, Qt::NoModifier, "extra"},
            {"Left", Qt::Key_Left, Qt::NoModifier, "extra"},
            {"B", Qt::Key_B, Qt::NoModifier, "nothing"},
            {"F5", Qt::Key_F5, Qt::NoModifier, "nothing"},
            {"Down", Qt::Key_Down, Qt::NoModifier, "nothing"},
            {"Shift+PageDown", Qt::Key_PageDown, Qt::ShiftModifier, "nothing"},
            {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, "nothing"},
        };
        for (bool clicker : {true, false}) {
            for (const auto& k : keys) {
                QTest::addRow("CLICKER=%s, %s", clicker ? "ON" : "OFF", k.name)
                    << clicker << int(k.key) << int(k.modifiers)
                    << QString::fromLatin1(clicker ? k.acts : "nothing");
            }
        }
    }
    void clickerKeys() {
        QFETCH(bool, clicker);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, acts);
        Show show(false);
        if (clicker) {
            QVERIFY(ProfileAccess::WriteProfileValue(show.folder / "zanvor.ini", "SYSTEM",
                                                     "CLICKER", "ON"));
        }
        QVERIFY(show.dlg->OnInitDialog());
        show.dlg->activateWindow();
        const auto press = [&] {
            QTest::keyClick(show.dlg.get(), static_cast<Qt::Key>(key),
                            Qt::KeyboardModifiers(modifiers));
        };
        press();
        QCOMPARE(show.dlg->cycle().rolling(), acts == QLatin1String("draw"));
        QCOMPARE(show.dlg->cycle().extraRolling(), acts == QLatin1String("extra"));
        QCOMPARE(show.dlg->rollTimerActive(), acts != QLatin1String("nothing"));
        press();
        QVERIFY(!show.dlg->cycle().anyRoll());
        const std::string winners = ReadBytes(show.folder / "中奖结果.txt");
        const int expected = acts == QLatin1String("draw") ? 5 : acts == QLatin1String("extra");
        QCOMPARE(countLines(winners), expected);
        QVERIFY(show.dlg->isVisible());
    }

    // A clicker's key held down repeats: one press, one roll. In another window
    // of the program (the settings sheet, a box) the keys keep their own use.
    void clickerKeysCountOnceAndStayInTheShowsWindow() {
        Show show(false);
        QVERIFY(ProfileAccess::WriteProfileValue(show.folder / "zanvor.ini", "SYSTEM", "CLICKER",
                                                 "ON"));
        QVERIFY(show.dlg->OnInitDialog());
        QTest::keyPress(show.dlg.get(), Qt::Key_PageDown);
        QVERIFY(show.dlg->cycle().rolling());
        for (int i = 0; i < 5; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(show.dlg.get(), &repeat);
        }
        QTest::keyRelease(show.dlg.get(), Qt::Key_PageDown);
        QVERIFY(show.dlg->cycle().rolling());

        QDialog other(show.dlg.get());
        other.show();
        QTest::keyClick(&other, Qt::Key_PageDown);
        QVERIFY(show.dlg->cycle().rolling());
        QTest::keyClick(show.dlg.get(), Qt::Key_Right);
        QVERIFY(!show.dlg->cycle().anyRoll());
    }

    void swallowedKeysKeepTheShowOpen_data() {
        QTest::addColumn<int>("key");
        QTest::addRow("Escape") << int(Qt::Key_Escape);
        QTest::addRow("Enter") << int(Qt::Key_Return);
        QTest::addRow("Space") << int(Qt::Key_Space);
        QTest::addRow("F1") << int(Qt::Key_F1);
    }
    void swallowedKeysKeepTheShowOpen() {
        QFETCH(int, key);
        Show show(false);
        QVERIFY(show.dlg->OnInitDialog());
        QTest::keyClick(show.dlg.get(), static_cast<Qt::Key>(key));
        QVERIFY(show.dlg->isVisible());
        QCOMPARE(show.dlg->result(), 0);
    }

    // Every winner of a turn has a row in sight: ten per turn with the
    // template's six rows, fitted above the prize picture when it stands
    // below the list; twenty, which only fit in smaller rows. The repaint
    // after the stop covers every winner's row.
    void everyWinnerOfATurnIsOnScreen_data() {
        QTest::addColumn<int>("perTurn");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("fitted");
        QTest::addRow("5 per turn, picture") << 5 << true << false;
        QTest::addRow("10 per turn, no picture") << 10 << false << false;
        QTest::addRow("10 per turn, fitted above the picture") << 10 << true << true;
        QTest::addRow("20 per turn, fitted") << 20 << false << true;
    }
    void everyWinnerOfATurnIsOnScreen() {
        QFETCH(int, perTurn);
        QFETCH(bool, picture);
        QFETCH(bool, fitted);
        Show show(false, 100, prizeIni({{"A", 40, perTurn, picture ? "a.png" : ""}}));
        std::filesystem::create_directory(show.folder / "prize");
        QImage png(60, 40, QImage::Format_RGB32);
        png.fill(Qt::blue);
        QVERIFY(
            png.save(QString::fromStdString((show.folder / "prize" / "a.png").string()), "PNG"));
        QVERIFY(show.dlg->OnInitDialog());
        PaintRecorder paints(*show.dlg);
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        QTRY_VERIFY_WITH_TIMEOUT(!show.dlg->cycle().shownNames().empty(), 5000);
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        QCOMPARE(show.dlg->cycle().shownNames().size(), std::size_t(perTurn));
        QCOMPARE(show.dlg->prizePicture().isVisible(), picture);
        paints.painted = QRegion();
        QTRY_VERIFY(!paints.painted.isEmpty());

        const ListLayout rows = show.dlg->listLayout();
        QCOMPARE(rows.rowCount(), perTurn);
        QCOMPARE(rows.fitted(), fitted);
        const QImage frame = show.dlg->grab().toImage();
        for (int i = 0; i < perTurn; ++i) {
            const QRect row = rows.rowRect(i);
            QVERIFY2(show.dlg->rect().contains(row),
                     qPrintable(QString("row %1 is off the window").arg(i)));
            QVERIFY2(!picture || !row.intersects(show.dlg->prizePicture().geometry()),
                     qPrintable(QString("row %1 is under the prize picture").arg(i)));
            QVERIFY2(paints.painted.contains(row),
                     qPrintable(QString("row %1 not repainted").arg(i)));
            QVERIFY2(inkIn(frame, row) > 20, qPrintable(QString("row %1 shows no name").arg(i)));
        }
    }

    // A prize of ten per turn, then one of three: when the second rolls, the
    // seven rows below its three are repainted empty, not left with old names.
    void fewerRowsLeaveNoStaleName() {
        Show show(false, 100, prizeIni({{"A", 10, 10, ""}, {"B", 30, 3, ""}}));
        QVERIFY(show.dlg->OnInitDialog());
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        show.dlg->OnHotKey(HotKeyTable::kDraw); // A's ten winners stand
        QCOMPARE(show.dlg->cycle().shownNames().size(), std::size_t{10});
        QVERIFY(show.winnersPainted());
        PaintRecorder paints(*show.dlg);
        show.dlg->OnHotKey(HotKeyTable::kDraw); // B rolls
        QTRY_COMPARE_WITH_TIMEOUT(show.dlg->cycle().shownNames().size(), std::size_t{3}, 5000);
        QTRY_VERIFY(!paints.painted.isEmpty());
        const ListLayout tenRows(show.app->looks().list, 10, show.dlg->rect());
        for (int i = 3; i < 10; ++i) {
            QVERIFY2(paints.painted.contains(tenRows.rowRect(i)),
                     qPrintable(QString("row %1 keeps an old name").arg(i)));
        }
        const QImage frame = show.dlg->grab().toImage();
        for (int i = 3; i < 10; ++i) {
            QCOMPARE(inkIn(frame, tenRows.rowRect(i)), 0);
        }
    }

    // The end of the show after a turn of ten with the prize picture: the
    // picture goes, the winners list floats up where the list was, and no
    // name of the last turn stands beside or below it (the rows, no longer
    // fitted above the picture, would reach below the scroller).
    void theFloatingListStandsAloneAtTheEnd() {
        Show show(false, 100, prizeIni({{"A", 10, 10, "a.png"}}));
        std::filesystem::create_directory(show.folder / "prize");
        QImage png(60, 40, QImage::Format_RGB32);
        png.fill(Qt::blue);
        QVERIFY(
            png.save(QString::fromStdString((show.folder / "prize" / "a.png").string()), "PNG"));
        QVERIFY(show.dlg->OnInitDialog());
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        show.dlg->OnHotKey(HotKeyTable::kDraw); // ten winners, fitted above the picture
        QVERIFY(show.winnersPainted());
        QVERIFY(show.dlg->listLayout().fitted());
        show.dlg->OnHotKey(HotKeyTable::kDraw); // no prize left: the winners list
        QVERIFY(show.dlg->scroller().isVisible());
        QVERIFY(!show.dlg->prizePicture().isVisible());
        show.dlg->scroller().Stop();
        const QRegion outside =
            QRegion(ListLayout(show.app->looks().list, 10, show.dlg->rect()).area())
                .subtracted(show.dlg->scroller().geometry());
        QVERIFY(!outside.isEmpty());
        // What the screen shows (the window's backing store, repainted piece by
        // piece), not a fresh rendering of the window.
        const auto namesOutside = [&] {
            const QImage shown = show.dlg->screen()->grabWindow(show.dlg->winId()).toImage();
            int ink = 0;
            for (const QRect& r : outside) {
                ink += inkIn(shown.convertToFormat(QImage::Format_RGB32), r);
            }
            return ink;
        };
        QTRY_COMPARE(namesOutside(), 0);
        QCOMPARE(inkIn(show.dlg->grab().toImage(), outside.boundingRect()), 0);
    }

    // A prize whose picture cannot be decoded does not stand under the
    // previous prize's picture.
    void aBrokenPictureShowsNoneRatherThanTheLastOne() {
        Show show(false, 100, prizeIni({{"A", 5, 5, "a.png"}, {"B", 5, 5, "b.png"}}));
        std::filesystem::create_directory(show.folder / "prize");
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(QString::fromStdString((show.folder / "prize" / "a.png").string()),
                             "PNG"));
        WriteBytes(show.folder / "prize" / "b.png", "\x89PNG\r\n\x1a\n broken");
        QVERIFY(show.dlg->OnInitDialog());
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        QVERIFY(show.dlg->prizePicture().isVisible());
        QVERIFY(!show.dlg->prizePicture().image().isNull());
        show.dlg->OnHotKey(HotKeyTable::kDraw); // A is used up
        QVERIFY(show.winnersPainted());
        show.dlg->OnHotKey(HotKeyTable::kDraw); // B rolls
        QCOMPARE(show.dlg->cycle().promptText(), std::string("\xb3\xe9\xc8\xa1") + "B"); // 抽取B
        QVERIFY(!show.dlg->prizePicture().isVisible() || show.dlg->prizePicture().image().isNull());
    }

    // Draw keys queued faster than the window paints: after a stop, a second
    // stop-start pair, an extra draw, an absent mark and a burst of 200 more
    // presses do nothing until the window has painted the winners; then the
    // draw key starts the next turn.
    void drawKeysWaitForTheWinnersToBePainted() {
        Show show(false);
        QVERIFY(show.dlg->OnInitDialog());
        QVERIFY(show.dlg->isVisible());
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        QTRY_VERIFY_WITH_TIMEOUT(!show.dlg->cycle().shownNames().empty(), 5000);
        PaintRecorder paints(*show.dlg);
        show.dlg->OnHotKey(HotKeyTable::kDraw); // stops: five winners
        QVERIFY(!show.dlg->cycle().rolling());
        QVERIFY(show.dlg->winnersUnseen());
        const std::vector<std::string> winners = show.dlg->cycle().shownNames();
        const std::string prompt = show.dlg->cycle().promptText();

        for (int id : {HotKeyTable::kDraw, HotKeyTable::kDraw, HotKeyTable::kDrawAlternate,
                       HotKeyTable::kExtraDraw, HotKeyTable::kMarkAbsent}) {
            show.dlg->OnHotKey(id);
        }
        for (int i = 0; i < 200; ++i) {
            show.dlg->OnHotKey(HotKeyTable::kDraw);
        }
        QVERIFY(!show.dlg->cycle().rolling());
        QVERIFY(!show.dlg->cycle().extraRolling());
        QCOMPARE(show.dlg->cycle().markedRow(), -1);
        QCOMPARE(show.dlg->cycle().shownNames(), winners);
        QCOMPARE(show.dlg->cycle().promptText(), prompt);
        QCOMPARE(show.dlg->cycle().pool().size(), std::size_t{95});
        QVERIFY(paints.painted.isEmpty());

        QVERIFY(show.winnersPainted());
        QVERIFY(QRegion(show.dlg->listLayout().area()).subtracted(paints.painted).isEmpty());
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        QVERIFY(show.dlg->cycle().rolling());
        QVERIFY(!show.dlg->winnersUnseen());
    }

    // A stop pressed at once does not end a roll younger than a second: the
    // roll goes on, and the window's timer stops it when it is old enough.
    void aStopInTheFirstSecondWaitsForTheRoll() {
        Show show(false);
        show.dlg->cycle().setMinimumRollMs(DrawCycle::kMinimumRollMs);
        QVERIFY(show.dlg->OnInitDialog());
        QElapsedTimer age;
        age.start();
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        QVERIFY(show.dlg->cycle().rolling());
        QTRY_VERIFY_WITH_TIMEOUT(!show.dlg->cycle().rolling(), 5000);
        QVERIFY(age.elapsed() >= DrawCycle::kMinimumRollMs);
        QCOMPARE(show.dlg->cycle().shownNames().size(), std::size_t{5});
        QCOMPARE(show.dlg->cycle().pool().size(), std::size_t{95});
        QVERIFY(show.winnersPainted());
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        QVERIFY(show.dlg->cycle().rolling());
    }

    // The warning that results wait to be saved, the longest box of a show,
    // opened while the turn's winners stand: it keeps off the list, on the
    // screen the show is on (run on several screen sizes).
    void aLongBoxKeepsOffTheWinners() {
        Show show(false);
        QVERIFY(show.dlg->OnInitDialog());
        std::filesystem::create_directory(show.folder / Gbk::toUtf8(Gbk::fromUtf8("中奖结果.txt")));
        QRect box;
        QRect winners;
        int lines = 0;
        int pixelSize = 0;
        BoxOperator op([&](CShowMessageBox& shown, int) {
            box = shown.frameGeometry();
            pixelSize = shown.textLabel().font().pixelSize();
            lines = shown.textLabel().text().count(QLatin1Char('\n')) + 1;
            const QRect rows = show.dlg->listLayout().area();
            winners = QRect(show.dlg->mapToGlobal(rows.topLeft()), rows.size());
            QTest::keyClick(&shown, Qt::Key_Return);
        });
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        QCOMPARE(op.seen, 1);
        QVERIFY(show.dlg->cycle().resultsWaiting());
        QCOMPARE(show.dlg->cycle().shownNames().size(), std::size_t{5});
        QVERIFY2(lines >= 3, qPrintable(QString::number(lines)));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QString where =
            QStringLiteral("box %1,%2 %3x%4 in %5 px type, winners %6,%7 %8x%9 on %10x%11")
                .arg(box.x())
                .arg(box.y())
                .arg(box.width())
                .arg(box.height())
                .arg(pixelSize)
                .arg(winners.x())
                .arg(winners.y())
                .arg(winners.width())
                .arg(winners.height())
                .arg(screen.width())
                .arg(screen.height());
        qInfo("%s", qPrintable(where));
        QVERIFY2(screen.contains(box), qPrintable(where));
        QVERIFY2(!box.intersects(winners), qPrintable(where));
        QVERIFY2(pixelSize >= 18, qPrintable(where));
    }

    // Start-up tells every problem in one message; a show that would lose
    // its results does not start, one that would only be silent does.
    // Fewer people than places and a DRAWMODE not understood stand in the same
    // message, not in boxes of their own.
    void startUpProblemsComeInOneMessage_data() {
        QTest::addColumn<bool>("winnersFolderMissing");
        QTest::addColumn<int>("people");
        QTest::addColumn<QString>("drawMode");
        QTest::addColumn<QStringList>("told");
        QTest::addRow("silent, goes on") << false << 100 << QString() << QStringList{"gong.wav"};
        QTest::addRow("would lose results, refused")
            << true << 100 << QString() << QStringList{"gong.wav", "results"};
        QTest::addRow("few people and an unknown draw mode")
            << false << 3 << QStringLiteral("CLASIC")
            << QStringList{"gong.wav", "抽奖名单总人数3小于设定的获奖的总人数77",
                           "DRAWMODE=CLASIC"};
    }
    void startUpProblemsComeInOneMessage() {
        QFETCH(bool, winnersFolderMissing);
        QFETCH(int, people);
        QFETCH(QString, drawMode);
        QFETCH(QStringList, told);
        Show show(false, people, Templates::PrizeTemplate(), drawMode.toStdString());
        std::filesystem::remove(show.folder / "gong.wav");
        if (winnersFolderMissing) {
            QVERIFY(ProfileAccess::WriteProfileValue(show.folder / "zanvor.ini", "SYSTEM",
                                                     "WINNERFILE", "results/winners"));
        }
        QString text;
        BoxOperator op([&](CShowMessageBox& box, int) {
            text = box.textLabel().text();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        QCOMPARE(show.dlg->OnInitDialog(), !winnersFolderMissing);
        QCOMPARE(op.seen, 1);
        for (const QString& piece : told) {
            QVERIFY2(text.contains(piece), qPrintable(text));
        }
        QCOMPARE(text.contains(QStringLiteral("results")), winnersFolderMissing);
    }

    // What start-up met before the window (here: the old show's winners that
    // could not be removed) leads the same one message.
    void startUpsOwnProblemsJoinTheOneMessage() {
        Show show(false);
        const std::filesystem::path winners =
            show.folder / Gbk::toUtf8(Gbk::fromUtf8("中奖结果.txt"));
        std::filesystem::create_directories(winners / "inside");
        WriteBytes(show.folder / "lottery.ini", "[SYSTEM]\r\nCOUNT=0\r\n");
        struct NoWindowShell : CLotteryApp::Shell {
            void showMessage(const std::string&, const std::string&, MessageIcon) override {
                ++boxes;
            }
            void showSplash(int) override {}
            bool runMainWindow(CLotteryApp&) override { return true; }
            int boxes = 0;
        } shell;
        // A lock of its own, away from any show running on this machine.
        TempFolder runtime;
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));
        const bool started = show.app->InitInstance(shell);
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        QVERIFY(started);
        QCOMPARE(shell.boxes, 0);
        QString text;
        BoxOperator op([&](CShowMessageBox& box, int) {
            text = box.textLabel().text();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        QVERIFY(show.dlg->OnInitDialog());
        QCOMPARE(op.seen, 1);
        QVERIFY2(text.contains(QStringLiteral("1．上一场的中奖结果文件")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("无法删除")), qPrintable(text));
    }

    // A turn whose files could not all be written says so on screen until
    // they are.
    void waitingResultsAreShownOnScreen() {
        Show show(false);
        QVERIFY(show.dlg->OnInitDialog());
        const std::filesystem::path winners =
            show.folder / Gbk::toUtf8(Gbk::fromUtf8("中奖结果.txt"));
        std::filesystem::create_directory(winners); // the file cannot be written
        QCOMPARE(inkIn(show.dlg->grab().toImage(), ShowPainter::kNoticeRect), 0);
        BoxOperator op(pressEnter);
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        QCOMPARE(op.seen, 1);
        QVERIFY(show.dlg->cycle().resultsWaiting());
        QVERIFY(inkIn(show.dlg->grab().toImage(), ShowPainter::kNoticeRect) > 100);

        std::filesystem::remove(winners);
        QVERIFY(show.winnersPainted());
        show.dlg->OnHotKey(HotKeyTable::kDraw); // the next turn writes them first
        QVERIFY(!show.dlg->cycle().resultsWaiting());
        QCOMPARE(inkIn(show.dlg->grab().toImage(), ShowPainter::kNoticeRect), 0);
    }

    // Three people for 77 places: every draw command warns first. Alt+F2
    // pressed while the warning waits does nothing: no second box, and once
    // the box is answered the one roll started by the first press runs.
    void drawKeysWaitWhileABoxIsOpen() {
        Show show(false, 3);
        {
            BoxOperator startUp(pressEnter); // the start-up warning
            QVERIFY(show.dlg->OnInitDialog());
            QCOMPARE(startUp.seen, 1);
        }
        BoxOperator op([&show](CShowMessageBox& box, int) {
            PressHotKey(show.dlg->hotKeys(), box, Qt::Key_F2);
            PressHotKey(show.dlg->hotKeys(), box, Qt::Key_F12);
            QTest::keyClick(&box, Qt::Key_Return);
        });
        PressHotKey(show.dlg->hotKeys(), *show.dlg, Qt::Key_F2);
        QTRY_VERIFY(!MessageBoxes::IsOpen());
        QCOMPARE(op.seen, 1);
        QCOMPARE(op.mostOpenAtOnce, 1);
        QVERIFY(show.dlg->cycle().rolling());
        QVERIFY(!show.dlg->cycle().extraRolling());
        QVERIFY(!std::filesystem::exists(show.folder / Gbk::toUtf8(Gbk::fromUtf8("中奖结果.txt"))));
        QCOMPARE(show.dlg->cycle().pool().size(), std::size_t{3});
    }

    // The show's boxes on the 1024 x 768 show: large type, the caption inside
    // the box, clear of the winners standing in the list rows, answered with Enter.
    void boxesAreReadableAndKeepOffTheWinners() {
        Show show(false, 10, prizeIni({{"A", 10, 5, ""}, {"B", 30, 3, ""}}));
        QRect boxGeometry;
        int pixelSize = 0;
        QString title;
        BoxOperator op([&](CShowMessageBox& box, int) {
            boxGeometry = box.frameGeometry();
            pixelSize = box.textLabel().font().pixelSize();
            title = box.titleLabel().isVisible() ? box.titleLabel().text() : QString();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        QVERIFY(show.dlg->OnInitDialog()); // 10 people for 40 places: a warning
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        show.dlg->OnHotKey(HotKeyTable::kDraw); // five winners stand
        QCOMPARE(op.seen, 3);                   // each draw command warns
        QVERIFY(show.winnersPainted());
        const QRect rows = ListLayout(show.app->looks().list, 5, show.dlg->rect()).area();
        const QRect winners(show.dlg->mapToGlobal(rows.topLeft()), rows.size());
        show.dlg->OnHotKey(HotKeyTable::kDraw); // the warning again, over the winners
        QCOMPARE(op.seen, 4);
        QCOMPARE(title, QStringLiteral("警告"));
        QVERIFY2(pixelSize >= 24, qPrintable(QString::number(pixelSize)));
        QVERIFY2(!boxGeometry.intersects(winners), qPrintable(QString("box %1,%2 %3x%4")
                                                                  .arg(boxGeometry.x())
                                                                  .arg(boxGeometry.y())
                                                                  .arg(boxGeometry.width())
                                                                  .arg(boxGeometry.height())));
        QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(boxGeometry));
        QVERIFY(show.dlg->cycle().rolling()); // Enter answered it; the roll went on
    }

    // FILLSCREEN on whatever screen the test runs on (CTest runs it on 1366 x
    // 768, 1920 x 1080, 3840 x 2160 and 1024 x 768): the window covers the
    // screen, the scene is scaled to it, the prize picture and the scroller
    // stand at their scaled places. Ten winners stand in the rows the layout
    // gives, each row showing its own winner in the scaled font; the absent
    // mark's cursor frames the row whose winner a confirm takes.
    void filledScreenShowsEachWinnerInItsRow_data() {
        QTest::addColumn<bool>("picture");
        QTest::addRow("10 per turn") << false;
        QTest::addRow("10 per turn, fitted above the prize picture") << true;
    }
    void filledScreenShowsEachWinnerInItsRow() {
        QFETCH(bool, picture);
        Show show(false, 100, prizeIni({{"A", 40, 10, picture ? "a.png" : ""}}), {}, true);
        std::filesystem::create_directory(show.folder / "prize");
        QImage png(60, 40, QImage::Format_RGB32);
        png.fill(Qt::blue);
        QVERIFY(
            png.save(QString::fromStdString((show.folder / "prize" / "a.png").string()), "PNG"));
        QVERIFY(show.dlg->OnInitDialog());
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QCOMPARE(show.dlg->geometry(), QRect(QPoint(0, 0), screen));
        const ShowScale scale = show.dlg->scale();
        QCOMPARE(scale.factor(), ShowScale::filling(screen).factor());
        QCOMPARE(scale.offset(), ShowScale::filling(screen).offset());
        QCOMPARE(show.dlg->prizePicture().geometry(),
                 scale.toWindow(CLotteryDlg::kPrizePictureRect));
        QCOMPARE(show.dlg->scroller().geometry(), scale.toWindow(CLotteryDlg::kScrollerRect));
        QCOMPARE(show.dlg->scroller().lineHeight(), scale.length(CTextScroller::kLineHeight));
        const QImage bare = show.dlg->grab().toImage();

        show.dlg->OnHotKey(HotKeyTable::kDraw);
        QTRY_VERIFY_WITH_TIMEOUT(show.dlg->cycle().shownNames().size() == 10, 5000);
        // Rolling, the screen (the window's backing store, repainted frame by
        // frame where the names are) shows a name in each of the ten scaled rows.
        const auto rowsWithNames = [&] {
            const QImage shown = show.dlg->screen()
                                     ->grabWindow(show.dlg->winId())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            const ListLayout rolling = show.dlg->listLayout();
            int named = 0;
            for (int i = 0; i < rolling.rowCount(); ++i) {
                const QRect row = rolling.rowRect(i);
                int ink = 0;
                for (int y = row.top(); y <= row.bottom(); ++y) {
                    for (int x = row.left(); x <= row.right(); ++x) {
                        ink += shown.pixel(x, y) != bare.pixel(x, y);
                    }
                }
                named += ink > 50;
            }
            return named;
        };
        QTRY_COMPARE_WITH_TIMEOUT(rowsWithNames(), 10, 5000);
        show.dlg->OnHotKey(HotKeyTable::kDraw);
        QVERIFY(show.winnersPainted());
        const std::vector<std::string> winners = show.dlg->cycle().shownNames();
        QCOMPARE(winners.size(), std::size_t{10});
        // The winners file records the names the rows show, in their order
        // (a shown name keeps the list line's CR, which the screen does not draw).
        std::vector<std::string> records;
        for (std::string winner : winners) {
            winner.erase(std::remove(winner.begin(), winner.end(), '\r'), winner.end());
            records.push_back("(A)" + winner);
        }
        QCOMPARE(linesOf(ReadBytes(show.folder / Gbk::toUtf8(Gbk::fromUtf8("中奖结果.txt")))),
                 records);

        const ListLayout rows = show.dlg->listLayout();
        QCOMPARE(rows.rowCount(), 10);
        QCOMPARE(rows.fitted(), picture);
        QCOMPARE(rows.scale().factor(), scale.factor());
        const QImage frame = show.dlg->grab().toImage();
        TextImageCache texts;
        const auto nameIn = [&](const QImage& shot, const std::string& name, int row) {
            const TextImageCache::Rendered& r = texts.get(name, rows.rowStyle());
            const QRect rect = rows.rowRect(row);
            return matchInk(shot, bare, r.toImage(),
                            QPoint(rect.left(), rect.top() + (rect.height() - r.cellHeight) / 2),
                            rect);
        };
        for (int i = 0; i < 10; ++i) {
            const QRect row = rows.rowRect(i);
            const QString where = QString("row %1 at %2,%3 %4x%5")
                                      .arg(i)
                                      .arg(row.x())
                                      .arg(row.y())
                                      .arg(row.width())
                                      .arg(row.height());
            QVERIFY2(scale.sceneOnWindow().contains(row), qPrintable(where));
            QVERIFY2(!picture || !row.intersects(show.dlg->prizePicture().geometry()),
                     qPrintable(where));
            const InkMatch own = nameIn(frame, winners[std::size_t(i)], i);
            QVERIFY2(own.ink > 100 && own.mismatch <= own.ink / 50,
                     qPrintable(where + QString(": %1 of %2 pixels differ from its winner")
                                            .arg(own.mismatch)
                                            .arg(own.ink)));
            // Any other winner would look different there.
            const std::string& other = winners[std::size_t((i + 1) % 10)];
            const InkMatch wrong = nameIn(frame, other, i);
            QVERIFY2(wrong.mismatch > own.mismatch + 20, qPrintable(where));
        }

        // The absent mark moved to the fourth row frames that row on the
        // screen, and the confirm takes its winner.
        for (int press = 0; press < 4; ++press) {
            show.dlg->OnHotKey(HotKeyTable::kMarkAbsent);
        }
        QCOMPARE(show.dlg->cycle().markedRow(), 3);
        QTRY_VERIFY(!show.dlg->winnersUnseen());
        const QImage marked = show.dlg->grab().toImage();
        QRect gold;
        for (int y = 0; y < marked.height(); ++y) {
            for (int x = 0; x < marked.width(); ++x) {
                if (marked.pixelColor(x, y) == QColor(255, 215, 0)) {
                    gold |= QRect(x, y, 1, 1);
                }
            }
        }
        const QRect markedRow = show.dlg->listLayout().rowRect(3);
        QVERIFY2(markedRow.contains(gold), qPrintable(QString("gold at %1,%2 %3x%4")
                                                          .arg(gold.x())
                                                          .arg(gold.y())
                                                          .arg(gold.width())
                                                          .arg(gold.height())));
        QVERIFY(gold.width() >= markedRow.width() - 2 * scale.length(3));
        QVERIFY(gold.height() >= markedRow.height() - 2 * scale.length(3));
        show.dlg->OnHotKey(HotKeyTable::kDraw); // confirm: row 3's winner was absent
        QCOMPARE(show.dlg->cycle().rowNotes().size(), std::size_t{10});
        QVERIFY(show.dlg->cycle().rowNotes()[3].find(winners[3]) != std::string::npos);
        show.dlg->OnHotKey(HotKeyTable::kDraw); // the replacement stops
    }

    // FILLSCREEN on a 1024 x 768 screen changes nothing: the same window, the
    // same frame. On a larger screen the window covers it and the frame is
    // the scaled scene.
    void fillScreenOnTheOldScreenChangesNothing() {
        Show old(false);
        Show filled(false, 100, Templates::PrizeTemplate(), {}, true);
        QVERIFY(old.dlg->OnInitDialog());
        QVERIFY(filled.dlg->OnInitDialog());
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QCOMPARE(filled.dlg->geometry(), QRect(QPoint(0, 0), screen));
        const bool oldScreen = screen == QSize(1024, 768);
        QCOMPARE(filled.dlg->scale().isIdentity(), oldScreen);
        QCOMPARE(filled.dlg->geometry() == old.dlg->geometry(), oldScreen);
        QCOMPARE(filled.dlg->grab().toImage() == old.dlg->grab().toImage(), oldScreen);
    }

    // The settings sheet's box: the show takes its new place at once, and
    // goes back.
    void fillScreenFollowsTheSheetAtOnce() {
        Show show(false);
        QVERIFY(show.dlg->OnInitDialog());
        const QRect old = show.dlg->geometry();
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        show.app->setFillScreen(true);
        show.dlg->applyLooks();
        QCOMPARE(show.dlg->geometry(), QRect(QPoint(0, 0), screen));
        QCOMPARE(show.dlg->prizePicture().geometry(),
                 show.dlg->scale().toWindow(CLotteryDlg::kPrizePictureRect));
        show.app->setFillScreen(false);
        show.dlg->applyLooks();
        QCOMPARE(show.dlg->geometry(), old);
        QCOMPARE(show.dlg->prizePicture().geometry(), CLotteryDlg::kPrizePictureRect);
        QCOMPARE(show.dlg->scroller().geometry(), CLotteryDlg::kScrollerRect);
        QCOMPARE(show.dlg->scroller().lineHeight(), CTextScroller::kLineHeight);
    }

    void altF4EndsTheShow() {
        Show show(false);
        QTimer::singleShot(0, show.dlg.get(),
                           [&] { QTest::keyClick(show.dlg.get(), Qt::Key_F4, Qt::AltModifier); });
        QCOMPARE(show.dlg->DoModal(), int(QDialog::Rejected));
        QVERIFY(!show.dlg->isVisible());
    }

    void aCloseRequestEndsTheShow() {
        Show show(false);
        QTimer::singleShot(0, show.dlg.get(), [&] { show.dlg->close(); });
        QCOMPARE(show.dlg->DoModal(), int(QDialog::Rejected));
        QVERIFY(!show.dlg->isVisible());
        QVERIFY(show.app->prizeTable().records().empty());
    }

    // Alt+F4 in a message box ends the show too. Last: the request lasts for
    // the rest of the process, as it does in the program.
    void altF4InABoxEndsTheShow() {
        Show show(false, 3);
        BoxOperator op([](CShowMessageBox& box, int n) {
            QTest::keyClick(&box, n == 1 ? Qt::Key_Return : Qt::Key_F4,
                            n == 1 ? Qt::NoModifier : Qt::AltModifier);
        });
        QTimer::singleShot(50, show.dlg.get(), [&] { show.dlg->OnHotKey(HotKeyTable::kDraw); });
        QCOMPARE(show.dlg->DoModal(), int(QDialog::Rejected));
        QCOMPARE(op.seen, 2);
        QVERIFY(MessageBoxes::EndRequested());
        QVERIFY(!show.dlg->isVisible());
    }
};

QTEST_MAIN(LotteryDlgTest)
#include "tst_LotteryDlg.moc"
