// The start-up splash: placement, closing by timer, key or click, reuse.
// Runs on an offscreen screen of 1024 × 768 (see CMakeLists.txt).
#include "ResourcePaths.h"
#include "widgets/CSplashScreen.h"

#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A plain stand-in for the splash art: a colour per quadrant, so the paint
// can be checked to show the picture the right way round.
QImage picture(QSize size = QSize(531, 449)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QPainter painter(&image);
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height() / 2,
                     Qt::darkGreen);
    painter.fillRect(0, size.height() / 2, size.width(), size.height() - size.height() / 2,
                     Qt::darkBlue);
    return image;
}

// A window that counts the keys and clicks it receives.
class CountingWindow : public QWidget {
public:
    int keys = 0;
    int clicks = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

} // namespace

class SplashScreenTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void centredOnScreenAndOnTop();
    void centredOnParentWindow();
    void closesAfterDisplayTime();
    void closesAtFirstKeyOrClick_data();
    void closesAtFirstKeyOrClick();
    void clickClosesSplashBesideModalMainWindow();
    void displayTimeZeroWaitsForKeyOrClick();
    void secondShowReusesWindowAndRestartsTimer();
    void showsAgainAfterClosing();
    void withoutPictureShowsNothing();
};

void SplashScreenTest::initTestCase() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
}

void SplashScreenTest::centredOnScreenAndOnTop() {
    CSplashScreen splash(picture());
    QVERIFY(splash.ShowSplash(nullptr, "starting", 3000));
    // Returned at once: shown, and its timer still running.
    QVERIFY(splash.isVisible());
    QVERIFY(splash.remainingMs() > 0);
    QCOMPARE(splash.text(), QStringLiteral("starting"));
    QVERIFY(QTest::qWaitForWindowExposed(&splash));

    QCOMPARE(splash.geometry(), QRect(247, 160, 531, 449));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(splash.isWindow());

    const QImage shown = splash.grab().toImage();
    QCOMPARE(shown.size(), QSize(531, 449));
    QCOMPARE(QColor(shown.pixel(10, 10)), QColor(Qt::darkRed));
    QCOMPARE(QColor(shown.pixel(520, 10)), QColor(Qt::darkGreen));
    QCOMPARE(QColor(shown.pixel(265, 440)), QColor(Qt::darkBlue));
}

