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
                             const std::filesystem::path& programFolder, VoiceHost& host,
                             SpokenCommands& draw)
    : m_client(client), m_latch(latch), m_status(statusText),
      m_recordFile(programFolder / "record.pcm"), m_host(host), m_draw(draw) {}

const std::string& VoiceCommands::footerText() const {
    return m_lost ? SpeechTexts::MicrophoneLost() : m_voiceText;
}

void VoiceCommands::OnStartListeningKey() {
    if (m_listening) {
        return;
    }
    // From here until the show has answered, the host is giving a command.
    m_draw.commandUnderWay(true);
    if (m_lost) {
        m_lost = false;
        m_host.invalidateFooter();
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
    } else if (!m_deviceOpen) {
        m_draw.commandUnderWay(false); // no microphone: no closing will follow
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
    if (m_lost) {
        return; // told already; nothing of it is acted on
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

    endSession();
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
    m_draw.commandUnderWay(false);
}

// The microphone went away in the middle of listening (unplugged, the sound
// server ended): what was captured is at best half a command, so the
// recognition is ended unheard. The show says so, and shows it on the footer
// line, where the heard text would be: with the sound server gone the room
// may not hear it.
void VoiceCommands::OnWimLost() {
    if (!m_deviceOpen || m_lost) {
        return;
    }
    m_lost = true;
    m_deviceOpen = false;
    m_capturing = false;
    m_listening = false;
    endSession();
    m_voiceText.clear();
    m_host.invalidateFooter();
    say(SpeechTexts::MicrophoneLost());
    m_status = SpeechTexts::MicrophoneLost(); // after the synthesis's own progress
    m_draw.commandUnderWay(false);
}

void VoiceCommands::endSession() {
    int code = m_client.EndRecognitionSession(m_session, nullptr);
    if (code) {
        m_latch.ReportSpeechError(code, SpeechSite::kRecognitionEnd, m_status);
    }
    code = m_client.LogoutAfterRecognition();
    if (code) {
        m_latch.ReportSpeechError(code, SpeechSite::kRecognitionLogout, m_status);
    }
    m_session = SpeechClient::kNoSession;
}

// The word is answered by the draw's phase, as a key would be; the draw
// checks again when it carries it out, after the show's answer.
void VoiceCommands::react() {
    using Word = SpokenCommands::Word;
    const Word word = contains(m_voiceText, SpeechTexts::StartWord())  ? Word::Start
                      : contains(m_voiceText, SpeechTexts::StopWord()) ? Word::Stop
                                                                       : Word::Other;
    switch (m_draw.answerTo(word)) {
    case SpokenCommands::Answer::Starts:
        startDrawSequence(word);
        break;
    case SpokenCommands::Answer::Stops:
        stopDrawSequence(word);
        break;
    case SpokenCommands::Answer::Nothing:
        break;
    }
}

void VoiceCommands::startDrawSequence(SpokenCommands::Word word) {
    say(SpeechTexts::Agreed());
    m_host.pause(100);
    say(SpeechTexts::QuietPlease());
    m_host.pause(5000);
    m_draw.carryOut(word);
}

void VoiceCommands::stopDrawSequence(SpokenCommands::Word word) {
    say(SpeechTexts::Yes());
    m_host.pause(100);
    m_draw.carryOut(word);
}

void VoiceCommands::say(const std::string& text) {
    m_host.announce(text);
}
