#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <string>

class PcmStream;
struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// One sound from memory (16-bit PCM) played through PulseAudio, once or round
// and round until destroyed. The server asks for samples on libpulse's own
// thread, an eighth of a second's worth at a time, so a drum looping through
// a roll wakes the program a few times a second; an audio sink fed from the
// UI thread wakes it every 20 ms and makes the UI thread do the feeding.
//
// Nothing here blocks: the connection and the stream come up on libpulse's
// thread, and a failure on the way is handed to `onFailure` there.
class PulsePlayback {
public:
    using FailureHandler = std::function<void(const std::string& reason)>;

    // How much sound the server holds ahead of what is heard.
    static constexpr int kBufferedMilliseconds = 500;

    PulsePlayback(const std::string& name, int sampleRate, int channels, QByteArray pcm, bool loop,
                  FailureHandler onFailure);
    // Silences the sound at once.
    ~PulsePlayback();
    PulsePlayback(const PulsePlayback&) = delete;
    PulsePlayback& operator=(const PulsePlayback&) = delete;

    // Whether PulseAudio can play samples of this rate and channel count.
    static bool formatSupported(int sampleRate, int channels);

private:
    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onWritable(pa_stream* stream, size_t bytes, void* self);
    void openStream();
    void fail(const std::string& what);

    std::string m_name;
    int m_sampleRate;
    int m_channels;
    std::unique_ptr<PcmStream> m_pcm;
    FailureHandler m_onFailure;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    bool m_failed = false;
};
