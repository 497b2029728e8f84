#include "platform/SoundServerProbe.h"

#include <chrono>
#include <pulse/context.h>
#include <pulse/mainloop.h>

SoundServerProbe::SoundServerProbe(int deadlineMs, QObject* parent)
    : QObject(parent), m_deadlineMs(deadlineMs) {}

SoundServerProbe::~SoundServerProbe() {
    m_cancel = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void SoundServerProbe::start() {
    if (m_running) {
        return;
    }
    if (m_thread.joinable()) {
        m_thread.join(); // a finished probe, its answer already posted
    }
    m_running = true;
    m_thread = std::thread([this] {
        const bool answers = serverAnswers(m_deadlineMs, m_cancel);
        m_running = false;
        // Queued to this object's thread; dropped if the object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, answers] { emit answered(answers); }, Qt::QueuedConnection);
    });
}

bool SoundServerProbe::serverAnswers(int deadlineMs, const std::atomic<bool>& cancel) {
    // The same lookup as Qt's own connection: PULSE_SERVER, the client
    // configuration, the user's runtime folder.
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "zanfor sound check");
    bool ready = false;
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
        while (!cancel && std::chrono::steady_clock::now() < end) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY) {
                ready = true;
                break;
            }
            if (!PA_CONTEXT_IS_GOOD(state)) {
                break;
            }
            if (pa_mainloop_prepare(loop, 50 * 1000) < 0 || pa_mainloop_poll(loop) < 0 ||
                pa_mainloop_dispatch(loop) < 0) {
                break;
            }
        }
        pa_context_disconnect(context);
    }
    if (context) {
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
    return ready;
}
