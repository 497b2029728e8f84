/*
 * Builds the voice tab: a grid with a record button, a count and a clear button for each of the
 * two command words, a check button with the word heard, a status line and the name-reading box. A
 * press calls begin, which opens the capture and arms a deadline. Audio chunks pile up in m_sound
 * until one recording's worth has come, and the capture's closed signal runs finish. finish either
 * saves the samples as an operator example or runs a recognizer over them. m_mode is the state
 * these steps share: while it is not Idle, begin refuses, and after a successful open every button
 * is disabled.
 */
#include "sheet/CPpVoice.h"

#include "base/Gbk.h"
#include "platform/AudioCapture.h"
#include "platform/QtText.h"
#include "settings/CLotteryApp.h"
#include "sheet/NameReadingBox.h"
#include "sheet/SheetContext.h"
#include "sheet/SheetTexts.h"
#include "speech/BuiltInTemplates.h"
#include "speech/CommandWordRecognizer.h"
#include "speech/OperatorExamples.h"

#include <QGridLayout>
#include <cstring>
#include <utility>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This is the number of bytes in one recording. Each 16-bit sample takes two bytes, so at a rate
// of 16000 samples a second, 2000 ms would give 2000*16000/1000*2 = 64000 bytes.
constexpr int kRecordBytes = CPpVoice::kRecordMs * AudioCapture::kSampleRate / 1000 * 2;
// A microphone that stops sending is given up after this long.
constexpr int kDeadlineMs = CPpVoice::kRecordMs + 3000;

// An odd last byte is dropped, and the bytes are read in the machine's own byte order.
std::vector<std::int16_t> samplesOf(const QByteArray& bytes) {
    std::vector<std::int16_t> samples(std::size_t(bytes.size() / 2));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

} // namespace

CPpVoice::CPpVoice(SheetContext& context, QWidget* parent)
    : SheetPage(parent), m_programFolder(context.app.folder().path()),
      m_capture(new AudioCapture(this)) {
    // These are the two words in GBK, the form in which examples are saved, cleared and counted;
    // showCounts builds the same two strings.
    const std::string start = Gbk::fromUtf8("开始");
    const std::string stop = Gbk::fromUtf8("停");

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(SheetTexts::voiceIntro(), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    // Makes one row with a record button, a count label and a clear button, whose object names end
    // in the given Start or Stop.
    auto makeRow = [&](int row, const QString& word, QPushButton*& record, QLabel*& count,
                       QPushButton*& clear, const char* name) {
        record = new QPushButton(SheetTexts::recordWord(word), group);
        record->setObjectName(QStringLiteral("record%1").arg(QLatin1String(name)));
        count = new QLabel(group);
        count->setObjectName(QStringLiteral("count%1").arg(QLatin1String(name)));
        clear = new QPushButton(SheetTexts::clearRecordings(), group);
        clear->setObjectName(QStringLiteral("clear%1").arg(QLatin1String(name)));
        grid->addWidget(record, row, 0);
        grid->addWidget(count, row, 1);
        grid->addWidget(clear, row, 2);
    };
    makeRow(0, QStringLiteral("开始"), m_recordStart, m_startCount, m_clearStart, "Start");
    makeRow(1, QStringLiteral("停"), m_recordStop, m_stopCount, m_clearStop, "Stop");
    m_check = new QPushButton(SheetTexts::checkWord(), group);
    m_check->setObjectName(QStringLiteral("check"));
    m_heard = new QLabel(group);
    m_heard->setObjectName(QStringLiteral("heard"));
    grid->addWidget(m_check, 2, 0);
    grid->addWidget(m_heard, 2, 1, 1, 2);
    layout->addWidget(group);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    layout->addWidget(new NameReadingBox(context, this));
    layout->addStretch(1);
    showCounts();

    connect(m_recordStart, &QPushButton::clicked, this, [this, start] { begin(Mode::Record, start); });
    connect(m_recordStop, &QPushButton::clicked, this, [this, stop] { begin(Mode::Record, stop); });
    connect(m_check, &QPushButton::clicked, this, [this] { begin(Mode::Check, {}); });
    // A failed clear shows its reason; the counts are refreshed either way.
    auto clearWord = [this](const std::string& word) {
        if (Result<> cleared = OperatorExamples::Clear(m_programFolder, word); !cleared) {
            m_status->setText(SheetTexts::recordingNotSaved(QtText::reason(cleared)));
        }
        showCounts();
    };
    connect(m_clearStart, &QPushButton::clicked, this, [clearWord, start] { clearWord(start); });
    connect(m_clearStop, &QPushButton::clicked, this, [clearWord, stop] { clearWord(stop); });

    connect(m_capture, &AudioCapture::chunk, this, [this](const QByteArray& data) {
        // Chunks that arrive while idle, or after the recording is full, are dropped. The last
        // chunk kept may take m_sound past kRecordBytes, and the capture is then reset so that no
        // more is taken.
        if (m_mode != Mode::Idle && m_sound.size() < kRecordBytes) {
            m_sound += data;
            if (m_sound.size() >= kRecordBytes) {
                m_capture->reset();
            }
        }
    });
    connect(m_capture, &AudioCapture::closed, this, &CPpVoice::finish);
    m_deadline.setSingleShot(true);
    // The capture is reset only while it is still open, so a recording that has already closed is
    // left alone.
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (m_capture->isOpen()) {
            m_capture->reset();
        }
    });
}

