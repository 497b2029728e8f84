// The show's voice, heard on the private sound server of
// tests/support/with-pulse: an announcement is written beside the program and
// really played, and its pauses keep the roll going while keys wait.
#include "SinkMonitor.h"
#include "TempFolder.h"
#include "ToneWav.h"
#include "base/Clock.h"
#include "base/Gbk.h"
#include "base/RandomGenerator.h"
#include "draw/DrawCycle.h"
#include "draw/DrawTexts.h"
#include "platform/SoundPlayer.h"
#include "settings/AnnounceSetting.h"
#include "settings/CLotteryApp.h"
#include "settings/Templates.h"
#include "show/CLotteryDlg.h"
#include "show/HotKeyTable.h"
#include "show/ShowSpeech.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

constexpr int kDeadlineMs = 10000;

struct Show {
    TempFolder folder;
    std::unique_ptr<CLotteryApp> app;
    RandomGenerator random;
    SystemClock clock;
    SoundPlayer sound;
    std::unique_ptr<CLotteryDlg> dlg;

    // speaking: ANNOUNCE=ON in the style file.
    explicit Show(bool speaking = false) {
        WriteBytes(folder / "zanvor.ini", Templates::StyleTemplate());
        if (speaking) {
            if (!AnnounceSetting::Write(folder / "zanvor.ini", true)) {
                qFatal("cannot write ANNOUNCE=ON");
            }
        }
        WriteBytes(folder / "lottery.ini", Templates::PrizeTemplate());
        std::string list;
        for (int i = 0; i < 100; ++i) {
            list += "E" + std::to_string(100 + i) + Gbk::fromUtf8(i % 2 ? " 单员工" : " 曾员工") +
                    "\r\n";
        }
        WriteBytes(folder / "抽奖名单.txt", list);
        // Start-up stops to say so when the show's two sounds are missing.
        WriteToneWav(folder / "drum.wav", 220, 0.2);
        WriteToneWav(folder / "gong.wav", 440, 0.2);
        app = std::make_unique<CLotteryApp>(folder.path());
        dlg = std::make_unique<CLotteryDlg>(*app, random, clock, sound);
        dlg->cycle().setMinimumRollMs(0); // rolls are stopped as soon as started
    }
};

} // namespace

class ShowSpeechTest : public QObject {
    Q_OBJECT
private slots:
    void announcementIsWrittenBesideTheProgramAndHeard();
    void pauseKeepsTheRollGoing();
    void hotKeyDuringAPauseWaitsForItsEnd();
    void keyDrivenDrawIsQuietByDefault();
    void keyDrivenDrawSpeaksWithAnnounceOn();
};

void ShowSpeechTest::announcementIsWrittenBesideTheProgramAndHeard() {
    SinkMonitor monitor;
    QTRY_VERIFY2_WITH_TIMEOUT(monitor.isRecording(), qPrintable(monitor.errors()), kDeadlineMs);
    Show show;
    QVERIFY(show.dlg->OnInitDialog());

    show.dlg->announce(Gbk::fromUtf8("即将抽取的奖项是一等奖"));
    const std::string pcm = ReadBytes(show.folder / "temp.pcm");
    const std::string wav = ReadBytes(show.folder / "temp.wav");
    QVERIFY(pcm.size() > 32000);
    QCOMPARE(wav.size(), pcm.size() + 44);
    QCOMPARE(Gbk::toUtf8(show.dlg->speech().statusText()), std::string("合成成功！"));
    // Heard for about as long as the sound lasts: speech, not a click.
    QTRY_VERIFY_WITH_TIMEOUT(monitor.rms(100) > 0.01, kDeadlineMs);
    QTRY_VERIFY_WITH_TIMEOUT(monitor.audibleMs(5000) > 1000, kDeadlineMs);
}

void ShowSpeechTest::pauseKeepsTheRollGoing() {
    Show show;
    QVERIFY(show.dlg->OnInitDialog());
    show.dlg->cycle().OnDraw(false);
    QVERIFY(show.dlg->cycle().rolling());
    const int before = show.dlg->cycle().rollCursor();
    QElapsedTimer timer;
    timer.start();
    show.dlg->pause(500);
    QVERIFY(timer.elapsed() >= 500);
    const int moved = (show.dlg->cycle().rollCursor() - before + 100) % 100;
    QVERIFY2(moved >= 10, qPrintable(QString("the roll moved %1 places in 500 ms").arg(moved)));
}

