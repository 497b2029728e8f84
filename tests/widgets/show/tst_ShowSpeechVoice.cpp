// The show's voice without a window: the draw, a recording host for it, a
// host for the voice, the real sound player and microphone on the private
// sound server of tests/support/with-pulse. The drum of a roll keeps quiet
// while the show listens and comes back after; the sound server ends in the
// middle of listening: the show says the microphone is lost, and what it
// heard until then is not acted on.
#include "FakeClock.h"
#include "PipeMicrophone.h"
#include "RecordingHost.h"
#include "SinkMonitor.h"
#include "TempFolder.h"
#include "ToneWav.h"
#include "base/Gbk.h"
#include "base/RandomGenerator.h"
#include "draw/DrawCycle.h"
#include "platform/SoundPlayer.h"
#include "settings/CLotteryApp.h"
#include "settings/Templates.h"
#include "show/ShowSpeech.h"
#include "show/ShowSpeechHost.h"

#include <QtTest>

namespace {

constexpr int kDeadlineMs = 10000;

class VoiceHostLog : public ShowSpeechHost {
public:
    void showMessage(const std::string& text, const std::string&, MessageIcon) override {
        messages.push_back(Gbk::toUtf8(text));
    }
    void pause(int milliseconds) override { QTest::qWait(milliseconds); }
    void startRollTimer() override { rollTimer = true; }
    void stopRollTimer() override { rollTimer = false; }
    bool rollTimerActive() const override { return rollTimer; }
    void invalidateFooter() override { ++footerRepaints; }

    std::vector<std::string> messages;
    bool rollTimer = true;
    int footerRepaints = 0;
};

// A show folder whose draw rolls: its drum is a tone well above the voice.
struct RollingShow {
    static constexpr double kDrumHz = 2500;

    RollingShow() {
        WriteBytes(folder / "zanvor.ini", Templates::StyleTemplate());
        WriteBytes(folder / "lottery.ini", Templates::PrizeTemplate());
        std::string list;
        for (int i = 0; i < 30; ++i) {
            list += "E" + std::to_string(100 + i) + "\r\n";
        }
        WriteBytes(folder / "抽奖名单.txt", list);
        WriteToneWav(folder / "drum.wav", kDrumHz, 0.4);
        WriteToneWav(folder / "gong.wav", 440, 0.3);
        app.LoadDisplaySettings();
        if (!draw.LoadParticipants()) {
            qFatal("the list cannot be read");
        }
        draw.setMinimumRollMs(0);
        draw.OnDraw(false);
    }

    TempFolder folder;
    CLotteryApp app{folder.path()};
    RecordingHost drawHost;
    RandomGenerator random;
    FakeClock clock{2026, 12, 31, 20, 0, 0};
    DrawCycle draw{app.folder(), app.prizeTable(), drawHost, random, clock};
};

} // namespace

class ShowSpeechVoiceTest : public QObject {
    Q_OBJECT
private slots:
    void theDrumKeepsQuietWhileTheShowListensAndComesBack();
    // Last: it ends the sound server.
    void aSoundServerEndingWhileListeningIsSaidAndNothingIsActedOn();
};

void ShowSpeechVoiceTest::theDrumKeepsQuietWhileTheShowListensAndComesBack() {
    RollingShow show;
    QCOMPARE(show.draw.phase(), DrawPhase::Rolling);
    // The microphone first: the server moves a recording of the sink's
    // monitor to a source that becomes the default later.
    PipeMicrophone microphone(show.folder / "mic.fifo");
    QVERIFY(microphone.loaded());
    SinkMonitor monitor;
    QTRY_VERIFY2_WITH_TIMEOUT(monitor.isRecording(), qPrintable(monitor.errors()), kDeadlineMs);
    SoundPlayer sound;
    VoiceHostLog host;
    ShowSpeech speech(show.draw, host, sound, show.folder.path());
    const auto drum = [&](int lastMs) { return monitor.toneLevel(RollingShow::kDrumHz, lastMs); };

    // The roll's drum, as the window plays it.
    sound.play(QString::fromStdString((show.folder / "drum.wav").u8string()), true);
    QTRY_VERIFY_WITH_TIMEOUT(drum(100) > 0.2, kDeadlineMs);

    speech.OnStartListeningKey(); // Alt+F9: the prompt, then the room is heard
    QTRY_VERIFY_WITH_TIMEOUT(!sound.speaking(), kDeadlineMs);
    const int64_t quietFrom = monitor.receivedMs();
    QTRY_VERIFY_WITH_TIMEOUT(monitor.receivedMs() >= quietFrom + 1500, kDeadlineMs);
    QVERIFY2(drum(1000) < 0.02, qPrintable(QString::number(drum(1000))));
    QVERIFY(speech.commands().listening());

    speech.OnStopListeningKey(); // Alt+F10: 我知道了, and the drum comes back
    QTRY_VERIFY_WITH_TIMEOUT(!speech.commands().listening() && !sound.speaking(), kDeadlineMs);
    QTRY_VERIFY_WITH_TIMEOUT(drum(100) > 0.2, kDeadlineMs);
    QVERIFY(host.messages.empty());
}

void ShowSpeechVoiceTest::aSoundServerEndingWhileListeningIsSaidAndNothingIsActedOn() {
    RollingShow show;
    DrawCycle& draw = show.draw;
    const std::filesystem::path folder = show.folder.path();
    QCOMPARE(draw.phase(), DrawPhase::Rolling);
    const std::string listBefore = ReadBytes(folder / "抽奖名单.txt");

    PipeMicrophone microphone(folder / "mic.fifo");
    QVERIFY(microphone.loaded());
    SoundPlayer sound;
    VoiceHostLog host;
    ShowSpeech speech(draw, host, sound, folder);

    speech.OnStartListeningKey(); // Alt+F9 while the turn rolls
    QVERIFY(host.messages.empty());
    QVERIFY(speech.commands().listening());
    QTRY_VERIFY_WITH_TIMEOUT(speech.commands().recordedBytes() >= 4 * 4096, kDeadlineMs);

    QVERIFY(EndPrivateSoundServer());
    QTRY_VERIFY_WITH_TIMEOUT(!speech.commands().listening(), kDeadlineMs);
    QCOMPARE(Gbk::toUtf8(speech.footerText()), std::string("话筒断开"));
    QCOMPARE(Gbk::toUtf8(speech.statusText()), std::string("话筒断开"));
    QVERIFY(speech.voiceText().empty());
    QVERIFY(host.footerRepaints > 0);
    // The turn rolls on, untouched, and Alt+F10 has nothing left to act on.
    speech.OnStopListeningKey();
    QCOMPARE(draw.phase(), DrawPhase::Rolling);
    QVERIFY(host.rollTimer);
    QCOMPARE(ReadBytes(folder / "抽奖名单.txt"), listBefore);
    QVERIFY(!show.drawHost.saw("sound gong.wav once"));
}

QTEST_MAIN(ShowSpeechVoiceTest)
#include "tst_ShowSpeechVoice.moc"
