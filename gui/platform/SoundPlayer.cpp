#include "platform/SoundPlayer.h"

#include "platform/QtText.h"
#include "platform/SoundClip.h"
#include "platform/SystemPlayback.h"

#include <QPointer>
#include <filesystem>

// Why not QSoundEffect, the obvious choice for short WAV files: in Qt 6.4 it
// reports itself playing when no server takes the sound, it neither reloads
// nor restarts a file given to it again (an announcement rewrites the same
// file for every text), and an empty or cut file leaves its loader waiting
// forever, so destroying the effect, as the next sound must, hangs the UI
// thread. Decoding the file ourselves and handing the samples to the platform's
// audio output (PulseAudio, Windows' waveOut) avoids all three.

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {
    connect(&m_probe, &SoundServerProbe::answered, this, &SoundPlayer::onServerAnswered);
    m_probe.start();
}

SoundPlayer::~SoundPlayer() {
    stop();
}

void SoundPlayer::play(const QString& wavFile, bool loop) {
    stop();
    m_error.clear();

    const Result<SoundClip> clip = SoundClip::load(QtText::toPath(wavFile));
    if (!clip) {
        fail(tr("Cannot play %1: %2").arg(wavFile, QString::fromLocal8Bit(clip.error().c_str())));
        return;
    }

    Request request{wavFile, clip->sampleRate(), clip->channels(), QByteArray(), loop};
    const std::vector<int16_t>& samples = clip->samples();
    request.pcm = QByteArray(reinterpret_cast<const char*>(samples.data()),
                             static_cast<qsizetype>(samples.size() * sizeof(int16_t)));

    switch (m_server) {
    case Server::Answers:
        startOutput(std::move(request));
        break;
    case Server::Unknown:
        m_pending = std::move(request);
        break;
    case Server::Silent:
        fail(tr("No sound server answers: %1 is not played").arg(wavFile));
        m_probe.start(); // a server started since is found for the next sound
        break;
    }
}

void SoundPlayer::stop() {
    // A sound played once to its end stays connected until here, so that
    // the tail of it still buffered by the server is heard.
    m_pending.reset();
    m_playback.reset();
    ++m_generation; // a failure reported for the sound just stopped is old news
}

void SoundPlayer::onServerAnswered(bool answers) {
    m_server = answers ? Server::Answers : Server::Silent;
    if (!m_pending) {
        return;
    }
    Request request = std::move(*m_pending);
    m_pending.reset();
    if (answers) {
        startOutput(std::move(request));
    } else {
        fail(tr("No sound server answers: %1 is not played").arg(request.file));
    }
}

void SoundPlayer::startOutput(Request request) {
    if (!SystemPlayback::formatSupported(request.sampleRate, request.channels)) {
        fail(tr("The audio output cannot play %1 (%2 Hz, %3 channels)")
                 .arg(request.file)
                 .arg(request.sampleRate)
                 .arg(request.channels));
        return;
    }
    // A failure is found on the sound thread; it is told here, on this one.
    const QPointer<SoundPlayer> self(this);
    const quint64 generation = m_generation;
    const QString file = request.file;
    auto onFailure = [self, generation, file](const std::string& reason) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, generation, file, text = QString::fromStdString(reason)] {
                if (self && self->m_generation == generation) {
                    self->stop();
                    self->fail(tr("The audio output refused %1: %2").arg(file, text));
                }
            },
            Qt::QueuedConnection);
    };
    m_playback = std::make_unique<SystemPlayback>(request.file.toStdString(), request.sampleRate,
                                                  request.channels, std::move(request.pcm),
                                                  request.loop, onFailure);
}

void SoundPlayer::fail(const QString& message) {
    m_error = message;
    emit failed(message);
}
