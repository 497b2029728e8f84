// The main window on a 1280 x 1024 offscreen screen: layout, painting, keys.
#include "TempFolder.h"
#include "base/Clock.h"
#include "base/Gbk.h"
#include "base/RandomGenerator.h"
#include "draw/DrawCycle.h"
#include "platform/FontSetup.h"
#include "platform/SoundPlayer.h"
#include "settings/CLotteryApp.h"
#include "settings/StyleFile.h"
#include "settings/Templates.h"
#include "show/CLotteryDlg.h"
#include "widgets/CPngPreview.h"
#include "widgets/CTextScroller.h"

#include <QImage>
#include <algorithm>
#include <numeric>
#include <QPainter>
#include <QtTest>

namespace {

// A show folder with the templates and a list of 100 people; a draw mode,
// when given, is added to the style file's [SYSTEM].
void makeShowFolder(const TempFolder& folder, const std::string& drawMode = {}) {
    std::string style = Templates::StyleTemplate();
    if (!drawMode.empty()) {
        style.insert(style.find("[SYSTEM]\r\n") + 10, "DRAWMODE=" + drawMode + "\r\n");
    }
    WriteBytes(folder / "zanvor.ini", style);
    WriteBytes(folder / "lottery.ini", Templates::PrizeTemplate());
    std::string list;
    for (int i = 0; i < 100; ++i) {
        list += "E" + std::to_string(100 + i) + Gbk::fromUtf8(" 员工") + "\r\n";
    }
    WriteBytes(folder.path() / Gbk::toUtf8(Gbk::fromUtf8("抽奖名单.txt")), list);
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

    explicit Show(bool withBackgroundPicture, const std::string& drawMode = {}) {
        makeShowFolder(folder, drawMode);
        if (withBackgroundPicture) {
            std::filesystem::create_directory(folder / "image");
            QImage picture(640, 360, QImage::Format_RGB32);
            picture.fill(QColor(0, 90, 0));
            picture.save(QString::fromStdString(
                             (folder.path() / "image" / Gbk::toUtf8(Gbk::fromUtf8("抽奖背景.jpg")))
                                 .string()),
                         "JPG");
        }
        app = std::make_unique<CLotteryApp>(folder.path());
        dlg = std::make_unique<CLotteryDlg>(*app, random, clock, sound);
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
        Show first(false, drawMode.toStdString());
        Show second(false, drawMode.toStdString());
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
        QTest::keyClick(show.dlg.get(), Qt::Key_F2, Qt::AltModifier);
        QVERIFY(show.dlg->cycle().rolling());
        QVERIFY(show.dlg->rollTimerActive());
        QTRY_VERIFY_WITH_TIMEOUT(!show.dlg->cycle().shownNames().empty(), 5000);
        QCOMPARE(show.dlg->cycle().shownNames().size(), std::size_t{5});

        QTest::keyClick(show.dlg.get(), Qt::Key_F2, Qt::AltModifier);
        QVERIFY(!show.dlg->cycle().rolling());
        QVERIFY(!show.dlg->rollTimerActive());
        const std::string winners =
            ReadBytes(show.folder.path() / Gbk::toUtf8(Gbk::fromUtf8("中奖结果.txt")));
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
};

QTEST_MAIN(LotteryDlgTest)
#include "tst_LotteryDlg.moc"
