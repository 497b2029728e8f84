#include "speech/VoiceCommands.h"

#include "base/FileIo.h"
#include "speech/SpeechCodes.h"
#include "speech/SpeechErrorLatch.h"
#include "speech/SpeechParams.h"
#include "speech/SpeechSites.h"
#include "speech/SpeechTexts.h"
#include "speech/VoiceHost.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File open(const std::filesystem::path& path, const char* mode) {
    return File(FileIo::OpenStdioFile(path, mode), &std::fclose);
}

void printOpenError(int site) {
    std::cout << "fopen error," << site << std::endl;
}

bool contains(const std::string& text, const std::string& word) {
    return text.find(word) != std::string::npos;
}

} // namespace

VoiceCommands::VoiceCommands(SpeechClient& client, SpeechErrorLatch& latch, std::string& statusText,
                             const std::filesystem::path& programFolder, VoiceHost& host)
    : m_client(client), m_latch(latch), m_status(statusText),
      m_recordFile(programFolder / "record.pcm"), m_host(host) {}

void VoiceCommands::OnStartListeningKey() {
    if (m_listening) {
        return;
    }
    say(SpeechTexts::ListeningStarts());
    StartListening();
    m_listening = true;
}

void VoiceCommands::OnStopListeningKey() {
    if (!m_listening) {
        return;
    }
    // The device's closing is acted on after "我知道了", as the key's own
    // steps come first: it is held back while they run.
    m_inStopKey = true;
    StopListening();
    m_listening = false;
    say(SpeechTexts::ListeningEnds());
    m_inStopKey = false;
    if (m_closePending) {
        m_closePending = false;
        OnWimClose();
    }
}

void VoiceCommands::StartListening() {
    m_capturing = true;
    m_status = SpeechTexts::SpeakNow();

    std::string reason;
    if (!m_host.openCapture(reason)) {
        m_capturing = false;
        m_host.beep();
        m_host.showMessage(SpeechTexts::AudioCannotOpen(reason), SpeechTexts::Warning(),
                           MessageIcon::Exclamation);
        return;
    }
    m_deviceOpen = true;
    m_recordedBytes = 0;

    m_latch.clear();
    const int login = m_client.LoginForRecognition(SpeechParams::Login());
    if (login) {
        m_latch.ReportSpeechError(login, SpeechSite::kRecognitionLogin, m_status);
    }
    int error = 0;
    m_session = m_client.BeginRecognitionSession(nullptr, SpeechParams::Recognition(), error);
    if (error) {
        m_latch.ReportSpeechError(error, SpeechSite::kRecognitionBegin, m_status);
    }

    m_audioStatus = 0;
    m_endPointStatus = 0;
    m_recognitionStatus = 0;
    m_resultStatus = 0;
    m_voiceText.clear();
    m_audioStatus = AudioStatus::kContinue;

    if (!open(m_recordFile, "wb")) {
        printOpenError(SpeechSite::kRecordFileCreate);
    }
}

void VoiceCommands::OnWimOpen() {
    m_capturing = true;
}

void VoiceCommands::OnWimData(const char* data, std::size_t bytes) {
    File record = open(m_recordFile, "ab+");
    if (!record) {
        printOpenError(SpeechSite::kRecordFileAppend);
    }
    m_recordedBytes += bytes;
    if (!m_capturing) {
        m_host.closeCapture();
        return;
    }
    // While the show itself speaks, the microphone hears the show: that is
    // kept in record.pcm but never taken for the host's words.
    if (!m_host.announcementPlaying()) {
        const int code = m_client.WriteAudio(m_session, data, static_cast<unsigned>(bytes),
                                             m_audioStatus, m_endPointStatus, m_recognitionStatus);
        if (code) {
            m_latch.ReportSpeechError(code, SpeechSite::kAudioWrite, m_status);
        }
        if (m_recognitionStatus == RecStatus::kResultReady) {
            m_host.pause(200);
        }
    }
    if (record) {
        std::fwrite(data, 1, bytes, record.get());
    }
}

void VoiceCommands::StopListening() {
    m_capturing = false;
    m_status = SpeechTexts::ListeningStopped();

    // Without a device nothing was listened to, and there is no session to end.
    if (m_deviceOpen) {
        m_audioStatus = AudioStatus::kLast;
        const int code = m_client.WriteAudio(m_session, nullptr, 0, m_audioStatus, m_endPointStatus,
                                             m_recognitionStatus);
        if (code) {
            m_latch.ReportSpeechError(code, SpeechSite::kLastAudioWrite, m_status);
        }
        m_host.resetCapture();
    }
    m_host.pause(1000);
}

void VoiceCommands::OnWimClose() {
    if (m_inStopKey) {
        m_closePending = true;
        return;
    }
    m_deviceOpen = false;
    m_host.stopRollTimer();

    for (int poll = 0; poll < kMaxResultPolls; ++poll) {
        int error = 0;
        const char* text = m_client.GetResult(m_session, m_resultStatus, kResultWaitMs, error);
        if (error) {
            m_latch.ReportSpeechError(error, SpeechSite::kGetResult, m_status);
            break;
        }
        if (m_resultStatus == RecStatus::kComplete) {
            m_voiceText = text ? text : "";
            break;
        }
        if (m_resultStatus == RecStatus::kResultReady) {
            m_voiceText = text ? text : "";
        }
        m_host.pause(200);
    }

    int code = m_client.EndRecognitionSession(m_session, nullptr);
    if (code) {
        m_latch.ReportSpeechError(code, SpeechSite::kRecognitionEnd, m_status);
    }
    code = m_client.LogoutAfterRecognition();
    if (code) {
        m_latch.ReportSpeechError(code, SpeechSite::kRecognitionLogout, m_status);
    }
    m_session = SpeechClient::kNoSession;

    if (!m_latch.isSet()) {
        m_status = SpeechTexts::Recognised();
    }
    if (m_recordedBytes > 0) {
        m_capturing = false;
        if (!m_voiceText.empty()) {
            m_host.invalidateFooter();
            react();
        }
    }
    // The roll stopped for the result goes on if the draw still rolls.
    m_host.resumeRollTimer();
}

void VoiceCommands::react() {
    const bool startWord = contains(m_voiceText, SpeechTexts::StartWord());
    const bool stopWord = !startWord && contains(m_voiceText, SpeechTexts::StopWord());
    const bool drawRuns = m_host.rolling() || m_host.extraRolling();
    if (startWord) {
        if (!drawRuns) {
            startDrawSequence();
        }
    } else if (stopWord) {
        if (drawRuns) {
            stopDrawSequence();
        }
    } else if (drawRuns) {
        stopDrawSequence();
    } else {
        startDrawSequence();
    }
}

void VoiceCommands::startDrawSequence() {
    say(SpeechTexts::Agreed());
    m_host.pause(100);
    say(SpeechTexts::QuietPlease());
    m_host.pause(5000);
    m_host.draw(true);
}

void VoiceCommands::stopDrawSequence() {
    say(SpeechTexts::Yes());
    m_host.pause(100);
    m_host.draw(true);
}

void VoiceCommands::say(const std::string& text) {
    m_host.announce(text);
}
