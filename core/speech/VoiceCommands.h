#pragma once

#include "draw/SpokenCommands.h"
#include "speech/SpeechClient.h"

#include <cstddef>
#include <filesystem>
#include <string>

class SpeechErrorLatch;
class VoiceHost;

// The host starts and stops the draw by voice. Alt+F9 (hot key 1) starts
// listening: the microphone's chunks go to the speech client's recognition
// and are kept raw in "record.pcm". Alt+F10 (hot key 2) stops it: the
// recognised text is fetched, drawn on the footer line, and acted on by the
// draw's phase, as the draw keys would act (SpokenCommands):
//   "开始" where the draw key starts a roll: "好的", the quiet request, 5 s,
//   then the roll starts;
//   "停" while a roll runs: "是", then the roll stops;
//   any other text starts or stops, with the start sequence or "是".
// A command word does only what it says: "停" never starts a draw and "开始"
// never stops one. A microphone lost while listening is said, and nothing
// half heard is acted on.
class VoiceCommands {
public:
    static constexpr int kChunkBytes = 4096;
    static constexpr int kResultWaitMs = 5000;
    // Polls of the result before giving up on it (a service that never says
    // "complete" must not hold the show for ever).
    static constexpr int kMaxResultPolls = 50;

    VoiceCommands(SpeechClient& client, SpeechErrorLatch& latch, std::string& statusText,
                  const std::filesystem::path& programFolder, VoiceHost& host,
                  SpokenCommands& draw);

    // Hot keys 1 and 2.
    void OnStartListeningKey();
    void OnStopListeningKey();

    void StartListening();
    void StopListening();

    // The device's notifications: opened, a chunk filled, closed.
    void OnWimOpen();
    void OnWimData(const char* data, std::size_t bytes);
    void OnWimClose();
    // The microphone went away while capturing; OnWimClose may still follow.
    void OnWimLost();

    bool listening() const { return m_listening; }
    bool capturing() const { return m_capturing; }
    const std::string& voiceText() const { return m_voiceText; } // GBK
    // The footer line: the voice text, or that the microphone was lost (GBK).
    const std::string& footerText() const;
    std::size_t recordedBytes() const { return m_recordedBytes; }
    const std::filesystem::path& recordFile() const { return m_recordFile; }

private:
    void react();
    void startDrawSequence(SpokenCommands::Word word);
    void stopDrawSequence(SpokenCommands::Word word);
    void endSession();
    void say(const std::string& text);

    SpeechClient& m_client;
    SpeechErrorLatch& m_latch;
    std::string& m_status;
    std::filesystem::path m_recordFile;
    VoiceHost& m_host;
    SpokenCommands& m_draw;

    bool m_listening = false;
    bool m_capturing = false;
    bool m_deviceOpen = false;
    bool m_inStopKey = false;
    bool m_closePending = false;
    bool m_lost = false; // the last listening lost its microphone
    std::size_t m_recordedBytes = 0;
    SpeechClient::Session m_session = SpeechClient::kNoSession;
    int m_audioStatus = 0;
    int m_endPointStatus = 0;
    int m_recognitionStatus = 0;
    int m_resultStatus = 0;
    std::string m_voiceText;
};
