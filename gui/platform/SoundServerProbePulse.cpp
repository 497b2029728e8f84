// Whether a PulseAudio server answers (Linux).
#include "platform/SoundServerProbe.h"

#include <chrono>
#include <pulse/context.h>
#include <pulse/mainloop.h>

bool SoundServerProbe::serverAnswers(int deadlineMs, const std::atomic<bool>& cancel) {
    // The same lookup as Qt's own connection: PULSE_SERVER, the client
    // configuration, the user's runtime folder.
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "zanfor sound check");
    bool ready = false;
    // pa_context_connect only starts the connection; the loop below drives it until the context is
    // ready, fails, the deadline passes or cancel is set.
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
        while (!cancel && std::chrono::steady_clock::now() < end) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY) {
                ready = true;
                break;
            }
            // A failed or terminated context ends the wait at once with false rather than spending
            // the rest of the deadline.
            if (!PA_CONTEXT_IS_GOOD(state)) {
                break;
            }
            // Each pass waits at most 50 ms (the time-out is in microseconds), so cancel and the
            // deadline are checked at least that often.
            if (pa_mainloop_prepare(loop, 50 * 1000) < 0 || pa_mainloop_poll(loop) < 0 ||
                pa_mainloop_dispatch(loop) < 0) {
                break;
            }
        }
        pa_context_disconnect(context);
    }
    // The context and the loop are released on every path, also when the context could not be made
    // or the connect failed.
    if (context) {
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
    return ready;
}
