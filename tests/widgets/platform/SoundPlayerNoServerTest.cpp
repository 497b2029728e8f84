// Runs with PULSE_SERVER pointing at a socket nobody listens on: the sound
// player of a machine without a sound server.
#include "SoundPlayer.h"
#include "TempFolder.h"
#include "ToneWav.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

class SoundPlayerNoServerTest : public QObject {
    Q_OBJECT
private slots:
    void playReturnsAtOnceAndSaysWhy();
};

void SoundPlayerNoServerTest::playReturnsAtOnceAndSaysWhy() {
    TempFolder folder;
    const QString drum = QString::fromStdString((folder / "drum.wav").string());
    WriteToneWav(folder / "drum.wav", 440, 0.5);

    SoundPlayer player;
    QSignalSpy failures(&player, &SoundPlayer::failed);
    for (bool loop : {true, false, true}) {
        QElapsedTimer clock;
        clock.start();
        player.play(drum, loop);
        // A show must never freeze for a sound: a failed server lookup is
        // immediate, anything near a second means play() waited for something.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(player.lastError().contains(QStringLiteral("No audio output")));
    }
    QCOMPARE(failures.count(), 3);
    player.stop();
    QVERIFY(player.lastError().contains(QStringLiteral("No audio output")));
}

QTEST_GUILESS_MAIN(SoundPlayerNoServerTest)
#include "SoundPlayerNoServerTest.moc"
