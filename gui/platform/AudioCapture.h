#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

// The microphone for voice commands: the default PulseAudio source, captured
// at 16 kHz, 16-bit mono on a thread of its own and handed to this object's
// thread in 4096-byte chunks, in order: opened(), chunk() … chunk(), closed().
//
// open() connects before it returns, so that "no microphone" can be said at
// once; without a sound server that takes a few milliseconds. A microphone
// that goes away while capturing is told by lost(), then closed(). A server that
// accepts the connection but never answers is given up after the deadline
// instead of freezing the show.
class AudioCapture : public QObject {
    Q_OBJECT
public:
    static constexpr int kChunkBytes = 4096;
    static constexpr int kSampleRate = 16000;

    explicit AudioCapture(QObject* parent = nullptr);
    // Stops capturing and waits for the thread (at most one chunk, 128 ms).
    ~AudioCapture() override;

    // Why open() failed.
    enum class Failure { None, NoServer, NoDevice, NoAnswer, Other };

    // Starts capturing; false with the reason (the platform's words) when
    // there is no microphone; failure() then says which case it is.
    bool open(QString& reason, int deadlineMs = 3000);
    Failure failure() const { return m_failure; }
    // Stops capturing: the chunk under way still arrives, then closed().
    void reset();
    bool isOpen() const { return static_cast<bool>(m_run); }

signals:
    void opened();
    void chunk(const QByteArray& data);
    // The microphone went away while capturing (unplugged, the sound server
    // ended); closed() follows.
    void lost(const QString& reason);
    void closed();

private:
    struct Run;
    // `lostReason` is empty when capturing ended because it was asked to.
    void finish(const QString& lostReason);

    std::shared_ptr<Run> m_run;
    Failure m_failure = Failure::None;
};
