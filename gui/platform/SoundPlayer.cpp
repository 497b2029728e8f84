#include "platform/SoundPlayer.h"

#include "platform/PcmStream.h"
#include "platform/SoundClip.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>

// Why not QSoundEffect, the obvious choice for short WAV files: in Qt 6.4 it
// reports itself playing when no server takes the sound, it neither reloads
// nor restarts a file given to it again (an announcement rewrites the same
// file for every text), and an empty or cut file leaves its loader waiting
// forever, so destroying the effect, as the next sound must, hangs the UI
// thread. Decoding the file ourselves and feeding an audio sink avoids all three.

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {
    connect(&m_probe, &SoundServerProbe::answered, this, &SoundPlayer::onServerAnswered);
    m_probe.start();
}

// A sink destroyed while it still plays (or is still starting) runs the feed
// requests queued for it after its stream is gone, which aborts in libpulse:
// it is stopped first, as stop() always does.
SoundPlayer::~SoundPlayer() { stop(); }

void SoundPlayer::play(const QString& wavFile, bool loop) {
    stop();
    m_error.clear();

    const Result<SoundClip> clip = SoundClip::load(QFile::encodeName(wavFile).toStdString());
    if (!clip) {
        fail(tr("Cannot play %1: %2").arg(wavFile, QString::fromLocal8Bit(clip.error().c_str())));
        return;
    }

    Request request{wavFile, QAudioFormat(), QByteArray(), loop};
    request.format.setSampleRate(clip->sampleRate());
    request.format.setChannelCount(clip->channels());
    request.format.setSampleFormat(QAudioFormat::Int16);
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
    // A sink that has played a sound once to its end stays idle until here,
    // so that the tail of the sound still buffered by the server is heard.
    m_pending.reset();
    if (m_sink) {
        // Stopped first, then destroyed: Qt 6.4's PulseAudio sink runs the
        // events queued for it inside its destructor, after its stream is
        // gone, and a feed request among them aborts the program in libpulse
        // (seen under load). A stopped sink ignores such requests.
        m_sink->stop();
    }
    m_sink.reset();
    m_stream.reset();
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
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        fail(tr("No audio output: %1 is not played").arg(request.file));
        return;
    }
    if (!device.isFormatSupported(request.format)) {
        fail(tr("The audio output cannot play %1 (%2 Hz, %3 channels)")
                 .arg(request.file)
                 .arg(request.format.sampleRate())
                 .arg(request.format.channelCount()));
        return;
    }
    m_stream = std::make_unique<PcmStream>(std::move(request.pcm), request.loop);
    m_sink = std::make_unique<QAudioSink>(device, request.format);
    // The sink wakes the program each time its buffer runs low. The default
    // buffer is a few tens of milliseconds, which for the drum that loops
    // through a whole roll means a wake-up every few ticks; half a second
    // of sound ahead costs nothing here (the sound is in memory) and stop()
    // still cuts it off at once.
    m_sink->setBufferSize(request.format.bytesForDuration(kBufferedMicroseconds));
    m_sink->start(m_stream.get());
    if (m_sink->error() != QAudio::NoError) {
        stop();
        fail(tr("The audio output refused %1").arg(request.file));
    }
}

void SoundPlayer::fail(const QString& message) {
    m_error = message;
    emit failed(message);
}
