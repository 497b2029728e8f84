#include "SoundPlayer.h"

#include "PcmStream.h"
#include "SoundClip.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>

// Why not QSoundEffect, the obvious choice for short WAV files: in Qt 6.4 it
// reports itself playing when no server takes the sound, it neither reloads
// nor restarts a file given to it again (an announcement rewrites the same
// file for every text), and an empty or cut file leaves its loader waiting
// forever, so destroying the effect, as the next sound must, hangs the UI
// thread. Decoding the file ourselves and feeding an audio sink avoids all three.

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::play(const QString& wavFile, bool loop) {
    stop();
    m_error.clear();

    std::string reason;
    const std::optional<SoundClip> clip =
        SoundClip::load(QFile::encodeName(wavFile).toStdString(), reason);
    if (!clip) {
        fail(tr("Cannot play %1: %2").arg(wavFile, QString::fromLocal8Bit(reason.c_str())));
        return;
    }

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        fail(tr("No audio output: %1 is not played").arg(wavFile));
        return;
    }
    QAudioFormat format;
    format.setSampleRate(clip->sampleRate());
    format.setChannelCount(clip->channels());
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        fail(tr("The audio output cannot play %1 (%2 Hz, %3 channels)")
                 .arg(wavFile)
                 .arg(clip->sampleRate())
                 .arg(clip->channels()));
        return;
    }

    const std::vector<int16_t>& samples = clip->samples();
    QByteArray pcm(reinterpret_cast<const char*>(samples.data()),
                   static_cast<qsizetype>(samples.size() * sizeof(int16_t)));
    m_stream = std::make_unique<PcmStream>(std::move(pcm), loop);
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->start(m_stream.get());
    if (m_sink->error() != QAudio::NoError) {
        stop();
        fail(tr("The audio output refused %1").arg(wavFile));
    }
}

void SoundPlayer::stop() {
    // A sink that has played a sound once to its end stays idle until here,
    // so that the tail of the sound still buffered by the server is heard.
    m_sink.reset();
    m_stream.reset();
}

void SoundPlayer::fail(const QString& message) {
    m_error = message;
    emit failed(message);
}
