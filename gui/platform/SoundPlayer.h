#pragma once

#include "platform/SoundServerProbe.h"
#include "platform/SystemPlayback.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

// The show's one sound player. The drum, the gong and the spoken announcements
// all go through it, so a sound started later cuts off the one playing.
//
// play() decodes the file at once (a show's WAV files take a few milliseconds)
// and returns while the sound plays. Without a sound server (a bare machine, a
// CI box), with a hung one, or with a missing or broken file nothing plays,
// nothing blocks, and lastError() says why.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Plays a WAV file once, or over and over until stop() or the next play().
    void play(const QString& wavFile, bool loop);
    void stop();

    // Why the last play() is silent; empty while it plays or has played.
    QString lastError() const { return m_error; }

signals:
    // The last play() turned out to be silent; the text is lastError().
    void failed(const QString& message);

private:
    enum class Server { Unknown, Answers, Silent };
    struct Request {
        QString file;
        int sampleRate;
        int channels;
        QByteArray pcm;
        bool loop;
    };

    void onServerAnswered(bool answers);
    void startOutput(Request request);
    void fail(const QString& message);

    SoundServerProbe m_probe;
    Server m_server = Server::Unknown;
    // A sound asked for before the probe has answered (the first moments).
    std::optional<Request> m_pending;
    std::unique_ptr<SystemPlayback> m_playback;
    quint64 m_generation = 0; // counts the sounds stopped
    QString m_error;
};
