#include "platform/WaveOutPlayback.h"

#include <array>
#include <mutex>
#include <vector>
#include <windows.h>
// mmsystem.h needs the types of windows.h before it.
#include <mmsystem.h>

// The device, its buffers and what it has played. The handle is opened and
// closed on the playback thread; playedFrames() asks it from another thread
// under the lock, so it never asks a closed device.
struct WaveOutPlayback::Device {
    std::mutex lock;
    HWAVEOUT handle = nullptr;
    HANDLE done = nullptr; // signalled by Windows whenever a buffer comes back
    std::array<WAVEHDR, kBuffers> headers{};
    std::array<std::vector<std::int16_t>, kBuffers> memory;
    // waveOut counts in 32 bits (samples, or bytes with some drivers): the
    // count wraps after hours, so it is widened here as it is read.
    std::uint64_t rawBase = 0;
    DWORD lastRaw = 0;
    std::uint64_t lastFrames = 0;
};

namespace {

WAVEFORMATEX formatFor(int sampleRate, int channels) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(channels * 2);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    return format;
}

std::string errorText(MMRESULT error) {
    wchar_t text[MAXERRORLENGTH] = {};
    if (waveOutGetErrorTextW(error, text, MAXERRORLENGTH) != MMSYSERR_NOERROR) {
        return "waveOut error " + std::to_string(error);
    }
    char utf8[MAXERRORLENGTH * 3] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

} // namespace

WaveOutPlayback::WaveOutPlayback(int sampleRate, int channels, Render render,
                                 FailureHandler onFailure)
    : m_sampleRate(sampleRate), m_channels(channels), m_render(std::move(render)),
      m_onFailure(std::move(onFailure)), m_device(std::make_unique<Device>()) {
    m_thread = std::thread([this] { run(); });
}

WaveOutPlayback::~WaveOutPlayback() {
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

// Opens the device, keeps every buffer filled and queued until the object
// goes, then returns the buffers and closes the device, all on this thread.
void WaveOutPlayback::run() {
    Device& d = *m_device;
    d.done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!d.done) {
        m_onFailure("cannot create an event for the sound output");
        return;
    }
    WAVEFORMATEX format = formatFor(m_sampleRate, m_channels);
    HWAVEOUT handle = nullptr;
    MMRESULT result = waveOutOpen(&handle, WAVE_MAPPER, &format,
                                  reinterpret_cast<DWORD_PTR>(d.done), 0, CALLBACK_EVENT);
    if (result != MMSYSERR_NOERROR) {
        CloseHandle(d.done);
        m_onFailure(errorText(result));
        return;
    }
    {
        std::lock_guard<std::mutex> guard(d.lock);
        d.handle = handle;
    }
    const std::size_t frames = static_cast<std::size_t>(m_sampleRate) * kBufferMilliseconds / 1000;
    int prepared = 0;
    for (; result == MMSYSERR_NOERROR && prepared < kBuffers; ++prepared) {
        d.memory[prepared].assign(frames * static_cast<std::size_t>(m_channels), 0);
        WAVEHDR& header = d.headers[prepared];
        header.lpData = reinterpret_cast<LPSTR>(d.memory[prepared].data());
        header.dwBufferLength =
            static_cast<DWORD>(d.memory[prepared].size() * sizeof(std::int16_t));
        result = waveOutPrepareHeader(handle, &header, sizeof(WAVEHDR));
        if (result == MMSYSERR_NOERROR) {
            m_render(d.memory[prepared].data(), frames);
            result = waveOutWrite(handle, &header, sizeof(WAVEHDR));
        }
    }
    // Windows plays the buffers in the order they were written and hands
    // each back (WHDR_DONE) as it finishes; each is filled again and queued
    // behind the others.
    int next = 0;
    while (result == MMSYSERR_NOERROR && !m_stop) {
        WaitForSingleObject(d.done, 100);
        while (!m_stop && (d.headers[next].dwFlags & WHDR_DONE)) {
            m_render(d.memory[next].data(), frames);
            result = waveOutWrite(handle, &d.headers[next], sizeof(WAVEHDR));
            if (result != MMSYSERR_NOERROR) {
                break;
            }
            next = (next + 1) % kBuffers;
        }
    }
    if (result != MMSYSERR_NOERROR && !m_stop) {
        m_onFailure(errorText(result));
    }
    {
        std::lock_guard<std::mutex> guard(d.lock);
        // The reset returns every buffer at once; only then may they be
        // unprepared and their memory freed.
        waveOutReset(handle);
        for (int i = 0; i < prepared; ++i) {
            waveOutUnprepareHeader(handle, &d.headers[i], sizeof(WAVEHDR));
        }
        waveOutClose(handle);
        d.handle = nullptr;
    }
    CloseHandle(d.done);
}

std::uint64_t WaveOutPlayback::playedFrames() const {
    Device& d = *m_device;
    std::lock_guard<std::mutex> guard(d.lock);
    if (!d.handle) {
        return d.lastFrames;
    }
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    if (waveOutGetPosition(d.handle, &time, sizeof time) != MMSYSERR_NOERROR) {
        return d.lastFrames;
    }
    // A driver may answer in bytes instead of the samples asked for.
    DWORD raw = 0;
    std::uint64_t perFrame = 1;
    if (time.wType == TIME_SAMPLES) {
        raw = time.u.sample;
    } else if (time.wType == TIME_BYTES) {
        raw = time.u.cb;
        perFrame = static_cast<std::uint64_t>(m_channels) * 2;
    } else {
        return d.lastFrames;
    }
    if (raw < d.lastRaw) {
        d.rawBase += std::uint64_t{1} << 32; // the 32-bit count wrapped
    }
    d.lastRaw = raw;
    d.lastFrames = (d.rawBase + raw) / perFrame;
    return d.lastFrames;
}
