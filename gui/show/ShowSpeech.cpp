#include "show/ShowSpeech.h"

#include "base/Gbk.h"
#include "draw/DrawCycle.h"
#include "draw/DrawTexts.h"
#include "platform/SoundPlayer.h"
#include "show/ShowSpeechHost.h"
#include "speech/BuiltInTemplates.h"
#include "speech/CommandWordRecognizer.h"
#include "speech/EspeakSynthesis.h"
#include "speech/OperatorExamples.h"
#include "speech/Pronunciation.h"
#include "speech/SpeechTexts.h"

#include <QApplication>
#include <QFile>
#include <iostream>

namespace {

// The room's echo after the last sample of the show's voice was played.
constexpr qint64 kEchoTailMs = 300;

// Error lines go to standard output too, in the terminal's encoding.
void printLine(const std::string& gbkLine) {
    std::cout << Gbk::toUtf8(gbkLine) << std::endl;
}

std::vector<CommandTemplate> commandExamples(const std::filesystem::path& programFolder) {
    std::vector<CommandTemplate> examples = BuiltInCommandTemplates();
    for (CommandTemplate& own : OperatorExamples::Load(programFolder)) {
        examples.push_back(std::move(own));
    }
    return examples;
}

std::unique_ptr<CommandWordRecognizer> makeRecognizer(CommandWordRecognizer*& keep,
                                                      const std::filesystem::path& programFolder) {
    auto recognizer = std::make_unique<CommandWordRecognizer>(commandExamples(programFolder));
    keep = recognizer.get();
    return recognizer;
}

} // namespace

ShowSpeech::ShowSpeech(DrawCycle& draw, ShowSpeechHost& host, SoundPlayer& sound,
                       const std::filesystem::path& programFolder, QObject* parent)
    : QObject(parent), m_draw(draw), m_host(host), m_sound(sound), m_programFolder(programFolder),
      m_client(std::make_unique<EspeakSynthesis>(), makeRecognizer(m_recognizer, programFolder)),
      m_latch(printLine),
      // Each line waits in the sound queue for the lines before it.
      m_announcer(m_client, m_latch, m_status, programFolder,
                  [this](const std::filesystem::path& wav) {
                      m_sound.say(QString::fromStdString(wav.u8string()));
                  }),
      m_commands(m_client, m_latch, m_status, programFolder, *this, draw) {
    connect(&m_capture, &AudioCapture::opened, this, [this] { m_commands.OnWimOpen(); });
    connect(&m_capture, &AudioCapture::chunk, this, [this](const QByteArray& data) {
        m_commands.OnWimData(data.constData(), std::size_t(data.size()));
    });
    connect(&m_capture, &AudioCapture::lost, this, [this] { m_commands.OnWimLost(); });
    connect(&m_capture, &AudioCapture::closed, this, &ShowSpeech::onCaptureClosed);
}

// The drum of a roll stays quiet while the show listens to the room, and
// comes back once it has answered, if the roll still runs.
void ShowSpeech::onCaptureClosed() {
    m_commands.OnWimClose();
    m_sound.holdLoop(false);
}

ShowSpeech::~ShowSpeech() = default;

void ShowSpeech::OnStartListeningKey() {
    if (!m_commands.listening()) {
        m_recognizer->setTemplates(commandExamples(m_programFolder));
    }
    m_commands.OnStartListeningKey();
}

void ShowSpeech::Announce(const std::string& text) {
    m_announcer.Announce(text);
}

void ShowSpeech::AnnounceWinners(const std::vector<std::string>& entries, bool readNames,
                                 const NameReadings& readings) {
    std::string text = DrawTexts::WinnersFollow();
    if (readNames) {
        text += Pronunciation::SpokenWinnerNames(entries, readings);
    }
    Announce(text);
}

bool ShowSpeech::openCapture(std::string& reason) {
    QString why;
    if (m_capture.open(why)) {
        m_sound.holdLoop(true);
        return true;
    }
    switch (m_capture.failure()) {
    case AudioCapture::Failure::NoServer:
        reason = SpeechTexts::NoSoundServer();
        break;
    case AudioCapture::Failure::NoDevice:
        reason = SpeechTexts::NoMicrophone();
        break;
    case AudioCapture::Failure::NoAnswer:
        reason = SpeechTexts::SoundServerSilent();
        break;
    default:
        reason = Gbk::fromUtf8(why.toStdString());
        break;
    }
    return false;
}

void ShowSpeech::resetCapture() {
    m_capture.reset();
}

void ShowSpeech::closeCapture() {
    // The capture thread ends by itself after a reset; closed() follows.
}

void ShowSpeech::beep() {
    QApplication::beep();
}

void ShowSpeech::showMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) {
    m_host.showMessage(text, caption, icon);
}

// The microphone hears the show while it speaks, and the room's echo a
// moment after: neither is taken for the host's words.
bool ShowSpeech::announcementPlaying() const {
    if (m_sound.speaking()) {
        m_sinceSpoken.start();
        return true;
    }
    return m_sinceSpoken.isValid() && m_sinceSpoken.elapsed() < kEchoTailMs;
}

void ShowSpeech::pause(int milliseconds) {
    m_host.pause(milliseconds);
}

void ShowSpeech::stopRollTimer() {
    m_host.stopRollTimer();
}

void ShowSpeech::resumeRollTimer() {
    if (m_draw.rollMoves() && !m_host.rollTimerActive()) {
        m_host.startRollTimer();
    }
}

void ShowSpeech::invalidateFooter() {
    m_host.invalidateFooter();
}
