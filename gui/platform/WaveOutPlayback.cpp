#include "platform/WaveOutPlayback.h"

#include <windows.h>
// mmsystem.h needs the types of windows.h before it.
#include <mmsystem.h>

struct WaveOutPlayback::Device {
    HWAVEOUT handle = nullptr;
    WAVEHDR header{};
    bool prepared = false;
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

bool WaveOutPlayback::formatSupported(int sampleRate, int channels) {
    if (sampleRate <= 0 || channels <= 0 || channels > 8) {
        return false;
    }
    WAVEFORMATEX format = formatFor(sampleRate, channels);
    return waveOutOpen(nullptr, WAVE_MAPPER, &format, 0, 0, WAVE_FORMAT_QUERY) == MMSYSERR_NOERROR;
}

WaveOutPlayback::WaveOutPlayback(const std::string&, int sampleRate, int channels, QByteArray pcm,
                                 bool loop, FailureHandler onFailure)
    : m_pcm(std::move(pcm)), m_device(std::make_unique<Device>()) {
    WAVEFORMATEX format = formatFor(sampleRate, channels);
    MMRESULT result = waveOutOpen(&m_device->handle, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
    if (result != MMSYSERR_NOERROR) {
        m_device->handle = nullptr;
        onFailure(errorText(result));
        return;
    }
    WAVEHDR& header = m_device->header;
    header.lpData = m_pcm.data();
    header.dwBufferLength = static_cast<DWORD>(m_pcm.size());
    if (loop) {
        // One buffer that is its own loop, played until the reset in the destructor.
        header.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
        header.dwLoops = 0xFFFFFFFF;
    }
    result = waveOutPrepareHeader(m_device->handle, &header, sizeof header);
    if (result == MMSYSERR_NOERROR) {
        m_device->prepared = true;
        result = waveOutWrite(m_device->handle, &header, sizeof header);
    }
    if (result != MMSYSERR_NOERROR) {
        onFailure(errorText(result));
    }
}

WaveOutPlayback::~WaveOutPlayback() {
    if (!m_device->handle) {
        return;
    }
    // The reset returns the buffer at once; only then may it be unprepared
    // and its memory freed.
    waveOutReset(m_device->handle);
    if (m_device->prepared) {
        waveOutUnprepareHeader(m_device->handle, &m_device->header, sizeof m_device->header);
    }
    waveOutClose(m_device->handle);
}
