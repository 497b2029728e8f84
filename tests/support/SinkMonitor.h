#pragma once

#include <QProcess>
#include <cstdint>
#include <vector>

// Listens to the private sound server of tests/support/with-pulse: records the
// monitor of its null sink with parec, so a test can tell what was really
// heard, and which tone, instead of trusting the player's own word.
//
// Samples arrive while the event loop runs (QTRY_* macros run it). An idle
// null sink can take up to 2 s to deliver the first samples: wait for
// isRecording() before the sound under test starts.
class SinkMonitor {
public:
    static constexpr int kSampleRate = 16000;

    SinkMonitor();
    ~SinkMonitor();
    SinkMonitor(const SinkMonitor&) = delete;
    SinkMonitor& operator=(const SinkMonitor&) = delete;

    // True once samples flow.
    bool isRecording();
    // Milliseconds of sound received so far.
    int64_t receivedMs();
    // Loudness of the last milliseconds: 0 silence, a sine of amplitude A reads A / √2.
    double rms(int lastMs);
    // Amplitude of one frequency in the last milliseconds: a sine of
    // amplitude A at that frequency reads about A, other frequencies about 0.
    double toneLevel(double hertz, int lastMs);
    // How much of the last milliseconds held that tone above the level, in 20 ms steps.
    int64_t toneMs(double hertz, int lastMs, double level);
    // How much of the last milliseconds was not silent, in 10 ms steps.
    int64_t audibleMs(int lastMs);
    // parec's error output, for a failure message.
    QString errors();

private:
    void collect();
    std::vector<int16_t> lastSamples(int lastMs);

    QProcess m_parec;
    std::vector<int16_t> m_samples;
    QByteArray m_pending;
};
