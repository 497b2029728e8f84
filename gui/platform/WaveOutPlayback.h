#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// The show's one sound stream through the Windows audio API (waveOut):
// 16-bit PCM asked for from `render` on a thread of this object's own, a few
// dozen milliseconds at a time, for as long as the object lives. What plays
// is mixed elsewhere (SoundMixer); this only carries it to the device and
// tells how much of it the device has played.
class WaveOutPlayback {
public:
    // Fills `frames` frames; runs on the playback thread.
    using Render = std::function<void(std::int16_t* out, std::size_t frames)>;
    using FailureHandler = std::function<void(const std::string& reason)>;

    // Buffers handed to the device at once, and the length of each: about
    // as far ahead as the PulseAudio back end holds.
    static constexpr int kBuffers = 4;
    static constexpr int kBufferMilliseconds = 40;

    WaveOutPlayback(int sampleRate, int channels, Render render, FailureHandler onFailure);
    // Silences the stream at once and waits for the thread.
    ~WaveOutPlayback();
    WaveOutPlayback(const WaveOutPlayback&) = delete;
    WaveOutPlayback& operator=(const WaveOutPlayback&) = delete;

    // Frames of the stream the device has played so far. Safe from any thread.
    std::uint64_t playedFrames() const;

private:
    struct Device;
    void run();

    int m_sampleRate;
    int m_channels;
    Render m_render;
    FailureHandler m_onFailure;
    std::unique_ptr<Device> m_device;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
