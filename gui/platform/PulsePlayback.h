#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// The show's one sound stream through PulseAudio: 16-bit PCM asked for from
// `render` on libpulse's own thread, a few dozen milliseconds at a time, for
// as long as the object lives. What plays is mixed elsewhere (SoundMixer);
// this only carries it to the sound server and tells how much of it the
// server has played.
//
// Nothing here blocks: the connection and the stream come up on libpulse's
// thread, and a failure on the way is handed to `onFailure` there.
class PulsePlayback {
public:
    // Fills `frames` frames; runs on libpulse's thread.
    using Render = std::function<void(std::int16_t* out, std::size_t frames)>;
    using FailureHandler = std::function<void(const std::string& reason)>;

    // How much sound the server holds ahead of what is heard: a new sound is
    // heard this late at most. Short enough for a gong at the key press,
    // long enough that the thread wakes only some 25 times a second.
    static constexpr int kBufferedMilliseconds = 150;

    PulsePlayback(int sampleRate, int channels, Render render, FailureHandler onFailure);
    // Silences the stream at once.
    ~PulsePlayback();
    PulsePlayback(const PulsePlayback&) = delete;
    PulsePlayback& operator=(const PulsePlayback&) = delete;

    // Frames of the stream the server has played so far: what the room has
    // heard. Safe from any thread.
    std::uint64_t playedFrames() const;

private:
    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onWritable(pa_stream* stream, size_t bytes, void* self);
    void openStream();
    void fail(const std::string& what);

    int m_sampleRate;
    int m_channels;
    Render m_render;
    FailureHandler m_onFailure;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    bool m_failed = false;
};
