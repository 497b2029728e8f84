#include "platform/SoundServerProbe.h"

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