void ShowSpeechTest::hotKeyDuringAPauseWaitsForItsEnd() {
    Show show;
    QVERIFY(show.dlg->OnInitDialog());
    QTimer::singleShot(50, show.dlg.get(), [&] { show.dlg->OnHotKey(HotKeyTable::kDraw); });
    show.dlg->pause(300);
    QVERIFY(!show.dlg->cycle().rolling()); // not started inside the pause
    QTRY_VERIFY_WITH_TIMEOUT(show.dlg->cycle().rolling(), kDeadlineMs);
}

void ShowSpeechTest::keyDrivenDrawIsQuietByDefault() {
    SinkMonitor monitor;
    QTRY_VERIFY2_WITH_TIMEOUT(monitor.isRecording(), qPrintable(monitor.errors()), kDeadlineMs);
    Show show;
    QVERIFY(show.dlg->OnInitDialog());
    show.dlg->OnHotKey(HotKeyTable::kDraw);
    show.dlg->OnHotKey(HotKeyTable::kDraw);
    QVERIFY(!show.dlg->cycle().shownNames().empty());
    QVERIFY(!QFile::exists(QString::fromStdString((show.folder / "temp.wav").string())));
    // The gong is heard before the player goes: a sound stream torn down
    // while it still starts up aborts inside the sound library.
    QTRY_VERIFY_WITH_TIMEOUT(monitor.rms(100) > 0.01, kDeadlineMs);
}

void ShowSpeechTest::keyDrivenDrawSpeaksWithAnnounceOn() {
    SinkMonitor monitor;
    QTRY_VERIFY2_WITH_TIMEOUT(monitor.isRecording(), qPrintable(monitor.errors()), kDeadlineMs);
    Show show(true);
    QVERIFY(show.dlg->OnInitDialog());
    // How long the lead sentence alone is, to tell the names after it.
    show.dlg->announce(DrawTexts::WinnersFollow());
    const std::size_t leadOnly = ReadBytes(show.folder / "temp.wav").size();

    // The start announces the prize and pauses with the roll going: the
    // cursor is looked at twice, 300 ms apart, inside the pause.
    int early = -1, late = -1;
    QTimer::singleShot(1000, show.dlg.get(), [&] { early = show.dlg->cycle().rollCursor(); });
    QTimer::singleShot(1300, show.dlg.get(), [&] { late = show.dlg->cycle().rollCursor(); });
    show.dlg->OnHotKey(HotKeyTable::kDraw);
    QVERIFY(show.dlg->cycle().rolling());
    QVERIFY(early >= 0 && late >= 0);
    const int moved = (late - early + 100) % 100;
    QVERIFY2(moved >= 5, qPrintable(QString("the roll moved %1 places in 300 ms").arg(moved)));
    const std::string prizeWav = ReadBytes(show.folder / "temp.wav");
    QVERIFY(prizeWav.size() > 44 + 16000);
    QVERIFY(prizeWav.size() != leadOnly);
    QTRY_VERIFY_WITH_TIMEOUT(monitor.rms(100) > 0.01, kDeadlineMs);

    // The stop reads the winners' names after the lead sentence: half a
    // second of sound at least for each.
    show.dlg->OnHotKey(HotKeyTable::kDraw);
    QVERIFY(!show.dlg->cycle().rolling());
    QVERIFY(!show.dlg->cycle().shownNames().empty());
    const std::size_t withNames = ReadBytes(show.folder / "temp.wav").size();
    QVERIFY2(withNames > leadOnly + 16000 * show.dlg->cycle().shownNames().size(),
             qPrintable(QString("%1 bytes with the names, %2 without").arg(withNames).arg(leadOnly)));
    QCOMPARE(Gbk::toUtf8(show.dlg->speech().statusText()), std::string("合成成功！"));
    QTRY_VERIFY_WITH_TIMEOUT(monitor.rms(100) > 0.01, kDeadlineMs); // heard before the player goes
}

QTEST_MAIN(ShowSpeechTest)
#include "tst_ShowSpeech.moc"
