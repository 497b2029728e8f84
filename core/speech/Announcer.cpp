/*
 * Runs one announcement from login to playback. It logs in, opens a session and puts the text,
 * then pulls audio chunks into the PCM file until the client reports done or an error. It then
 * ends the session, logs out, converts the PCM file to WAV and hands the WAV to the player. Errors
 * are reported to the latch but do not stop the sequence. Only a PCM file that cannot be opened
 * ends it early, after the session is ended and the client logged out. The status becomes
 * "synthesised" only when the latch holds no error at the end.
 */
#include "speech/Announcer.h"

#include "base/FileIo.h"
#include "speech/CWaveHeader.h"
#include "speech/SpeechClient.h"
#include "speech/SpeechCodes.h"
#include "speech/SpeechErrorLatch.h"
#include "speech/SpeechParams.h"
#include "speech/SpeechSites.h"
#include "speech/SpeechTexts.h"

#include <cstdio>
#include <memory>

Announcer::Announcer(SpeechClient& client, SpeechErrorLatch& latch, std::string& statusText,
                     const std::filesystem::path& programFolder, Play play)
    : m_client(client), m_latch(latch), m_status(statusText), m_pcmFile(programFolder / "temp.pcm"),
      m_wavFile(programFolder / "temp.wav"), m_play(std::move(play)) {}

void Announcer::Announce(std::string text) {
    m_status = SpeechTexts::Synthesising();
    // Cleared so that isSet() at the end reflects only this announcement.
    m_latch.clear();

    const int login = m_client.LoginForSynthesis(SpeechParams::Login());
    // A failed login is reported, and synthesis is still attempted.
    if (login) {
        m_latch.ReportSpeechError(login, SpeechSite::kSynthesisLogin, m_status);
    }
    const std::string& params = SpeechParams::Synthesis();
    int error = 0;
    const SpeechClient::Session session = m_client.BeginSynthesisSession(params, error);
    if (error) {
        m_latch.ReportSpeechError(error, SpeechSite::kSynthesisBegin, m_status);
    }
    error = m_client.PutText(session, text, params);
    if (error) {
        m_latch.ReportSpeechError(error, SpeechSite::kTextPut, m_status);
    }

    // The unique_ptr closes the file on the early return below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> pcm(FileIo::OpenStdioFile(m_pcmFile, "wb"),
                                                        &std::fclose);
    if (!pcm) {
        m_status = SpeechTexts::FileOpenFailed(SpeechSite::kPcmFileOpen);
        m_client.EndSynthesisSession(session, nullptr);
        m_client.LogoutAfterSynthesis();
        return;
    }
    int status = 0;
    bool written = true;
    // An error left by PutText skips the loop entirely, and an error from GetAudio ends it.
    while (error == 0 && status != SynthStatus::kDone) {
        unsigned length = 0;
        const void* chunk = m_client.GetAudio(session, length, status, error);
        if (error) {
            m_latch.ReportSpeechError(error, SpeechSite::kAudioGet, m_status);
        }
        if (chunk && length > 0) {
            // The `&& written` keeps one short write sticky across later chunks.
            written = std::fwrite(chunk, 1, length, pcm.get()) == length && written;
        }
    }
    // Released so the file is not closed twice; a failure on close, where buffered data is
    // flushed, counts as a failed write.
    written = std::fclose(pcm.release()) == 0 && written;

    int code = m_client.EndSynthesisSession(session, nullptr);
    if (code) {
        m_latch.ReportSpeechError(code, SpeechSite::kSynthesisEnd, m_status);
    }
    code = m_client.LogoutAfterSynthesis();
    if (code) {
        m_latch.ReportSpeechError(code, SpeechSite::kSynthesisLogout, m_status);
    }

    CWaveHeader header;
    code = header.ConvertPcmToWav(m_pcmFile, m_wavFile);
    // A PCM file cut short by a full disk would play part of the text as if
    // all were well: it is the PCM file's failure, and said so.
    if (code == SpeechCode::kWavSuccess && !written) {
        code = SpeechCode::kPcmOutFileError;
    }
    // Reported whatever the code, the success code included.
    m_latch.ReportSpeechError(code, SpeechSite::kPcmToWav, m_status);

    // The player is handed the WAV file even after earlier errors.
    m_play(m_wavFile);
    if (!m_latch.isSet()) {
        m_status = SpeechTexts::Synthesised();
    }
}
