#include "platform/SoundPlayer.h"

#include "platform/QtText.h"
#include "platform/SoundClip.h"
#include "sound/MixFormat.h"

#include <QPointer>
#include <filesystem>

// Why not QSoundEffect, the obvious choice for short WAV files: in Qt 6.4 it
// reports itself playing when no server takes the sound, it neither reloads
// nor restarts a file given to it again (an announcement rewrites the same
// file for every text), and an empty or cut file leaves its loader waiting
// forever, so destroying the effect hangs the UI thread. And a sound of its
// own per file can only cut the others off or sound over them; the show's
// sounds must wait for each other. Decoding the files ourselves, mixing them
// (SoundMixer) and handing the one stream to the platform's audio output
// avoids all of that.

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {
    connect(&m_probe, &SoundServerProbe::answered, this, &SoundPlayer::onServerAnswered);
    m_probe.start();
}

SoundPlayer::~SoundPlayer() {
    m_playback.reset(); // its thread stops asking the mixer first
}

void SoundPlayer::play(const QString& wavFile, bool loop) {
    m_error.clear();
    // The roll's sound ends even when the next sound cannot be played.
    m_mixer.stopLoop();
    Result<MixFormat::Samples> sound = load(wavFile);
    if (!sound || serverSilent(wavFile)) {
        return;
    }
    if (loop) {
        m_mixer.playLoop(std::move(sound).value());
    } else {
        m_mixer.playOnce(std::move(sound).value());
    }
    startOutputIfWanted();
}

void SoundPlayer::say(const QString& wavFile) {
    m_error.clear();
    Result<MixFormat::Samples> sound = load(wavFile);
    if (!sound || serverSilent(wavFile)) {
        return;
    }
    m_mixer.say(std::move(sound).value());
    startOutputIfWanted();
}

void SoundPlayer::stop() {
    m_mixer.clear();
}

void SoundPlayer::holdLoop(bool held) {
    m_mixer.holdLoop(held);
    startOutputIfWanted();
}

bool SoundPlayer::speaking() {
    notePlayed();
    return !m_mixer.speechHeard();
}

qint64 SoundPlayer::msUntilSpoken() {
    notePlayed();
    return m_mixer.msUntilSpeechHeard();
}

void SoundPlayer::notePlayed() {
    if (m_playback) {
        m_mixer.outputPlayed(m_playback->playedFrames());
    }
}

Result<MixFormat::Samples> SoundPlayer::load(const QString& wavFile) {
    const Result<SoundClip> clip = SoundClip::load(QtText::toPath(wavFile));
    Result<MixFormat::Samples> sound =
        clip ? MixFormat::Convert(PcmClip{clip->sampleRate(), clip->channels(), clip->samples()})
             : Result<MixFormat::Samples>::failureOf(clip);
    if (!sound) {
        fail(tr("Cannot play %1: %2").arg(wavFile, QString::fromLocal8Bit(sound.error().c_str())));
    }
    return sound;
}

// Without a server nothing is queued: a sound that can never be heard must
// not hold the show's spoken steps waiting for its end.
bool SoundPlayer::serverSilent(const QString& wavFile) {
    switch (m_server) {
    case Server::Answers:
        return false;
    case Server::Unknown:
        m_waiting = wavFile; // it waits in the mixer for the answer
        return false;
    case Server::Silent:
        break;
    }
    fail(tr("No sound server answers: %1 is not played").arg(wavFile));
    m_probe.start(); // a server started since is found for the next sound
    return true;
}

void SoundPlayer::onServerAnswered(bool answers) {
    m_server = answers ? Server::Answers : Server::Silent;
    const QString waiting = std::exchange(m_waiting, QString());
    if (answers) {
        startOutputIfWanted();
    } else if (m_mixer.outputWanted()) {
        m_mixer.clear();
        fail(tr("No sound server answers: %1 is not played").arg(waiting));
    }
}

void SoundPlayer::startOutputIfWanted() {
    if (m_server != Server::Answers || m_playback || !m_mixer.outputWanted()) {
        return;
    }
    m_mixer.outputStarted();
    m_drainTold = false;
    // The output's thread renders the stream; what it finds (the stream ran
    // dry, or failed) is told here, on this thread.
    const QPointer<SoundPlayer> self(this);
    const quint64 generation = m_generation;
    auto render = [this, self, generation](std::int16_t* out, std::size_t frames) {
        if (!m_mixer.render(out, frames) && !m_drainTold.exchange(true)) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, generation] {
                    if (self)
                        self->onDrained(generation);
                },
                Qt::QueuedConnection);
        }
    };
    auto onFailure = [self, generation](const std::string& reason) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation, text = QString::fromStdString(reason)] {
                if (self) {
                    self->onOutputFailed(generation, text);
                }
            },
            Qt::QueuedConnection);
    };
    m_playback = std::make_unique<SystemPlayback>(MixFormat::kSampleRate, MixFormat::kChannels,
                                                  std::move(render), std::move(onFailure));
}

// The sound thread stops asking the mixer before the mixer is told.
void SoundPlayer::stopOutput() {
    if (!m_playback) {
        return;
    }
    notePlayed();
    m_playback.reset();
    m_mixer.outputStopped();
    ++m_generation;
}

void SoundPlayer::onDrained(quint64 generation) {
    if (generation != m_generation) {
        return;
    }
    m_drainTold = false;
    if (m_mixer.idle()) {
        stopOutput();
    }
    startOutputIfWanted();
}

void SoundPlayer::onOutputFailed(quint64 generation, const QString& reason) {
    if (generation != m_generation) {
        return;
    }
    stopOutput();
    m_mixer.clear();
    fail(tr("The audio output failed: %1").arg(reason));
}

void SoundPlayer::fail(const QString& message) {
    m_error = message;
    emit failed(message);
}
