/*
 * Builds the voice tab's group about how winners' names are read: an intro naming the readings
 * file, two buttons, and two labels, one for the state of the readings file and one for what was
 * last read aloud. The box keeps no data of its own; the readings, the folder and the speak
 * function all come through SheetContext, and every click reloads the readings from the
 * application before using them. Reading aloud loads the participant list fresh from the folder,
 * picks a few lines, speaks them in one call and then lists, per line, the name found and how it
 * was read.
 */
#include "sheet/NameReadingBox.h"

#include "base/Gbk.h"
#include "base/ListCodec.h"
#include "draw/ParticipantList.h"
#include "platform/QtText.h"
#include "settings/CLotteryApp.h"
#include "settings/NameReadingsTexts.h"
#include "sheet/SheetContext.h"
#include "sheet/SheetTexts.h"
#include "speech/ListLineName.h"
#include "speech/Pronunciation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// fromStdString reads its input as UTF-8, so a folder with non-ASCII characters shows as written.
QString pathText(const std::filesystem::path& file) {
    return QString::fromStdString(file.u8string());
}

// Wrapping keeps long paths and messages inside the box, and mouse selection lets the operator
// copy them; the object name makes the label findable by name.
QLabel* wrappingLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Why the list gave no lines to read, or nothing when it did.
QString listProblem(const ParticipantList::Contents& list) {
    // An empty result is what readNamesAloud takes as leave to go on, so Loaded must stay empty;
    // the return after the switch covers a status outside the listed cases.
    switch (list.status) {
    case ParticipantList::Status::Loaded:
        return {};
    case ParticipantList::Status::Missing:
        return SheetTexts::listMissing(pathText(list.file));
    case ParticipantList::Status::Empty:
        return SheetTexts::listHasNoNames();
    case ParticipantList::Status::Unreadable:
        // The list's error is GBK text and is converted before Qt shows it.
        return SheetTexts::listCannotBeRead(QtText::fromGbk(list.error));
    }
    return {};
}

} // namespace

NameReadingBox::NameReadingBox(SheetContext& context, QWidget* parent)
    : QGroupBox(SheetTexts::nameReadingsTitle(), parent), m_context(context) {
    auto* layout = new QVBoxLayout(this);
    auto* intro = wrappingLabel("readingsIntro", this);
    intro->setText(SheetTexts::nameReadingsIntro(pathText(m_context.app.folder().readingsFile())));
    layout->addWidget(intro);

    auto* buttons = new QHBoxLayout;
    auto* read = new QPushButton(SheetTexts::readReadings(), this);
    read->setObjectName(QStringLiteral("readReadings"));
    auto* aloud = new QPushButton(SheetTexts::readNamesAloud(), this);
    aloud->setObjectName(QStringLiteral("readNamesAloud"));
    buttons->addWidget(read);
    buttons->addWidget(aloud);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    m_readings = wrappingLabel("readings", this);
    m_heard = wrappingLabel("namesHeard", this);
    layout->addWidget(m_readings);
    layout->addWidget(m_heard);
    // Fills the readings label at once, so the state of the file shows before any click.
    showReadings();

    connect(read, &QPushButton::clicked, this, &NameReadingBox::readReadings);
    connect(aloud, &QPushButton::clicked, this, &NameReadingBox::readNamesAloud);
}

// Reload first and show second: the other order would show the readings from before the operator's
// edit.
void NameReadingBox::readReadings() {
    m_context.app.ReloadNameReadings();
    showReadings();
}

void NameReadingBox::showReadings() {
    const NameReadings& readings = m_context.app.nameReadings();
    const QString file = pathText(m_context.app.folder().readingsFile());
    QStringList lines;
    // Exactly one status line: no file, a file that could not be used (its GBK problem text), or
    // the count of readings in use.
    if (!readings.fileFound()) {
        lines << SheetTexts::noReadingsFile(file);
    } else if (!readings.fileProblem().empty()) {
        lines << QtText::fromGbk(readings.fileProblem());
    } else {
        lines << SheetTexts::readingsInUse(file, int(readings.readings().size()));
    }
    // Lines that gave no reading are listed after the status, each with its line number, text and
    // reason, whether or not the rest of the file was used.
    if (!readings.badLines().empty()) {
        lines << SheetTexts::readingsNotUsed(int(readings.badLines().size()));
        for (const NameReadings::BadLine& bad : readings.badLines()) {
            lines << QtText::fromGbk(NameReadingsTexts::BadLine(bad.line, bad.text, bad.reason));
        }
    }
    m_readings->setText(lines.join(QLatin1Char('\n')));
}

// What is heard is what the show says of its winners: the same names found in
// the same lines, read with the readings just read from the file.
void NameReadingBox::readNamesAloud() {
    // Reloads so that an edit saved since the last click is what is heard, and the readings label
    // matches it.
    readReadings();
    const NameReadings& readings = m_context.app.nameReadings();
    // The list is read from the folder on each click rather than taken from the running draw.
    const ParticipantList::Contents list = ParticipantList(m_context.app.folder()).Load();
    if (const QString problem = listProblem(list); !problem.isEmpty()) {
        m_heard->setText(problem);
        return;
    }
    std::vector<std::string> lines;
    for (const std::string& entry :
         Pronunciation::LinesToHear(list.entries, readings, kNamesRead)) {
        lines.push_back(ListCodec::NameOf(entry));
    }
    // A list that loaded can still give nothing to hear; this reuses the "no names" text.
    if (lines.empty()) {
        m_heard->setText(SheetTexts::listHasNoNames());
        return;
    }
    // speak is an empty std::function where no show is connected; calling it would throw, so the
    // operator is told instead.
    if (!m_context.speak) {
        m_heard->setText(SheetTexts::cannotSpeak());
        return;
    }
    // All lines go to the show in one call; a failed Result carries GBK text saying why, and then
    // nothing is listed as heard.
    if (const Result<> said = m_context.speak(Pronunciation::SpokenWinnerNames(lines, readings));
        !said) {
        m_heard->setText(SheetTexts::namesNotRead(QtText::fromGbk(said.error())));
        return;
    }
    QStringList heard;
    // Each line is GBK; it is converted to UTF-8 to find the name, and that name is read with the
    // same readings, so nameReadAs can add the spoken form when it differs.
    for (const std::string& line : lines) {
        const std::string name = ListLineName::NameIn(Gbk::toUtf8(line));
        heard << SheetTexts::nameReadAs(
            QtText::fromGbk(line), QString::fromStdString(name),
            QString::fromStdString(Pronunciation::ReadName(name, readings)));
    }
    m_heard->setText(SheetTexts::namesRead(heard));
}
