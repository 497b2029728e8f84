// Runs inside tests/support/with-pulse: the microphone is a pipe source of the
// private server, fed by the test, so every captured sample can be checked.
#include "platform/AudioCapture.h"

#include "PipeMicrophone.h"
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

// Each wait below gives up after 10 seconds.
constexpr int kDeadlineMs = 10000;

} // namespace

class AudioCaptureTest : public QObject {
    Q_OBJECT
private slots:
    void chunksArriveWholeAndInOrderThenClosed();
    void withoutAServerOpenSaysSoAtOnce();
    void aCaptureEndedByTheServerIsToldAsLost(); // last: it ends the sound server
};

void AudioCaptureTest::chunksArriveWholeAndInOrderThenClosed() {
    TempFolder tmp;
    PipeMicrophone microphone(tmp / "mic.fifo");
    QVERIFY(microphone.loaded());

    AudioCapture capture;
    QSignalSpy opened(&capture, &AudioCapture::opened);
    QSignalSpy closed(&capture, &AudioCapture::closed);
    QByteArray all;
    int chunks = 0;
    bool whole = true;
    // whole stays true only while every chunk is exactly kChunkBytes long and arrives before
    // closed has fired.
    connect(&capture, &AudioCapture::chunk, this, [&](const QByteArray& data) {
        whole = whole && data.size() == AudioCapture::kChunkBytes && closed.isEmpty();
        all += data;
        ++chunks;
    });
    QString reason;
    QVERIFY2(capture.open(reason), qPrintable(reason));
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, kDeadlineMs);
    // Four chunks give enough samples to show that the ramp runs on across chunk borders.
    QTRY_VERIFY_WITH_TIMEOUT(chunks >= 4, kDeadlineMs);
    capture.reset();
    QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, kDeadlineMs);
    QVERIFY(!capture.isOpen());
    QVERIFY(whole);

    // The ramp, sample after sample: nothing lost, reordered or converted.
    const auto* samples = reinterpret_cast<const std::int16_t*>(all.constData());
    // Each 16-bit sample takes two bytes.
    const int count = int(all.size() / 2);
    int breaks = 0;
    for (int i = 1; i < count; ++i) {
        // The cast wraps the sum to 16 bits, so 32767 followed by -32768 counts as continuous
        // rather than as a break.
        breaks += std::int16_t(samples[i - 1] + 1) != samples[i];
    }
    QCOMPARE(breaks, 0);

    // It opens again after closing.
    QVERIFY2(capture.open(reason), qPrintable(reason));
    capture.reset();
    // closed reaches 2 only if the capture, once reopened, closes a second time.
    QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 2, kDeadlineMs);
}

void AudioCaptureTest::withoutAServerOpenSaysSoAtOnce() {
    TempFolder tmp;
    const QByteArray server = qgetenv("PULSE_SERVER");
    const auto restore = qScopeGuard([&] { qputenv("PULSE_SERVER", server); });
    // Points the client at a socket path inside an empty temporary folder, where no server
    // listens. The guard puts the old value back on any exit.
    qputenv("PULSE_SERVER", QByteArray("unix:") + (tmp / "nobody").c_str());
    AudioCapture capture;
    QString reason;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!capture.open(reason));
    // The failure must come within 2 seconds, not after a long wait.
    QVERIFY(timer.elapsed() < 2000);
    QVERIFY(!reason.isEmpty());
    QCOMPARE(capture.failure(), AudioCapture::Failure::NoServer);
    QVERIFY(!capture.isOpen());
}

void AudioCaptureTest::aCaptureEndedByTheServerIsToldAsLost() {
    TempFolder tmp;
    PipeMicrophone microphone(tmp / "mic.fifo");
    QVERIFY(microphone.loaded());
    AudioCapture capture;
    QSignalSpy lost(&capture, &AudioCapture::lost);
    QSignalSpy closed(&capture, &AudioCapture::closed);
    int chunks = 0;
    // The chunk's data is ignored here; only the count matters.
    connect(&capture, &AudioCapture::chunk, this, [&] { ++chunks; });
    QString reason;
    QVERIFY2(capture.open(reason), qPrintable(reason));
    QTRY_VERIFY_WITH_TIMEOUT(chunks >= 2, kDeadlineMs);

    // Ending the server must raise lost once, with a non-empty reason as its first argument, and
    // must also raise closed.
    QVERIFY(EndPrivateSoundServer());
    QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, kDeadlineMs);
    QCOMPARE(lost.size(), 1);
    QVERIFY(!lost.front().front().toString().isEmpty());
    QVERIFY(!capture.isOpen());
}

QTEST_GUILESS_MAIN(AudioCaptureTest)
#include "AudioCaptureTest.moc"
