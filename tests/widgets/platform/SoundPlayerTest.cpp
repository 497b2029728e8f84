// Runs inside tests/support/with-pulse: what the player does is checked on the
// private server's null sink, not on the player's own word.
#include "platform/SoundPlayer.h"

#include "SinkMonitor.h"
#include "TempFolder.h"
#include "ToneWav.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr double kLow = 440.0;   // the "drum" of these tests
constexpr double kHigh = 1000.0; // the "gong"
constexpr double kHeard = 0.3;   // tones are written at amplitude 0.5
constexpr double kGone = 0.01;
constexpr double kSilence = 0.001; // the null sink gives exact zeros when nothing plays
constexpr int kDeadlineMs = 5000;

QString Str(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

class SoundPlayerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void soundAskedForAtStartUpPlays();
    void loopingSoundPlaysOnPastItsEnd();
    void soundPlayedOnceIsHeardWholeOnce();
    void soundPlayedOnceEndsTheLoopingOne();
    void spokenLineIsHeardWholeBeforeTheLoop();
    void stopSilences();
    void rewrittenFileIsPlayedAnew();
    void unplayableFileIsSilentAndReported_data();
    void unplayableFileIsSilentAndReported();

private:
    bool hearsOnly(double hertz, double otherHertz);
    bool silent() { return m_monitor->rms(200) < kSilence; }

    TempFolder m_folder;
    std::unique_ptr<SinkMonitor> m_monitor;
    SoundPlayer m_player;
};

void SoundPlayerTest::initTestCase() {
    m_monitor = std::make_unique<SinkMonitor>();
    QTRY_VERIFY2_WITH_TIMEOUT(m_monitor->isRecording(), qPrintable(m_monitor->errors()),
                              kDeadlineMs);
    WriteToneWav(m_folder / "low.wav", kLow, 0.3); // shorter than any wait below
    WriteToneWav(m_folder / "high.wav", kHigh, 0.6);
}

void SoundPlayerTest::cleanup() {
    m_player.stop();
    QTRY_VERIFY_WITH_TIMEOUT(silent(), kDeadlineMs);
}

bool SoundPlayerTest::hearsOnly(double hertz, double otherHertz) {
    return m_monitor->toneLevel(hertz, 100) > kHeard &&
           m_monitor->toneLevel(otherHertz, 100) < kGone;
}

void SoundPlayerTest::soundAskedForAtStartUpPlays() {
    // Before the player knows whether a server answers, a sound waits for it.
    SoundPlayer fresh;
    fresh.play(Str(m_folder / "low.wav"), true);
    QTRY_VERIFY_WITH_TIMEOUT(hearsOnly(kLow, kHigh), kDeadlineMs);
    fresh.stop();
    QTRY_VERIFY_WITH_TIMEOUT(silent(), kDeadlineMs);
}

void SoundPlayerTest::loopingSoundPlaysOnPastItsEnd() {
    QElapsedTimer sinceStart;
    sinceStart.start();
    m_player.play(Str(m_folder / "low.wav"), true);
    QTRY_VERIFY_WITH_TIMEOUT(m_monitor->toneLevel(kLow, 50) > kHeard, kDeadlineMs);
    qInfo("play() to first sound on the sink: %lld ms", sinceStart.elapsed());
    QVERIFY(m_player.lastError().isEmpty());

    // Over a second of a 0.3 s file: a single run would average far below.
    const int64_t heardAt = m_monitor->receivedMs();
    QTRY_VERIFY_WITH_TIMEOUT(m_monitor->receivedMs() >= heardAt + 1100, kDeadlineMs);
    QVERIFY2(m_monitor->toneLevel(kLow, 1000) > 0.4,
             qPrintable(QString::number(m_monitor->toneLevel(kLow, 1000))));
}

void SoundPlayerTest::soundPlayedOnceIsHeardWholeOnce() {
    const int64_t startMs = m_monitor->receivedMs();
    m_player.play(Str(m_folder / "high.wav"), false);
    QTRY_VERIFY_WITH_TIMEOUT(hearsOnly(kHigh, kLow), kDeadlineMs);
    QTRY_VERIFY_WITH_TIMEOUT(silent(), kDeadlineMs);
    const int64_t silentAt = m_monitor->receivedMs();
    QTRY_VERIFY_WITH_TIMEOUT(m_monitor->receivedMs() >= silentAt + 500, kDeadlineMs);

    // The file holds 600 ms: neither its tail cut off nor a second round.
    const int64_t heard = m_monitor->audibleMs(static_cast<int>(m_monitor->receivedMs() - startMs));
    QVERIFY2(heard >= 570 && heard <= 630, qPrintable(QString::number(heard)));
}

