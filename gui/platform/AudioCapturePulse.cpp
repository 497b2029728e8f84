// The microphone through PulseAudio (Linux).
#include "platform/AudioCapture.h"

#include <QMetaObject>
#include <QPointer>
#include <atomic>
#include <future>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <thread>

// One capture, from open() to closed(). The thread owns the PulseAudio
// stream; it is shared with the object so that a run abandoned after a
// deadline can end on its own later without touching a destroyed object.
struct AudioCapture::Run {
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> abandoned{false};
};

namespace {

AudioCapture::Failure failureOf(int error) {
    switch (error) {
    case PA_ERR_CONNECTIONREFUSED:
    case PA_ERR_INVALIDSERVER:
        return AudioCapture::Failure::NoServer;
    case PA_ERR_NOENTITY:
        return AudioCapture::Failure::NoDevice;
    default:
        return AudioCapture::Failure::Other;
    }
}

} // namespace

AudioCapture::AudioCapture(QObject* parent) : QObject(parent) {}

AudioCapture::~AudioCapture() {
    if (m_run) {
        m_run->stop = true;
        m_run->abandoned = true; // nothing is delivered to a destroyed object
        if (m_run->thread.joinable()) {
            m_run->thread.join();
        }
    }
}

bool AudioCapture::open(QString& reason, int deadlineMs) {
    if (m_run) {
        reason = tr("the microphone is already open");
        m_failure = Failure::Other;
        return false;
    }
    auto run = std::make_shared<Run>();
    std::promise<int> connected; // 0, or the PulseAudio error
    std::future<int> answer = connected.get_future();
    QPointer<AudioCapture> self(this);

    run->thread = std::thread([run, self, connected = std::move(connected)]() mutable {
        pa_sample_spec spec{};
        spec.format = PA_SAMPLE_S16LE;
        spec.rate = kSampleRate;
        spec.channels = 1;
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.fragsize = kChunkBytes;
        int error = 0;
        pa_simple* stream = pa_simple_new(nullptr, "Zanfor", PA_STREAM_RECORD, nullptr,
                                          "voice commands", &spec, nullptr, &attr, &error);
        connected.set_value(stream ? 0 : (error ? error : PA_ERR_UNKNOWN));
        if (!stream) {
            return;
        }
        // Queued to the object's thread: chunks arrive there in the order read.
        const auto deliver = [&run, &self](auto&& call) {
            if (!run->abandoned) {
                QMetaObject::invokeMethod(self.data(), call, Qt::QueuedConnection);
            }
        };
        deliver([self] {
            if (self)
                emit self->opened();
        });
        QString lostReason;
        while (!run->stop) {
            QByteArray data(kChunkBytes, Qt::Uninitialized);
            if (pa_simple_read(stream, data.data(), static_cast<size_t>(data.size()), &error) < 0) {
                // Not asked to stop: the source or the server went away.
                lostReason = QString::fromUtf8(pa_strerror(error));
                break;
            }
            deliver([self, data] {
                if (self)
                    emit self->chunk(data);
            });
        }
        pa_simple_free(stream);
        deliver([self, lostReason] {
            if (self) {
                self->finish(lostReason);
            }
        });
    });

    if (answer.wait_for(std::chrono::milliseconds(deadlineMs)) != std::future_status::ready) {
        run->stop = true;
        run->abandoned = true;
        run->thread.detach(); // it ends by itself once the server answers or gives up
        reason = tr("the sound server does not answer");
        m_failure = Failure::NoAnswer;
        return false;
    }
    const int error = answer.get();
    if (error != 0) {
        run->thread.join();
        reason = QString::fromUtf8(pa_strerror(error));
        m_failure = failureOf(error);
        return false;
    }
    m_failure = Failure::None;
    m_run = std::move(run);
    return true;
}

void AudioCapture::reset() {
    if (m_run) {
        m_run->stop = true;
    }
}

void AudioCapture::finish(const QString& lostReason) {
    // The thread has sent its last word and is ending: joined at once.
    std::shared_ptr<Run> run = std::move(m_run);
    if (run && run->thread.joinable()) {
        run->thread.join();
    }
    if (!lostReason.isEmpty()) {
        emit lost(lostReason);
    }
    emit closed();
}
