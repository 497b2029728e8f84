// The voice tab, run inside tests/support/with-pulse: the microphone is a pipe
// source of the private server, fed with a synthetic host saying "开始" again
// and again, so a recording and the live check can be followed end to end.
#include "sheet/CPpVoice.h"

#include "SheetFixture.h"
#include "TempFolder.h"
#include "base/Gbk.h"
#include "speech/EspeakSynthesis.h"
#include "speech/OperatorExamples.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <cstdint>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// Upper bound for each wait until the page stops being busy, since a recording and the live check
// both finish later than the click that starts them.
constexpr int kDeadlineMs = 15000;

// A pipe source made the default microphone; a thread keeps saying the word
// between stretches of a quiet room's hiss, in about real time.
class SayingMicrophone {
public:
    // One loop of sound is built: 9600 samples of hiss (0.6 s at 16 kHz), the spoken word, then
    // 9600 more samples of hiss.
    SayingMicrophone(const std::filesystem::path& fifo, const char* utf8Word) {
        std::vector<std::int16_t> word;
        EspeakSynthesis({"m3", 150, 30}).synthesize(Gbk::fromUtf8(utf8Word), word);
        std::vector<std::int16_t> cycle(9600 + word.size() + 9600);
        unsigned noise = 99u;
        for (auto& s : cycle) {
            noise = noise * 1103515245u + 12345u;
            // A linear congruential step seeded with 99; bits 16 to 21 give 0..63, and subtracting
            // 32 gives a faint hiss from -32 to 31.
            s = std::int16_t(int((noise >> 16) & 0x3F) - 32);
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            // The word is added onto the hiss, starting right after the first 0.6 s of hiss.
            cycle[9600 + i] = std::int16_t(cycle[9600 + i] + word[i]);
        }
        QProcess pactl;
        pactl.start("pactl", {"load-module", "module-pipe-source", "source_name=zmic",
                              "file=" + QString::fromStdString(fifo.string()), "format=s16le",
                              "rate=16000", "channels=1"});
        pactl.waitForFinished();
        // pactl load-module prints the new module's index, which the destructor needs to unload
        // it; an empty index means the load failed, and loaded() reports that.
        m_module = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
        QProcess::execute("pactl", {"set-default-source", "zmic"});
        // The fifo path and the loop are captured by value, so the thread keeps its own copies for
        // as long as it runs.
        m_feeder = std::thread([this, fifo, cycle] {
            // Opening a FIFO for writing blocks until the pipe source opens it for reading.
            const int fd = ::open(fifo.c_str(), O_WRONLY);
            std::size_t at = 0;
            while (fd >= 0 && !m_stop) {
                std::int16_t block[160]; // 10 ms
                for (auto& s : block) {
                    s = cycle[at];
                    at = (at + 1) % cycle.size();
                }
                if (::write(fd, block, sizeof block) < 0) {
                    break;
                }
                // Writing 160 samples and then sleeping 10 ms keeps the feed close to the 16 kHz
                // rate the source was loaded with; the read position wraps at the end of the loop.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (fd >= 0) {
                ::close(fd);
            }
        });
    }
    ~SayingMicrophone() {
        // The stop flag is set before the module is unloaded and the thread joined, so the feeder
        // leaves its loop at its next block.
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

// Looks a widget up by its object name and ends the test with qFatal when it is absent, so callers
// never get a null pointer.
template <typename T> T* child(QWidget& page, const char* name) {
    T* widget = page.findChild<T*>(QString::fromLatin1(name));
    if (!widget) {
        qFatal("no child %s", name);
    }
    return widget;
}

} // namespace

class VoicePageTest : public QObject {
    Q_OBJECT
private slots:
    void aRecordingIsKeptAndTheCheckHearsTheWord();
    void withoutAMicrophoneThePageSaysSoAndStaysUsable();
};

void VoicePageTest::aRecordingIsKeptAndTheCheckHearsTheWord() {
    SheetFixture show;
    const TempFolder& dir = show.folder;
    SayingMicrophone microphone(dir / "mic.fifo", "开始");
    QVERIFY(microphone.loaded());
    CPpVoice page(show.context);
    QCOMPARE(child<QLabel>(page, "countStart")->text(), QStringLiteral("已录 0 遍"));

    child<QPushButton>(page, "recordStart")->click();
    // The page is busy right after the click, and the check button stays disabled while the
    // recording runs.
    QVERIFY(page.busy());
    QVERIFY(!child<QPushButton>(page, "check")->isEnabled()); // one recording at a time
    QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), kDeadlineMs);
    QCOMPARE(child<QLabel>(page, "status")->text(), QStringLiteral("已保存一遍“开始”。"));
    QCOMPARE(child<QLabel>(page, "countStart")->text(), QStringLiteral("已录 1 遍"));
    // The recording is stored as one example under the GBK form of the word.
    QCOMPARE(OperatorExamples::Count(dir.path(), Gbk::fromUtf8("开始")), 1);
    QCOMPARE(OperatorExamples::Load(dir.path()).size(), std::size_t(1));

    child<QPushButton>(page, "check")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page.busy(), kDeadlineMs);
    QCOMPARE(child<QLabel>(page, "heard")->text(), QStringLiteral("听到：开始"));

    // Clearing happens at once: the count is compared without waiting.
    child<QPushButton>(page, "clearStart")->click();
    QCOMPARE(child<QLabel>(page, "countStart")->text(), QStringLiteral("已录 0 遍"));
    QCOMPARE(OperatorExamples::Count(dir.path(), Gbk::fromUtf8("开始")), 0);
}

void VoicePageTest::withoutAMicrophoneThePageSaysSoAndStaysUsable() {
    SheetFixture show;
    const TempFolder& dir = show.folder;
    const QByteArray server = qgetenv("PULSE_SERVER");
    // Points PulseAudio at a socket path in the temporary folder where nothing listens, so the
    // page finds no microphone.
    qputenv("PULSE_SERVER", QByteArray("unix:") + (dir / "nobody").c_str());
    CPpVoice page(show.context);
    QElapsedTimer timer;
    timer.start();
    child<QPushButton>(page, "recordStop")->click();
    // The failed start must return within 2 s rather than wait for a server.
    QVERIFY(timer.elapsed() < 2000);
    QVERIFY(!page.busy());
    QVERIFY(child<QLabel>(page, "status")->text().startsWith(QStringLiteral("没有找到麦克风")));
    QVERIFY(child<QPushButton>(page, "recordStop")->isEnabled());
    QCOMPARE(OperatorExamples::Count(dir.path(), Gbk::fromUtf8("停")), 0);
    qputenv("PULSE_SERVER", server);
}

QTEST_MAIN(VoicePageTest)
#include "tst_VoicePage.moc"