void SplashScreenTest::centredOnParentWindow() {
    QWidget parent;
    parent.setGeometry(100, 50, 400, 300);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    CSplashScreen splash(picture(QSize(201, 101)));
    QVERIFY(splash.ShowSplash(&parent, QString(), 3000));
    // 100 + 400 / 2 − 201 / 2 and 50 + 300 / 2 − 101 / 2, each halving truncated.
    QCOMPARE(splash.pos(), QPoint(200, 150));
    QVERIFY(!splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(splash.windowHandle()->transientParent(), parent.windowHandle());

    // Shown again without a parent, it belongs to no window and centres on the screen.
    splash.HideSplash();
    QVERIFY(splash.ShowSplash(nullptr, QString(), 3000));
    QCOMPARE(splash.pos(), QPoint(512 - 100, 384 - 50));
    QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(splash.windowHandle()->transientParent(), nullptr);
}

void SplashScreenTest::closesAfterDisplayTime() {
    CSplashScreen splash(picture());
    QSignalSpy hidden(&splash, &CSplashScreen::hidden);
    QVERIFY(splash.ShowSplash(nullptr, QString(), 100));
    QVERIFY(splash.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(hidden.count(), 1, 10000);
    QVERIFY(!splash.isVisible());
    QCOMPARE(splash.remainingMs(), -1);
}

void SplashScreenTest::closesAtFirstKeyOrClick_data() {
    QTest::addColumn<bool>("onSplash");
    QTest::addColumn<bool>("click");
    QTest::newRow("key on the splash") << true << false;
    QTest::newRow("click on the splash") << true << true;
    QTest::newRow("key on the main window") << false << false;
    QTest::newRow("click on the main window") << false << true;
}

void SplashScreenTest::closesAtFirstKeyOrClick() {
    QFETCH(bool, onSplash);
    QFETCH(bool, click);

    CountingWindow mainWindow;
    mainWindow.resize(300, 200);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    CSplashScreen splash(picture());
    QSignalSpy hidden(&splash, &CSplashScreen::hidden);
    QVERIFY(splash.ShowSplash(nullptr, QString(), 3000));
    QVERIFY(QTest::qWaitForWindowExposed(&splash));

    QWidget* target = onSplash ? static_cast<QWidget*>(&splash) : &mainWindow;
    if (click) {
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(20, 20));
    } else {
        QTest::keyClick(target, Qt::Key_Space);
    }
    QCOMPARE(hidden.count(), 1);
    QVERIFY(!splash.isVisible());
    // The main window is not disturbed: it gets its own key or click as ever.
    QCOMPARE(mainWindow.keys, !onSplash && !click ? 1 : 0);
    QCOMPARE(mainWindow.clicks, !onSplash && click ? 1 : 0);
    QVERIFY(mainWindow.isVisible());

    // Once closed, keys and clicks are no longer watched.
    QTest::keyClick(&mainWindow, Qt::Key_A);
    QCOMPARE(hidden.count(), 1);
}

void SplashScreenTest::clickClosesSplashBesideModalMainWindow() {
    // Start-up runs the main window modally right after showing the splash.
    CSplashScreen splash(picture());
    QSignalSpy hidden(&splash, &CSplashScreen::hidden);
    QVERIFY(splash.ShowSplash(nullptr, QString(), 3000));
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QWidget mainWindow;
    mainWindow.setWindowModality(Qt::ApplicationModal);
    mainWindow.resize(300, 200);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    QTRY_COMPARE(QApplication::activeModalWidget(), &mainWindow);

    // Through the window system, where a modal window blocks clicks on other windows.
    QTest::mouseClick(splash.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(hidden.count(), 1);
}

void SplashScreenTest::displayTimeZeroWaitsForKeyOrClick() {
    CSplashScreen splash(picture());
    QSignalSpy hidden(&splash, &CSplashScreen::hidden);
    QVERIFY(splash.ShowSplash(nullptr, QString(), 0));
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QCOMPARE(splash.remainingMs(), -1); // no timer that could close it
    QVERIFY(splash.isVisible());
    QTest::mouseClick(&splash, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(hidden.count(), 1);
}

void SplashScreenTest::secondShowReusesWindowAndRestartsTimer() {
    CSplashScreen splash(picture());
    QSignalSpy hidden(&splash, &CSplashScreen::hidden);
    QVERIFY(splash.ShowSplash(nullptr, "first", 600000));
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    const WId window = splash.winId();
    QVERIFY(splash.remainingMs() > 500000);

    QVERIFY(splash.ShowSplash(nullptr, "second", 100));
    QCOMPARE(splash.winId(), window);
    QCOMPARE(splash.text(), QStringLiteral("second"));
    QVERIFY(splash.remainingMs() < 1000); // restarted, not left at ten minutes
    QCOMPARE(hidden.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(hidden.count(), 1, 10000);

    // A display time of 0 on the second call keeps it until a key or click.
    QVERIFY(splash.ShowSplash(nullptr, QString(), 3000));
    QVERIFY(splash.ShowSplash(nullptr, QString(), 0));
    QCOMPARE(splash.remainingMs(), -1);
    splash.HideSplash();
    QCOMPARE(hidden.count(), 2);
}

void SplashScreenTest::showsAgainAfterClosing() {
    CSplashScreen splash(picture());
    QVERIFY(splash.ShowSplash(nullptr, QString(), 3000));
    splash.HideSplash();
    QVERIFY(!splash.isVisible());
    splash.HideSplash(); // nothing shown: nothing happens

    QVERIFY(splash.ShowSplash(nullptr, QString(), 3000));
    QVERIFY(splash.isVisible());
    QCOMPARE(splash.geometry(), QRect(247, 160, 531, 449));
}

void SplashScreenTest::withoutPictureShowsNothing() {
    // This test program carries no resources, so the built-in picture is absent.
    QVERIFY(!QFile::exists(QString::fromUtf8(ResourcePaths::kSplash)));
    CSplashScreen splash;
    QVERIFY(!splash.ShowSplash(nullptr, QString(), 3000));
    QVERIFY(!splash.isVisible());
}

QTEST_MAIN(SplashScreenTest)
#include "tst_SplashScreen.moc"