void SoundPlayerTest::soundPlayedOnceEndsTheLoopingOne() {
    m_player.play(Str(m_folder / "low.wav"), true);
    QTRY_VERIFY_WITH_TIMEOUT(hearsOnly(kLow, kHigh), kDeadlineMs);

    QElapsedTimer sinceSwitch;
    sinceSwitch.start();
    m_player.play(Str(m_folder / "high.wav"), false);
    QTRY_VERIFY_WITH_TIMEOUT(hearsOnly(kHigh, kLow), kDeadlineMs);
    qInfo("switch from one sound to the next: %lld ms", sinceSwitch.elapsed());

    // Played once: it ends, and the looping sound it replaced stays gone.
    QTRY_VERIFY_WITH_TIMEOUT(silent(), kDeadlineMs);
    const int64_t silentAt = m_monitor->receivedMs();
    QTRY_VERIFY_WITH_TIMEOUT(m_monitor->receivedMs() >= silentAt + 500, kDeadlineMs);
    QCOMPARE(m_monitor->audibleMs(500), 0);
}

// The loop asked for while a line is spoken waits for its end; the player
// knows when the room has heard that end.
void SoundPlayerTest::spokenLineIsHeardWholeBeforeTheLoop() {
    constexpr double kSpoken = 0.08; // speech is levelled to a speaking level
    const int64_t startMs = m_monitor->receivedMs();
    m_player.say(Str(m_folder / "high.wav")); // 600 ms
    QVERIFY(m_player.speaking());
    QVERIFY(m_player.msUntilSpoken() >= 600);
    QTRY_VERIFY_WITH_TIMEOUT(m_monitor->toneLevel(kHigh, 60) > kSpoken, kDeadlineMs);
    m_player.play(Str(m_folder / "low.wav"), true);
    QTRY_VERIFY_WITH_TIMEOUT(!m_player.speaking(), kDeadlineMs);
    // Heard to its end by then (the monitor itself lags a little), and not
    // a moment of the loop yet.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_monitor->toneMs(kHigh, int(m_monitor->receivedMs() - startMs), kSpoken) >= 560, 300);
    QVERIFY(m_monitor->toneMs(kLow, int(m_monitor->receivedMs() - startMs), kSpoken) == 0);
    QTRY_VERIFY_WITH_TIMEOUT(hearsOnly(kLow, kHigh), kDeadlineMs);
    const int64_t line = m_monitor->toneMs(kHigh, int(m_monitor->receivedMs() - startMs), kSpoken);
    QVERIFY2(line >= 560 && line <= 640, qPrintable(QString::number(line)));
}

void SoundPlayerTest::stopSilences() {
    m_player.play(Str(m_folder / "low.wav"), true);
    QTRY_VERIFY_WITH_TIMEOUT(hearsOnly(kLow, kHigh), kDeadlineMs);
    m_player.stop();
    QTRY_VERIFY_WITH_TIMEOUT(silent(), kDeadlineMs);
}

void SoundPlayerTest::rewrittenFileIsPlayedAnew() {
    // An announcement overwrites the same file for every text it speaks.
    const auto spoken = m_folder / "temp.wav";
    WriteToneWav(spoken, kLow, 0.3);
    m_player.play(Str(spoken), true);
    QTRY_VERIFY_WITH_TIMEOUT(hearsOnly(kLow, kHigh), kDeadlineMs);

    WriteToneWav(spoken, kHigh, 0.3);
    m_player.play(Str(spoken), true);
    QTRY_VERIFY_WITH_TIMEOUT(hearsOnly(kHigh, kLow), kDeadlineMs);
}

void SoundPlayerTest::unplayableFileIsSilentAndReported_data() {
    QTest::addColumn<QByteArray>("bytes"); // empty name: no file at all
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << QByteArray() << "";
    QTest::newRow("empty") << QByteArray() << "empty.wav";
    QTest::newRow("text") << QByteArray("drum drum drum\n") << "text.wav";
    QTest::newRow("header cut short")
        << QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16) << "cut.wav";
}

void SoundPlayerTest::unplayableFileIsSilentAndReported() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    std::filesystem::path file = m_folder / "no-such.wav";
    if (!name.isEmpty()) {
        file = m_folder / name.toStdString();
        WriteBytes(file, std::string_view(bytes.constData(), bytes.size()));
    }

    // The sound playing before is cut off by the request, as by any new sound.
    m_player.play(Str(m_folder / "low.wav"), true);
    QTRY_VERIFY_WITH_TIMEOUT(hearsOnly(kLow, kHigh), kDeadlineMs);
    QSignalSpy failures(&m_player, &SoundPlayer::failed);
    m_player.play(Str(file), true);
    QTRY_COMPARE_WITH_TIMEOUT(failures.count(), 1, kDeadlineMs);
    QVERIFY(m_player.lastError().contains(Str(file)));
    QTRY_VERIFY_WITH_TIMEOUT(silent(), kDeadlineMs);

    // The player is not stuck: the next good file plays.
    m_player.play(Str(m_folder / "high.wav"), true);
    QTRY_VERIFY_WITH_TIMEOUT(hearsOnly(kHigh, kLow), kDeadlineMs);
    QVERIFY(m_player.lastError().isEmpty());
}

QTEST_GUILESS_MAIN(SoundPlayerTest)
#include "SoundPlayerTest.moc"