CPpVoice::~CPpVoice() = default;

void CPpVoice::begin(Mode mode, const std::string& gbkWord) {
    if (busy()) {
        return;
    }
    // The mode is set before opening and put back to Idle when the microphone cannot be opened, so
    // a failed open leaves the page idle.
    m_mode = mode;
    m_word = gbkWord;
    m_sound.clear();
    m_heard->clear();
    QString reason;
    if (!m_capture->open(reason)) {
        m_mode = Mode::Idle;
        m_status->setText(SheetTexts::noMicrophone(reason));
        return;
    }
    setBusy(true);
    m_status->setText(mode == Mode::Record ? SheetTexts::sayWordNow(QtText::fromGbk(gbkWord))
                                           : SheetTexts::sayAnyWordNow());
    m_deadline.start(kDeadlineMs);
}

void CPpVoice::finish() {
    m_deadline.stop();
    // Idle is set first, so chunks still arriving after the close are ignored and a new begin is
    // allowed.
    const Mode mode = std::exchange(m_mode, Mode::Idle);
    setBusy(false);
    const std::vector<std::int16_t> samples = samplesOf(m_sound);
    const auto [from, to] =
        CommandWordRecognizer::FindUtterance(samples.data(), samples.data() + samples.size());
    // FindUtterance marks where speech lies in the samples. An empty span means nothing was said,
    // and then nothing is saved or checked.
    if (to <= from) {
        m_status->setText(SheetTexts::nothingHeard());
        return;
    }
    if (mode == Mode::Record) {
        // All the samples are saved, not only the span that was found, under the word that begin
        // was given.
        if (Result<> saved = OperatorExamples::Save(m_programFolder, m_word, samples); !saved) {
            m_status->setText(SheetTexts::recordingNotSaved(QtText::reason(saved)));
            return;
        }
        m_status->setText(SheetTexts::recordingKept(QtText::fromGbk(m_word)));
        showCounts();
    } else if (mode == Mode::Check) {
        // The recognizer is built afresh for each check from the built-in examples plus those
        // saved in the program folder, so a recording just kept is heard at once.
        std::vector<CommandTemplate> examples = BuiltInCommandTemplates();
        for (CommandTemplate& own : OperatorExamples::Load(m_programFolder)) {
            examples.push_back(std::move(own));
        }
        CommandWordRecognizer recognizer(std::move(examples));
        std::string heard;
        recognizer.recognize(samples, heard);
        m_heard->setText(SheetTexts::heardWord(QtText::fromGbk(heard)));
        m_status->clear();
    }
}

void CPpVoice::showCounts() {
    m_startCount->setText(
        SheetTexts::recordingCount(OperatorExamples::Count(m_programFolder, Gbk::fromUtf8("开始"))));
    m_stopCount->setText(
        SheetTexts::recordingCount(OperatorExamples::Count(m_programFolder, Gbk::fromUtf8("停"))));
}

void CPpVoice::setBusy(bool busy) {
    for (QPushButton* button : {m_recordStart, m_recordStop, m_clearStart, m_clearStop, m_check}) {
        button->setEnabled(!busy);
    }
}
