#include "show/ShowSpeech.h"

#include "base/Gbk.h"
#include "draw/DrawCycle.h"
#include "draw/DrawTexts.h"
#include "platform/SoundPlayer.h"
#include "show/CLotteryDlg.h"
#include "speech/BuiltInTemplates.h"
#include "speech/CWaveHeader.h"
#include "speech/CommandWordRecognizer.h"
#include "speech/EspeakSynthesis.h"
#include "speech/OperatorExamples.h"
#include "speech/Pronunciation.h"
#include "speech/SpeechTexts.h"

#include <QApplication>
#include <QFile>
#include <iostream>

namespace {

// What the loudspeaker still plays of an announcement after its last sample
// left the program (the sound server's buffering), and the room's echo.
constexpr qint64 kPlaybackTailMs = 400;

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

ShowSpeech::ShowSpeech(CLotteryDlg& window, SoundPlayer& sound,
                       const std::filesystem::path& programFolder)
    : QObject(&window), m_window(window), m_sound(sound), m_programFolder(programFolder),
      m_client(std::make_unique<EspeakSynthesis>(), makeRecognizer(m_recognizer, programFolder)),
      m_latch(printLine),
      m_announcer(m_client, m_latch, m_status, programFolder,
                  [this](const std::filesystem::path& wav) {
                      m_sound.play(QString::fromStdString(wav.u8string()), false);
                      std::error_code error;
                      const auto bytes = std::filesystem::file_size(wav, error);
                      m_spokenMs = error || bytes < CWaveHeader::kSize
                                       ? 0
                                       : qint64(bytes - CWaveHeader::kSize) / 32 + kPlaybackTailMs;
                      m_sinceSpoken.start();
                  }),
      m_commands(m_client, m_latch, m_status, programFolder, *this) {
    connect(&m_capture, &AudioCapture::opened, this, [this] { m_commands.OnWimOpen(); });
    connect(&m_capture, &AudioCapture::chunk, this, [this](const QByteArray& data) {
        m_commands.OnWimData(data.constData(), std::size_t(data.size()));
    });
    connect(&m_capture, &AudioCapture::closed, this, [this] { m_commands.OnWimClose(); });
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
    m_window.showMessage(text, caption, icon);
}

bool ShowSpeech::announcementPlaying() const {
    return m_sinceSpoken.isValid() && m_sinceSpoken.elapsed() < m_spokenMs;
}

void ShowSpeech::pause(int milliseconds) {
    m_window.pause(milliseconds);
}

void ShowSpeech::stopRollTimer() {
    m_window.stopRollTimer();
}

void ShowSpeech::resumeRollTimer() {
    if ((rolling() || extraRolling()) && !m_window.rollTimerActive()) {
        m_window.startRollTimer();
    }
}

void ShowSpeech::invalidateFooter() {
    m_window.update(m_window.footerRect());
}

bool ShowSpeech::rolling() const {
    return m_window.cycle().rolling();
}

bool ShowSpeech::extraRolling() const {
    return m_window.cycle().extraRolling();
}

void ShowSpeech::draw(bool announce) {
    m_window.cycle().OnDraw(announce);
}
