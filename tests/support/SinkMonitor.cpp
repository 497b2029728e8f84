/*
 * Records a PulseAudio monitor source through a parec child process and measures what was played.
 * parec streams raw 16-bit little-endian mono at 16 kHz. Each query calls collect, which drains
 * that output into m_samples and keeps an odd trailing byte for later. lastSamples then takes the
 * tail of the history for the requested milliseconds, on which RMS loudness, a Goertzel
 * single-frequency amplitude, or counts of 20 ms or 10 ms blocks passing a threshold are computed.
 */
#include "SinkMonitor.h"

#include <QProcessEnvironment>
#include <cmath>

SinkMonitor::SinkMonitor() {
    // ZANFOR_PULSE_MONITOR can name another source; without it, zsink.monitor is used.
    const QString monitor = QProcessEnvironment::systemEnvironment().value(
        QStringLiteral("ZANFOR_PULSE_MONITOR"), QStringLiteral("zsink.monitor"));
    m_parec.start(QStringLiteral("parec"),
                  {QStringLiteral("--device=") + monitor, QStringLiteral("--raw"),
                   QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kSampleRate),
                   QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
}

SinkMonitor::~SinkMonitor() {
    m_parec.terminate();
    // terminate asks parec to quit. If it is still running after 3 s, kill ends it, so the child
    // is gone before QProcess is destroyed.
    if (!m_parec.waitForFinished(3000)) {
        m_parec.kill();
        m_parec.waitForFinished(3000);
    }
}

bool SinkMonitor::isRecording() {
    collect();
    return !m_samples.empty();
}

int64_t SinkMonitor::receivedMs() {
    collect();
    // For example, 32000 samples at 16 kHz read as 2000 ms.
    return static_cast<int64_t>(m_samples.size()) * 1000 / kSampleRate;
}

double SinkMonitor::rms(int lastMs) {
    const std::vector<int16_t> samples = lastSamples(lastMs);
    if (samples.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (int16_t s : samples) {
        // Dividing by 32768 puts full-scale samples near ±1, so a full-scale sine reads about
        // 0.707.
        const double x = s / 32768.0;
        sum += x * x;
    }
    return std::sqrt(sum / samples.size());
}

namespace {

// Goertzel filter: the power of one DFT bin, without a whole transform.
double goertzel(const int16_t* samples, size_t count, double hertz, int sampleRate) {
    if (count == 0) {
        return 0.0;
    }
    // This is the recurrence coefficient 2cos(2πf/fs); for 1000 Hz at 16 kHz the angle is π/8.
    const double coefficient = 2.0 * std::cos(2.0 * std::acos(-1.0) * hertz / sampleRate);
    double s1 = 0.0;
    double s2 = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double s0 = samples[i] / 32768.0 + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    // Scaling by 2/count makes a sine of amplitude A at the bin frequency read about A whatever
    // the window length. The max keeps a power that rounding drove slightly negative out of sqrt.
    return 2.0 * std::sqrt(std::max(power, 0.0)) / count;
}

} // namespace

double SinkMonitor::toneLevel(double hertz, int lastMs) {
    const std::vector<int16_t> samples = lastSamples(lastMs);
    return goertzel(samples.data(), samples.size(), hertz, kSampleRate);
}

int64_t SinkMonitor::toneMs(double hertz, int lastMs, double level) {
    const std::vector<int16_t> samples = lastSamples(lastMs);
    // Blocks are 320 samples, or 20 ms each. A trailing partial block is dropped, so lastMs 50
    // counts at most 40 ms.
    constexpr size_t kBlock = kSampleRate / 50;
    int64_t heard = 0;
    for (size_t start = 0; start + kBlock <= samples.size(); start += kBlock) {
        if (goertzel(samples.data() + start, kBlock, hertz, kSampleRate) > level) {
            heard += 20;
        }
    }
    return heard;
}

int64_t SinkMonitor::audibleMs(int lastMs) {
    const std::vector<int16_t> samples = lastSamples(lastMs);
    constexpr size_t kBlock = kSampleRate / 100;
    int64_t audible = 0;
    for (size_t start = 0; start + kBlock <= samples.size(); start += kBlock) {
        double sum = 0.0;
        for (size_t i = start; i < start + kBlock; ++i) {
            const double x = samples[i] / 32768.0;
            sum += x * x;
        }
        // A 10 ms block counts as audible when its RMS exceeds 0.001, about 33 in raw sample
        // units.
        if (std::sqrt(sum / kBlock) > 0.001) {
            audible += 10;
        }
    }
    return audible;
}

QString SinkMonitor::errors() {
    return QString::fromLocal8Bit(m_parec.readAllStandardError());
}

void SinkMonitor::collect() {
    m_pending += m_parec.readAllStandardOutput();
    // Only whole samples are converted. For example, 5 pending bytes give two samples, and the
    // fifth byte waits for its partner.
    const qsizetype whole = m_pending.size() / 2 * 2;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_pending.constData());
    for (qsizetype i = 0; i < whole; i += 2) {
        // The low byte comes first and the high byte is shifted up; the cast to int16_t restores
        // the sign.
        m_samples.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    m_pending.remove(0, whole);
}

std::vector<int16_t> SinkMonitor::lastSamples(int lastMs) {
    collect();
    const size_t count =
        std::min(m_samples.size(), static_cast<size_t>(lastMs) * kSampleRate / 1000);
    return {m_samples.end() - static_cast<std::ptrdiff_t>(count), m_samples.end()};
}
