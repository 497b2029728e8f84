#pragma once

#include <filesystem>
#include <functional>
#include <string>

class SpeechClient;
class SpeechErrorLatch;

// Speaks one line of the show: the text is synthesised through the speech
// client, its raw samples stored in "temp.pcm", wrapped into "temp.wav" and
// handed to the player, which plays it while the show goes on. Both files lie
// in the program folder and are overwritten by every call. Progress and the
// first failure go to the speech status text (see SpeechErrorLatch).
class Announcer {
public:
    // Starts playing a WAV file and returns at once; a later call cuts it off.
    using Play = std::function<void(const std::filesystem::path& wavFile)>;

    Announcer(SpeechClient& client, SpeechErrorLatch& latch, std::string& statusText,
              const std::filesystem::path& programFolder, Play play);

    void Announce(std::string text); // GBK

    const std::filesystem::path& pcmFile() const { return m_pcmFile; }
    const std::filesystem::path& wavFile() const { return m_wavFile; }

private:
    SpeechClient& m_client;
    SpeechErrorLatch& m_latch;
    std::string& m_status;
    std::filesystem::path m_pcmFile;
    std::filesystem::path m_wavFile;
    Play m_play;
};
