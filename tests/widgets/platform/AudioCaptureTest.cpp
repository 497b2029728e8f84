// Runs inside tests/support/with-pulse: the microphone is a pipe source of the
// private server, fed by the test, so every captured sample can be checked.
#include "platform/AudioCapture.h"

#include "TempFolder.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <cstdint>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kDeadlineMs = 10000;

// Loads a pipe source and makes it the default microphone; a thread keeps
// writing a counting ramp of samples into it.
class FakeMicrophone {
public:
    explicit FakeMicrophone(const std::filesystem::path& fifo) {
        QProcess pactl;
        pactl.start("pactl", {"load-module", "module-pipe-source", "source_name=zmic",
                              "file=" + QString::fromStdString(fifo.string()), "format=s16le",
                              "rate=16000", "channels=1"});
        pactl.waitForFinished();
        m_module = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
        QProcess::execute("pactl", {"set-default-source", "zmic"});
        m_feeder = std::thread([this, fifo] {
            const int fd = ::open(fifo.c_str(), O_WRONLY);
            std::int16_t value = 0;
            std::int16_t block[320];
            while (fd >= 0 && !m_stop) {
                for (auto& s : block)
                    s = value++;
                if (::write(fd, block, sizeof block) < 0)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(10)); // about real time
            }
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~FakeMicrophone() {
        m_stop = true;
        QProcess::execute("pactl", {"unload-module", m_module});
        m_feeder.join();
    }
    bool loaded() const { return !m_module.isEmpty(); }

private:
    QString m_module;
    std::atomic<bool> m_stop{false};
    std::thread m_feeder;
};

} // namespace

class AudioCaptureTest : public QObject {
    Q_OBJECT
private slots:
    void chunksArriveWholeAndInOrderThenClosed();
    void withoutAServerOpenSaysSoAtOnce();
};

void AudioCaptureTest::chunksArriveWholeAndInOrderThenClosed() {
    TempFolder tmp;
    FakeMicrophone microphone(tmp / "mic.fifo");
    QVERIFY(microphone.loaded());

    AudioCapture capture;
    QSignalSpy opened(&capture, &AudioCapture::opened);
    QSignalSpy closed(&capture, &AudioCapture::closed);
    QByteArray all;
    int chunks = 0;
    bool whole = true;
    connect(&capture, &AudioCapture::chunk, this, [&](const QByteArray& data) {
        whole = whole && data.size() == AudioCapture::kChunkBytes && closed.isEmpty();
        all += data;
        ++chunks;
    });
    QString reason;
    QVERIFY2(capture.open(reason), qPrintable(reason));
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, kDeadlineMs);
    QTRY_VERIFY_WITH_TIMEOUT(chunks >= 4, kDeadlineMs);
    capture.reset();
    QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, kDeadlineMs);
    QVERIFY(!capture.isOpen());
    QVERIFY(whole);

    // The ramp, sample after sample: nothing lost, reordered or converted.
    const auto* samples = reinterpret_cast<const std::int16_t*>(all.constData());
    const int count = int(all.size() / 2);
    int breaks = 0;
    for (int i = 1; i < count; ++i) {
        breaks += std::int16_t(samples[i - 1] + 1) != samples[i];
    }
    QCOMPARE(breaks, 0);

    // It opens again after closing.
    QVERIFY2(capture.open(reason), qPrintable(reason));
    capture.reset();
    QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 2, kDeadlineMs);
}

void AudioCaptureTest::withoutAServerOpenSaysSoAtOnce() {
    TempFolder tmp;
    qputenv("PULSE_SERVER", QByteArray("unix:") + (tmp / "nobody").c_str());
    AudioCapture capture;
    QString reason;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!capture.open(reason));
    QVERIFY(timer.elapsed() < 2000);
    QVERIFY(!reason.isEmpty());
    QCOMPARE(capture.failure(), AudioCapture::Failure::NoServer);
    QVERIFY(!capture.isOpen());
}

QTEST_GUILESS_MAIN(AudioCaptureTest)
#include "AudioCaptureTest.moc"
