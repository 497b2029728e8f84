/*
 * Plays one PulseAudio stream from a threaded mainloop. The constructor starts the connection,
 * onContextState opens the stream once the context is ready, and onWritable fills the server's
 * buffer from m_render. Every callback runs on libpulse's thread with the loop lock held, so
 * playedFrames and the destructor take that lock before they touch the stream. fail reports only
 * the first failure; any later one is dropped.
 */
#include "platform/PulsePlayback.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/sample.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

namespace {

pa_sample_spec specFor(int sampleRate, int channels) {
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = static_cast<uint32_t>(sampleRate);
    spec.channels = static_cast<uint8_t>(channels);
    return spec;
}

} // namespace

PulsePlayback::PulsePlayback(int sampleRate, int channels, Render render, FailureHandler onFailure)
    : m_sampleRate(sampleRate), m_channels(channels), m_render(std::move(render)),
      m_onFailure(std::move(onFailure)) {
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop) {
        m_failed = true;
        m_onFailure("cannot start the sound thread");
        return;
    }
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Zanfor");
    if (!m_context) {
        m_failed = true;
        m_onFailure("cannot reach the sound server");
        return;
    }
    pa_context_set_state_callback(m_context, &PulsePlayback::onContextState, this);
    // Held across the connect and the start, so no state callback can reach openStream before the
    // constructor has finished.
    pa_threaded_mainloop_lock(m_loop);
    const bool started =
        pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
        pa_threaded_mainloop_start(m_loop) >= 0;
    if (!started) {
        // Going through fail, not m_onFailure, adds the server's reason and sets m_failed, so a
        // later FAILED state is not reported a second time.
        fail("cannot reach the sound server");
    }
    pa_threaded_mainloop_unlock(m_loop);
}

PulsePlayback::~PulsePlayback() {
    if (m_loop) {
        pa_threaded_mainloop_lock(m_loop);
    }
    if (m_stream) {
        // The callbacks are cleared before the disconnect, so the state changes it causes cannot
        // call back into an object being destroyed.
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
    }
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    if (m_loop) {
        // The lock is released first, because stopping waits for the loop thread, and that thread
        // cannot finish while the lock is held here.
        pa_threaded_mainloop_unlock(m_loop);
        pa_threaded_mainloop_stop(m_loop);
        pa_threaded_mainloop_free(m_loop);
    }
}

// The server's own clock of the stream, interpolated between its updates:
// the time of the sample leaving the speaker now.
std::uint64_t PulsePlayback::playedFrames() const {
    if (!m_loop) {
        return 0;
    }
    pa_threaded_mainloop_lock(m_loop);
    pa_usec_t played = 0;
    const bool known = m_stream && pa_stream_get_state(m_stream) == PA_STREAM_READY &&
                       pa_stream_get_time(m_stream, &played) == 0;
    pa_threaded_mainloop_unlock(m_loop);
    // Multiplying before dividing keeps precision: 1.5 s played at 48000 Hz is 1,500,000 µs ×
    // 48000 / 1,000,000 = 72,000 frames.
    return known ? played * static_cast<std::uint64_t>(m_sampleRate) / 1000000u : 0;
}

// Runs on libpulse's thread, as do the callbacks below.
void PulsePlayback::onContextState(pa_context* context, void* self) {
    auto* playback = static_cast<PulsePlayback*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        playback->openStream();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        playback->fail("the sound server closed the connection");
        break;
    default:
        break;
    }
}

void PulsePlayback::openStream() {
    const pa_sample_spec spec = specFor(m_sampleRate, m_channels);
    // Runs on the loop thread with the lock already held, so no locking is done here.
    m_stream = pa_stream_new(m_context, "Zanfor", &spec, nullptr);
    if (!m_stream) {
        fail("the sound server refused the sound");
        return;
    }
    pa_stream_set_state_callback(m_stream, &PulsePlayback::onStreamState, this);
    pa_stream_set_write_callback(m_stream, &PulsePlayback::onWritable, this);
    // kBufferedMilliseconds ahead, asked for in quarters. The server picks
    // the sink's latency itself: asking it to fit the sink to this buffer
    // (ADJUST_LATENCY) made the null sink wake every few hundred microseconds.
    const uint32_t ahead = static_cast<uint32_t>(
        pa_usec_to_bytes(static_cast<pa_usec_t>(kBufferedMilliseconds) * 1000, &spec));
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    // At 48000 Hz stereo, 150 ms is 7200 frames of 4 bytes, that is 28,800 bytes; minreq is then
    // 7200 bytes, or 37.5 ms.
    attr.tlength = ahead;
    // -1 leaves the prebuffer, the maximum length and the fragment size to the server.
    attr.prebuf = static_cast<uint32_t>(-1);
    attr.minreq = ahead / 4;
    attr.fragsize = static_cast<uint32_t>(-1);
    // The server's clock of the stream is what tells when a sound was heard.
    const pa_stream_flags_t flags =
        static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_playback(m_stream, nullptr, &attr, flags, nullptr, nullptr) < 0) {
        fail("the sound server refused the sound");
    }
}

void PulsePlayback::onStreamState(pa_stream* stream, void* self) {
    // Only FAILED is reported; other states need no action.
    if (pa_stream_get_state(stream) == PA_STREAM_FAILED) {
        static_cast<PulsePlayback*>(self)->fail("the sound server stopped the sound");
    }
}

void PulsePlayback::onWritable(pa_stream* stream, size_t bytes, void* self) {
    auto* playback = static_cast<PulsePlayback*>(self);
    const size_t frameBytes = static_cast<size_t>(playback->m_channels) * sizeof(std::int16_t);
    // The server may hand back less room than it asked for, so this repeats until less than a
    // frame is left. Only whole frames are rendered: with 2 channels a frame is 4 bytes, and 10
    // bytes become 2 frames with 2 bytes left over.
    while (bytes >= frameBytes) {
        void* buffer = nullptr;
        size_t size = bytes;
        if (pa_stream_begin_write(stream, &buffer, &size) < 0 || !buffer || size < frameBytes) {
            playback->fail("the sound server took no samples");
            return;
        }
        const size_t frames = size / frameBytes;
        playback->m_render(static_cast<std::int16_t*>(buffer), frames);
        if (pa_stream_write(stream, buffer, frames * frameBytes, nullptr, 0, PA_SEEK_RELATIVE) <
            0) {
            playback->fail("the sound server took no samples");
            return;
        }
        bytes -= frames * frameBytes;
    }
}

void PulsePlayback::fail(const std::string& what) {
    if (m_failed) {
        return;
    }
    m_failed = true;
    // The server's error is appended in parentheses only when libpulse holds a nonzero code.
    const int code = m_context ? pa_context_errno(m_context) : 0;
    m_onFailure(code != 0 ? what + " (" + pa_strerror(code) + ")" : what);
}
