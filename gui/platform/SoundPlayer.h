#pragma once

#include "base/Result.h"
#include "platform/SoundServerProbe.h"
#include "platform/SystemPlayback.h"
#include "sound/SoundMixer.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

// The show's sounds: the drum, the gong and the spoken lines, mixed by one
// SoundMixer (see there how they are queued) and played as one stream by the
// platform's audio output (PulseAudio, Windows' waveOut), which runs while
// there is something to play and stops a while after.
//
// Every call decodes its file at once (a show's WAV files take a few
// milliseconds) and returns while the sound plays. Without a sound server (a
// bare machine, a CI box), with a hung one, or with a missing or broken file
// nothing plays, nothing blocks, and lastError() says why.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    // Plays a WAV file. Looping, it is the roll's sound: it waits while the
    // show speaks or listens, and a later loop replaces it. Once (the gong),
    // it starts at once, over whatever plays, and ends the looping sound.
    void play(const QString& wavFile, bool loop);
    // Queues a spoken line (a WAV file): heard whole, after what was said before.
    void say(const QString& wavFile);
    // Silences everything at once.
    void stop();
    // While held, the looping sound keeps quiet (the show listens to the
    // room); it comes back when released.
    void holdLoop(bool held);

    // Something said has not been heard to its end yet.
    bool speaking();
    // How long until everything said has been heard, by the schedule.
    qint64 msUntilSpoken();

    // Why the last sound asked for is silent; empty while it plays or has played.
    QString lastError() const { return m_error; }

signals:
    // The last sound asked for turned out to be silent; the text is lastError().
    void failed(const QString& message);

private:
    enum class Server { Unknown, Answers, Silent };

    Result<MixFormat::Samples> load(const QString& wavFile);
    bool serverSilent(const QString& wavFile);
    void onServerAnswered(bool answers);
    void startOutputIfWanted();
    void stopOutput();
    void onDrained(quint64 generation);
    void onOutputFailed(quint64 generation, const QString& reason);
    void notePlayed();
    void fail(const QString& message);

    SoundServerProbe m_probe;
    Server m_server = Server::Unknown;
    QString m_waiting; // the last sound asked for before the probe answered
    SoundMixer m_mixer;
    std::unique_ptr<SystemPlayback> m_playback;
    quint64 m_generation = 0; // counts the outputs stopped
    std::atomic<bool> m_drainTold{false};
    QString m_error;
};
