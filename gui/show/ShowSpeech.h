#pragma once

#include "platform/AudioCapture.h"
#include "speech/Announcer.h"
#include "speech/SpeechClient.h"
#include "speech/SpeechErrorLatch.h"
#include "speech/VoiceCommands.h"
#include "speech/VoiceHost.h"

#include <QElapsedTimer>
#include <QObject>
#include <filesystem>
#include <string>
#include <vector>

class NameReadings;
class CommandWordRecognizer;
class DrawCycle;
class ShowSpeechHost;
class SoundPlayer;

// The show's voice and ears: announcements queued on the shared sound player,
// and voice commands heard through the microphone, both through one offline
// speech client. A voice command acts on the draw as the draw keys do; the
// window it runs in is reached only through ShowSpeechHost. The main window
// owns it and hands it hot keys 1 and 2 and every announcement of the draw.
class ShowSpeech : public QObject, public VoiceHost {
    Q_OBJECT
public:
    ShowSpeech(DrawCycle& draw, ShowSpeechHost& host, SoundPlayer& sound,
               const std::filesystem::path& programFolder, QObject* parent = nullptr);
    ~ShowSpeech() override;

    void Announce(const std::string& text); // GBK
    // "获奖人员名单如下：", followed by the winners' names when asked to read
    // them (list lines, GBK), with the operator's readings of names.
    void AnnounceWinners(const std::vector<std::string>& entries, bool readNames,
                         const NameReadings& readings);
    // Listening hears the built-in examples of the command words and the
    // operator's own recordings, as they are when it starts.
    void OnStartListeningKey();
    void OnStopListeningKey() { m_commands.OnStopListeningKey(); }

    // Progress and the first failure of the last synthesis or listening (GBK).
    const std::string& statusText() const { return m_status; }
    // The last recognised text (GBK).
    const std::string& voiceText() const { return m_commands.voiceText(); }
    // What the footer line shows: the last recognised text, or that the
    // microphone was lost (GBK).
    const std::string& footerText() const { return m_commands.footerText(); }
    const Announcer& announcer() const { return m_announcer; }
    const VoiceCommands& commands() const { return m_commands; }

    // VoiceHost
    bool openCapture(std::string& reason) override;
    void resetCapture() override;
    void closeCapture() override;
    void beep() override;
    void showMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override;
    void announce(const std::string& text) override { Announce(text); }
    bool announcementPlaying() const override;
    void pause(int milliseconds) override;
    void stopRollTimer() override;
    void resumeRollTimer() override;
    void invalidateFooter() override;

private:
    void onCaptureClosed();

    DrawCycle& m_draw;
    ShowSpeechHost& m_host;
    SoundPlayer& m_sound;
    std::filesystem::path m_programFolder;
    CommandWordRecognizer* m_recognizer = nullptr; // owned by m_client
    SpeechClient m_client;
    SpeechErrorLatch m_latch;
    std::string m_status;
    Announcer m_announcer;
    VoiceCommands m_commands;
    AudioCapture m_capture;
    // Since the show was last heard speaking: the room's echo dies away.
    mutable QElapsedTimer m_sinceSpoken;
};
