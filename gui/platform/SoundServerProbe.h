#pragma once

#include <QObject>
#include <atomic>
#include <thread>

// Asks, off the UI thread, whether a sound server answers. Qt Multimedia
// connects to PulseAudio on the thread that first asks it for an audio
// device, and with a server that accepts the connection but never answers
// (a hung daemon) that first call blocks for libpulse's 30 s time-out: the
// show would freeze at its first drum. So the player touches Qt Multimedia
// only once this probe has heard the server.
class SoundServerProbe : public QObject {
    Q_OBJECT
public:
    explicit SoundServerProbe(int deadlineMs = 3000, QObject* parent = nullptr);
    // Ends a running probe within one poll step (50 ms).
    ~SoundServerProbe() override;

    // Starts a probe unless one runs; answered() follows on this thread.
    void start();
    bool isRunning() const { return m_running; }

signals:
    void answered(bool serverAnswers);

private:
    static bool serverAnswers(int deadlineMs, const std::atomic<bool>& cancel);

    int m_deadlineMs;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_cancel{false};
};
