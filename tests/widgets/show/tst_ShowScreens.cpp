// The show with two screens (offscreen: a 1280 x 800 laptop, the primary, and
// a 1920 x 1080 projector to its right): SCREEN chooses the show's screen,
// and the sheet and the message boxes go on the operator's screen when the
// show is on the other.
#include "TempFolder.h"
#include "ToneWav.h"
#include "base/Clock.h"
#include "base/Gbk.h"
#include "base/RandomGenerator.h"
#include "draw/DrawCycle.h"
#include "platform/FontSetup.h"
#include "platform/SoundPlayer.h"
#include "settings/CLotteryApp.h"
#include "settings/Templates.h"
#include "show/CLotteryDlg.h"
#include "widgets/CShowMessageBox.h"
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QtTest>
#include <functional>

namespace {

const QRect kLaptop(0, 0, 1280, 800);
const QRect kProjector(1280, 0, 1920, 1080);

// A show folder whose style file has SCREEN=`screen` in [SYSTEM] (none when empty).
struct Show {
    TempFolder folder;
    std::unique_ptr<CLotteryApp> app;
    RandomGenerator random;
    SystemClock clock;
    SoundPlayer sound;
    std::unique_ptr<CLotteryDlg> dlg;

    explicit Show(const std::string& screen) {
        std::string style = Templates::StyleTemplate();
        if (!screen.empty()) {
            style.insert(style.find("[SYSTEM]\r\n") + 10, "SCREEN=" + screen + "\r\n");
        }
        WriteBytes(folder / "zanvor.ini", style);
        WriteBytes(folder / "lottery.ini", Templates::PrizeTemplate());
        WriteToneWav(folder / "drum.wav", 220, 0.2);
        WriteToneWav(folder / "gong.wav", 440, 0.2);
        std::string list;
        for (int i = 0; i < 100; ++i) {
            list += "E" + std::to_string(100 + i) + Gbk::fromUtf8(" 员工") + "\r\n";
        }
        WriteBytes(folder / "抽奖名单.txt", list);
        app = std::make_unique<CLotteryApp>(folder.path());
        dlg = std::make_unique<CLotteryDlg>(*app, random, clock, sound);
    }
};

// Answers each show message box that opens with Enter, after noting where it
// was and what it said.
class BoxOperator : public QObject {
public:
    BoxOperator() { watch(); }
    QList<QRect> places;
    QStringList texts;

private:
    void watch() {
        QTimer::singleShot(10, this, [this] {
            watch();
            auto* box = qobject_cast<CShowMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == m_last) {
                return;
            }
            m_last = box;
            places << box->frameGeometry();
            texts << box->textLabel().text();
            QTest::keyClick(box, Qt::Key_Return);
        });
    }
    QPointer<QWidget> m_last;
};

QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class ShowScreensTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        FontSetup::installSubstitutions();
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), kLaptop);
    }

    // The built-in 1024 x 768 window in the middle of the chosen screen; a
    // screen that is not there leaves the show on the primary screen, and
    // the start-up message says so.
    void theShowGoesOnTheChosenScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("told");
        QTest::addRow("no SCREEN: the primary, as always") << QString() << kLaptop << false;
        QTest::addRow("SCREEN=projector") << "projector" << kProjector << false;
        QTest::addRow("SCREEN=Projector (case aside)") << "Projector" << kProjector << false;
        QTest::addRow("SCREEN=2, the second from the left") << "2" << kProjector << false;
        QTest::addRow("SCREEN=1") << "1" << kLaptop << false;
        QTest::addRow("SCREEN=HDMI-9, not connected") << "HDMI-9" << kLaptop << true;
    }
    void theShowGoesOnTheChosenScreen() {
        QFETCH(QString, screen);
        QFETCH(QRect, area);
        QFETCH(bool, told);
        Show show(screen.toStdString());
        BoxOperator op;
        QVERIFY(show.dlg->OnInitDialog());
        QRect expected = CLotteryDlg::windowGeometry(area.size(), true).translated(area.topLeft());
        QCOMPARE(show.dlg->geometry(), expected);
        QCOMPARE(show.dlg->screen()->geometry(), area);
        QCOMPARE(show.dlg->chosenScreen()->geometry(), area);
        QCOMPARE(op.texts.size(), told ? 1 : 0);
        if (told) {
            QVERIFY2(op.texts[0].contains(QStringLiteral("SCREEN=HDMI-9 指定的屏幕现在没有连接")),
                     qPrintable(op.texts[0]));
            QVERIFY2(op.texts[0].contains(QStringLiteral("主屏幕 laptop")),
                     qPrintable(op.texts[0]));
            QVERIFY2(kLaptop.contains(op.places[0]), qPrintable(describe(op.places[0])));
        }
    }

    // With the show on the projector, the sheet and the boxes go on the
    // laptop, the operator's screen; with the show on the laptop, the sheet
    // takes the projector (as it always has) and the boxes stay with the
    // show, off its winners.
    void theSheetAndTheBoxesGoOnTheOperatorsScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QRect>("sheetScreen");
        QTest::addColumn<QRect>("boxScreen");
        QTest::addRow("show on the projector") << "projector" << kLaptop << kLaptop;
        QTest::addRow("show on the laptop") << QString() << kProjector << kLaptop;
    }
    void theSheetAndTheBoxesGoOnTheOperatorsScreen() {
        QFETCH(QString, screen);
        QFETCH(QRect, sheetScreen);
        QFETCH(QRect, boxScreen);
        Show show(screen.toStdString());
        QVERIFY(show.dlg->OnInitDialog());
        QCOMPARE(show.dlg->showInView().screen, sheetScreen);
        QCOMPARE(show.dlg->operatorScreen()->geometry(), sheetScreen);
        BoxOperator op;
        show.dlg->showMessage(Gbk::fromUtf8("一个提示"), Gbk::fromUtf8("提示"),
                              MessageIcon::Information);
        QCOMPARE(op.places.size(), 1);
        QVERIFY2(boxScreen.contains(op.places[0]), qPrintable(describe(op.places[0])));
        QVERIFY(show.dlg->isVisible());
    }

    // The sheet's choice moves the running show at once, and back.
    void aNewChoiceMovesTheRunningShow() {
        Show show(std::string{});
        QVERIFY(show.dlg->OnInitDialog());
        QVERIFY(kLaptop.contains(show.dlg->geometry()));
        show.app->setShowScreen("projector");
        show.dlg->placeOnChosenScreen();
        QVERIFY2(kProjector.contains(show.dlg->geometry()),
                 qPrintable(describe(show.dlg->geometry())));
        QCOMPARE(show.dlg->screen()->geometry(), kProjector);
        show.app->setShowScreen("");
        show.dlg->placeOnChosenScreen();
        QCOMPARE(show.dlg->geometry(), QRect(128, 16, 1024, 768));
    }
};

QTEST_MAIN(ShowScreensTest)
#include "tst_ShowScreens.moc"
