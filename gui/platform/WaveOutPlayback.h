#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <string>

// One sound from memory (16-bit PCM) played through the Windows audio API
// (waveOut), once or round and round until destroyed. The whole sound is one
// buffer that Windows plays from its own thread, looping it itself, so the
// program is not woken while a drum rolls.
class WaveOutPlayback {
public:
    using FailureHandler = std::function<void(const std::string& reason)>;

    WaveOutPlayback(const std::string& name, int sampleRate, int channels, QByteArray pcm,
                    bool loop, FailureHandler onFailure);
    // Silences the sound at once.
    ~WaveOutPlayback();
    WaveOutPlayback(const WaveOutPlayback&) = delete;
    WaveOutPlayback& operator=(const WaveOutPlayback&) = delete;

    // Whether the audio output can play samples of this rate and channel count.
    static bool formatSupported(int sampleRate, int channels);

private:
    struct Device;
    QByteArray m_pcm;
    std::unique_ptr<Device> m_device;
};
