// The sound player of a machine whose sound server is missing or hung: no
// sound, a reason, and never a frozen show.
#include "TempFolder.h"
#include "ToneWav.h"
#include "platform/SoundPlayer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Accepts connections (the kernel does, into the backlog) and never says a
// word, like a hung daemon.
class HungServer {
public:
    explicit HungServer(const std::string& path) : m_socket(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        m_listening = m_socket >= 0 &&
                      bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                      listen(m_socket, 8) == 0;
    }
    ~HungServer() {
        if (m_socket >= 0) {
            close(m_socket);
        }
    }
    HungServer(const HungServer&) = delete;
    HungServer& operator=(const HungServer&) = delete;

    bool listening() const { return m_listening; }

private:
    int m_socket;
    bool m_listening = false;
};

// A show must never freeze for a sound: anything near a second means the
// call waited for the server.
constexpr qint64 kPromptMs = 1000;

} // namespace

class SoundPlayerNoServerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void noServerSaysWhyAtOnce();
    void hungServerNeitherFreezesNorPlays();

private:
    TempFolder m_folder;
    QString m_drum;
};

void SoundPlayerNoServerTest::initTestCase() {
    WriteToneWav(m_folder / "drum.wav", 440, 0.5);
    m_drum = QString::fromStdString((m_folder / "drum.wav").string());
}

void SoundPlayerNoServerTest::noServerSaysWhyAtOnce() {
    qputenv("PULSE_SERVER", QByteArray("unix:") + (m_folder / "nobody-listens").c_str());
    SoundPlayer player;
    QSignalSpy failures(&player, &SoundPlayer::failed);

    QElapsedTimer clock;
    clock.start();
    player.play(m_drum, true);
    QVERIFY2(clock.elapsed() < kPromptMs, qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE(failures.count(), 1);
    QVERIFY(player.lastError().contains(QStringLiteral("No sound server")));

    // Once known to be missing, the answer is immediate.
    clock.restart();
    player.play(m_drum, false);
    QVERIFY2(clock.elapsed() < kPromptMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(failures.count(), 2);
}

void SoundPlayerNoServerTest::hungServerNeitherFreezesNorPlays() {
    HungServer hung((m_folder / "hung").string());
    QVERIFY(hung.listening());
    qputenv("PULSE_SERVER", QByteArray("unix:") + (m_folder / "hung").c_str());

    QElapsedTimer clock;
    clock.start();
    auto player = std::make_unique<SoundPlayer>();
    QSignalSpy failures(player.get(), &SoundPlayer::failed);
    player->play(m_drum, true);
    QVERIFY2(clock.elapsed() < kPromptMs, qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(failures.count(), 1, 10000);
    qInfo("a hung server is given up after %lld ms", clock.elapsed());

    // Ask again, and leave while that probe still waits: no wait at the exit.
    player->play(m_drum, true);
    clock.restart();
    player.reset();
    QVERIFY2(clock.elapsed() < kPromptMs, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(SoundPlayerNoServerTest)
#include "SoundPlayerNoServerTest.moc"
