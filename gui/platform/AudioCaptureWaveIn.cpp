// The microphone through the Windows audio API (waveIn): the default
// recording device at 16 kHz, 16-bit mono, read on a thread of its own.
#include "platform/AudioCapture.h"

#include <QMetaObject>
#include <QPointer>
#include <array>
#include <atomic>
#include <future>
#include <thread>
#include <windows.h>
// mmsystem.h needs the types of windows.h before it.
#include <mmsystem.h>

// One capture, from open() to closed(). The thread owns the device; it is
// shared with the object so that a run abandoned after a deadline can end on
// its own later without touching a destroyed object.
struct AudioCapture::Run {
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> abandoned{false};
};

namespace {

// Buffers handed to Windows at once: while one is delivered, the others fill.
constexpr int kBuffers = 4;
// A buffer fills in 128 ms; none for this long means the device is gone.
constexpr DWORD kSilentDeviceMs = 2000;

AudioCapture::Failure failureOf(MMRESULT error) {
    switch (error) {
    case MMSYSERR_BADDEVICEID:
    case MMSYSERR_NODRIVER:
    case WAVERR_BADFORMAT:
        return AudioCapture::Failure::NoDevice;
    default:
        return AudioCapture::Failure::Other;
    }
}

QString errorText(MMRESULT error) {
    wchar_t text[MAXERRORLENGTH] = {};
    if (waveInGetErrorTextW(error, text, MAXERRORLENGTH) != MMSYSERR_NOERROR) {
        return QStringLiteral("waveIn error %1").arg(error);
    }
    return QString::fromWCharArray(text);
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
    std::promise<MMRESULT> connected;
    std::future<MMRESULT> answer = connected.get_future();
    QPointer<AudioCapture> self(this);

    run->thread = std::thread([run, self, connected = std::move(connected)]() mutable {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = kSampleRate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = kSampleRate * 2;
        HANDLE filled = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        HWAVEIN device = nullptr;
        MMRESULT result = waveInOpen(&device, WAVE_MAPPER, &format,
                                     reinterpret_cast<DWORD_PTR>(filled), 0, CALLBACK_EVENT);
        std::array<QByteArray, kBuffers> memory;
        std::array<WAVEHDR, kBuffers> headers{};
        int prepared = 0;
        for (; result == MMSYSERR_NOERROR && prepared < kBuffers; ++prepared) {
            memory[prepared] = QByteArray(kChunkBytes, Qt::Uninitialized);
            headers[prepared].lpData = memory[prepared].data();
            headers[prepared].dwBufferLength = kChunkBytes;
            result = waveInPrepareHeader(device, &headers[prepared], sizeof(WAVEHDR));
            if (result == MMSYSERR_NOERROR) {
                result = waveInAddBuffer(device, &headers[prepared], sizeof(WAVEHDR));
            }
        }
        if (result == MMSYSERR_NOERROR) {
            result = waveInStart(device);
        }
        connected.set_value(result);
        QString lostReason; // empty unless the device went away
        // Queued to the object's thread: chunks arrive there in the order read.
        const auto deliver = [&run, &self](auto&& call) {
            if (!run->abandoned) {
                QMetaObject::invokeMethod(self.data(), call, Qt::QueuedConnection);
            }
        };
        if (result == MMSYSERR_NOERROR) {
            deliver([self] {
                if (self)
                    emit self->opened();
            });
            int next = 0; // Windows fills the buffers in the order they were added
            // A device that goes away (a USB microphone unplugged) refuses the
            // buffers handed back to it, or stops returning them at all.
            DWORD quietSince = GetTickCount();
            while (!run->stop && lostReason.isEmpty()) {
                WaitForSingleObject(filled, 100);
                while (!run->stop && (headers[next].dwFlags & WHDR_DONE)) {
                    const QByteArray data(headers[next].lpData,
                                          static_cast<qsizetype>(headers[next].dwBytesRecorded));
                    deliver([self, data] {
                        if (self)
                            emit self->chunk(data);
                    });
                    headers[next].dwFlags &= ~WHDR_DONE;
                    const MMRESULT added = waveInAddBuffer(device, &headers[next], sizeof(WAVEHDR));
                    if (added != MMSYSERR_NOERROR) {
                        lostReason = errorText(added);
                        break;
                    }
                    next = (next + 1) % kBuffers;
                    quietSince = GetTickCount();
                }
                if (lostReason.isEmpty() && GetTickCount() - quietSince > kSilentDeviceMs) {
                    lostReason = QStringLiteral("the recording device stopped delivering sound");
                }
            }
        }
        if (device) {
            // The reset returns every buffer; only then may they be unprepared.
            waveInReset(device);
            for (int i = 0; i < prepared; ++i) {
                waveInUnprepareHeader(device, &headers[i], sizeof(WAVEHDR));
            }
            waveInClose(device);
        }
        CloseHandle(filled);
        if (result == MMSYSERR_NOERROR) {
            deliver([self, lostReason] {
                if (self) {
                    self->finish(lostReason);
                }
            });
        }
    });

    if (answer.wait_for(std::chrono::milliseconds(deadlineMs)) != std::future_status::ready) {
        run->stop = true;
        run->abandoned = true;
        run->thread.detach(); // it ends by itself once the device answers
        reason = tr("the sound device does not answer");
        m_failure = Failure::NoAnswer;
        return false;
    }
    const MMRESULT error = answer.get();
    if (error != MMSYSERR_NOERROR) {
        run->thread.join();
        reason = errorText(error);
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
