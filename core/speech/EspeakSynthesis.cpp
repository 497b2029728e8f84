/*
 * Turns GBK text into 16 kHz mono samples, or into espeak phoneme strings, through espeak-ng. Text
 * is first made UTF-8 and corrected by TextForVoice. Then, under one process-wide lock, the
 * library is initialised once, this instance's speaker is set, and the library's samples are
 * gathered by a callback into a vector passed as user data. Resampling to 16 kHz with libsoxr
 * happens after the lock is released, and each failure is returned as a SpeechCode.
 */
#include "speech/EspeakSynthesis.h"

#include "base/FileIo.h"
#include "base/Gbk.h"
#include "speech/Pronunciation.h"
#include "speech/SpeechCodes.h"

#include <espeak-ng/speak_lib.h>
#include <mutex>
#include <soxr.h>

namespace {

// Every caller gets this rate, whatever rate the library reports.
constexpr int kOutputRate = 16000;

std::mutex& libraryLock() {
    static std::mutex lock;
    return lock;
}

// The folder holding espeak-ng-data: the program's own when it ships the
// voice data beside the executable (the Windows folder does), otherwise the
// system's (nullptr).
std::string dataParent() {
    const std::filesystem::path folder = FileIo::GetProgramFolder();
    if (!FileIo::FileExists(folder / "espeak-ng-data" / "phontab")) {
        return {};
    }
    return FileIo::NarrowPathForCLibrary(folder);
}

// The library's output rate once it is ready, or 0.
int initialise() {
    // The lambda runs once per process, so a failed start stays 0 and is never retried.
    static int rate = [] {
        const std::string parent = dataParent();
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0,
                                        parent.empty() ? nullptr : parent.c_str(),
                                        espeakINITIALIZE_DONT_EXIT);
        return r > 0 ? r : 0;
    }();
    return rate;
}

// Sets the speaker; the library keeps it until the next call.
bool useSpeaker(const EspeakSynthesis::Speaker& speaker) {
    // A variant gives a name such as "cmn-latn-pinyin+m3".
    std::string name = EspeakSynthesis::kVoice;
    if (!speaker.variant.empty()) {
        name += "+" + speaker.variant;
    }
    if (espeak_SetVoiceByName(name.c_str()) != EE_OK) {
        return false;
    }
    // A zero or negative speed or pitch falls back to 175 words a minute or pitch 50.
    espeak_SetParameter(espeakRATE, speaker.wordsPerMinute > 0 ? speaker.wordsPerMinute : 175, 0);
    espeak_SetParameter(espeakPITCH, speaker.pitch > 0 ? speaker.pitch : 50, 0);
    return true;
}

// The library's synthesis callback: each chunk is appended to the vector given as user data, and
// returning 0 lets synthesis go on.
int collect(short* wav, int count, espeak_EVENT* events) {
    auto* out = static_cast<std::vector<std::int16_t>*>(events->user_data);
    if (wav && count > 0) {
        out->insert(out->end(), wav, wav + count);
    }
    return 0; // go on
}

} // namespace

std::string EspeakSynthesis::TextForVoice(std::string_view gbkText) {
    return Pronunciation::FixShowSentences(Gbk::toUtf8(gbkText));
}

std::string EspeakSynthesis::phonemes(std::string_view gbkText) {
    const std::string text = TextForVoice(gbkText);
    std::lock_guard<std::mutex> guard(libraryLock());
    if (initialise() == 0 || !useSpeaker(m_speaker)) {
        return {};
    }
    std::string out;
    const void* at = text.c_str();
    // Each call reads up to the end of a clause and moves `at` on; null at the end.
    while (at) {
        if (const char* clause = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, 0)) {
            // A space goes only between two non-empty clauses.
            out += out.empty() || !*clause ? "" : " ";
            out += clause;
        }
    }
    return out;
}

int EspeakSynthesis::synthesize(std::string_view gbkText, std::vector<std::int16_t>& samples) {
    samples.clear();
    const std::string text = TextForVoice(gbkText);

    std::vector<std::int16_t> raw;
    int inputRate;
    {
        std::lock_guard<std::mutex> guard(libraryLock());
        inputRate = initialise();
        if (inputRate == 0 || !useSpeaker(m_speaker)) {
            return SpeechCode::kLoadModule;
        }
        // The callback is global library state, so it is set again under the lock before every
        // synthesis.
        espeak_SetSynthCallback(collect);
        // The length counts the terminating null; &raw reaches collect as user data, and
        // synchronous mode fills raw before this returns.
        const espeak_ERROR e = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                            espeakCHARS_UTF8, nullptr, &raw);
        if (e != EE_OK) {
            return SpeechCode::kTtsGeneral;
        }
    }
    if (raw.empty()) {
        return SpeechCode::kSuccess;
    }

    // Room for the converted length plus a margin: 22050 input samples at 22050 Hz give 16000 +
    // 16.
    samples.resize(raw.size() * kOutputRate / inputRate + 16);
    std::size_t produced = 0;
    const soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_error_t error =
        soxr_oneshot(inputRate, kOutputRate, 1, raw.data(), raw.size(), nullptr, samples.data(),
                     samples.size(), &produced, &io, &quality, nullptr);
    if (error) {
        samples.clear();
        return SpeechCode::kTtsGeneral;
    }
    // Keeps only the samples libsoxr actually wrote.
    samples.resize(produced);
    return SpeechCode::kSuccess;
}
