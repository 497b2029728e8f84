#include "draw/DrawCycle.h"

#include "base/FileIo.h"
#include "base/Gbk.h"
#include "base/RandomGenerator.h"
#include "draw/CLineFile.h"
#include "draw/DrawHost.h"
#include "draw/DrawTexts.h"
#include "settings/PrizeRecord.h"
#include "settings/PrizeTable.h"
#include "settings/ShowFolder.h"
#include "settings/ValueSyntax.h"

#include <algorithm>
#include <iterator>

using ValueSyntax::ClampToInt;

// A journal carries the whole participant list, so it must be allowed to be
// larger than any list the show reads.
static_assert(TurnJournal::kMaxBytes > CLineFile::kMaxFileBytes);

namespace {

const char kDrum[] = "drum.wav";
const char kGong[] = "gong.wav";

// A failure in the platform's words, as the operator reads it.
std::string platformReason(const Result<>& result) {
    return std::string(
        Gbk::cutAtCharBoundary(Gbk::fromUtf8(result.error()), CLineFile::kMaxErrorBytes));
}

// The line as shown on screen: its line end (any "\n") removed.
std::string shownName(const std::string& entry) {
    std::string name;
    name.reserve(entry.size());
    std::remove_copy(entry.begin(), entry.end(), std::back_inserter(name), '\n');
    return name;
}

} // namespace

DrawCycle::DrawCycle(const ShowFolder& folder, PrizeTable& prizes, DrawHost& host,
                     RandomGenerator& random, const Clock& clock)
    : m_folder(folder), m_prizes(prizes), m_host(host), m_random(random), m_list(folder),
      m_records(folder, clock), m_promptText(DrawTexts::Ready()) {}

DrawCycle::~DrawCycle() = default;

// ---- start-up ----

bool DrawCycle::LoadParticipants() {
    m_pool = ParticipantPool();
    ParticipantList::Contents list = m_list.Load();
    std::string problem;
    switch (list.status) {
    case ParticipantList::Status::Missing:
        problem = DrawTexts::ListMissing(list.file);
        break;
    case ParticipantList::Status::Empty:
        problem = DrawTexts::ListEmpty();
        break;
    case ParticipantList::Status::Unreadable:
        problem = DrawTexts::ListUnreadable(list.file, list.error);
        break;
    case ParticipantList::Status::Loaded:
        break;
    }
    if (!problem.empty()) {
        m_host.showMessage(problem, DrawTexts::Notice(), MessageIcon::Exclamation);
        m_host.closeMainWindow();
        return false;
    }
    m_pool.assign(std::move(list.entries));
    warnIfPoolTooSmall();
    // The first order of a list has always come after 300 values of the
    // generator (taken by the winners scroller when the window was built).
    // They are still taken here, so a list gives the same first order as it
    // always has, and an old show can be replayed.
    m_random.discard(kValuesBeforeFirstOrder);
    ShuffleOrder();
    return true;
}

void DrawCycle::ShuffleOrder() {
    m_pool.shuffle(m_random);
}

// ---- the roll ----

void DrawCycle::RollTick() {
    m_shownNames.clear();
    long long count = 0;
    if (m_rolling) {
        const PrizeTable& table = m_prizes;
        if (table.empty()) {
            return;
        }
        count = table.records().front().perCount;
    }
    if (m_extraRolling) {
        count = 1;
    }
    count = std::min<long long>(count, kMaxRollingNames);
    const long long cursor = m_pool.cursor();
    for (long long i = 0; i < count; ++i) {
        const std::string* entry = m_pool.entryAt(cursor + i);
        if (!entry) {
            if (cursor + i >= static_cast<long long>(m_pool.order().size())) {
                break; // nothing further on either
            }
            continue;
        }
        m_shownNames.push_back(shownName(*entry));
    }
    m_host.invalidateListRows(listRowCount());
    m_pool.advanceCursor();
}

int DrawCycle::SelectCurrentPrize() {
    const PrizeTable& table = m_prizes;
    if (table.empty()) {
        m_currentPrizeName = table.lastPrizeName();
        return -1;
    }
    const std::string& name = table.records().front().name;
    if (m_currentPrizeName.empty()) {
        m_currentPrizeName = name;
    } else if (m_currentPrizeName != name) {
        m_currentPrizeName = name;
        m_extraDrawCount = 0;
    }
    return 0;
}

// ---- the draw command ----

void DrawCycle::OnDraw(bool announce) {
    if (m_extraRolling) {
        return;
    }
    if (m_pool.empty()) {
        askPoolEmpty(true);
        return;
    }
    warnIfPoolTooSmall();
    if (SelectCurrentPrize() == -1) {
        // The settings sheet may have emptied the table during a roll.
        abandonRoll();
        ShowResultList(true, announce);
        return;
    }
    const PrizeRecord prize = m_prizes.records().front();
    if (prize.perCount < 1 || prize.totalCount < 1) {
        abandonRoll();
        m_promptText.clear();
        invalidateShow();
        m_host.showMessage(DrawTexts::PrizeUnusable(), DrawTexts::Warning(),
                           MessageIcon::Exclamation);
        return;
    }
    if (!m_rolling) {
        startTurn(prize, announce);
    } else {
        stopTurn(prize, announce);
    }
}

void DrawCycle::startTurn(const PrizeRecord& prize, bool announce) {
    m_promptText = DrawTexts::Drawing(prize.name);
    m_host.startRollTimer();
    m_rolling = true;
    if (announce) {
        m_host.announce(DrawTexts::PrizeComing(prize.name));
        m_host.pause(3000);
    }
    showPrizePicture(prize);
    m_host.playSound(kDrum, true);
    invalidateShow();
}

void DrawCycle::stopTurn(PrizeRecord prize, bool announce) {
    m_host.playSound(kGong, false);
    m_host.stopRollTimer();
    m_rolling = false;
    m_shownNames.clear();
    const long long first = static_cast<long long>(prize.drawnCount) + 1;
    m_promptText = prize.perCount > 1
                       ? DrawTexts::Places(prize.name, first, first + prize.perCount - 1)
                       : DrawTexts::Place(prize.name, first);
    showPrizePicture(prize);

    Winners winners;
    for (long long position : m_pool.winnerPositions(prize.perCount)) {
        const std::string& entry = *m_pool.entryAt(position);
        m_shownNames.push_back(shownName(entry));
        prize.drawnCount = ClampToInt(static_cast<long long>(prize.drawnCount) + 1);
        winners.records.push_back(DrawTexts::WinnerRecord(prize.name, entry));
        winners.logLines.push_back(DrawTexts::WinnerLine(prize.name, prize.drawnCount, entry));
        winners.poolIndices.push_back(m_pool.order()[static_cast<std::size_t>(position)]);
    }

    std::vector<std::string> failures;
    if (!winners.poolIndices.empty()) {
        recordTurn(winners, &prize, failures);
    }

    invalidateShow();
    if (announce) {
        m_host.announce(DrawTexts::WinnersFollow());
        m_host.pause(100);
    }
    reportFailures(failures);
}

// ---- the extra-draw command ----

void DrawCycle::OnExtraDraw() {
    if (m_rolling) {
        return;
    }
    if (m_pool.empty()) {
        askPoolEmpty(false);
        return;
    }
    warnIfPoolTooSmall();
    const bool afterResults = m_resultsShown;
    if (afterResults) {
        m_host.stopScrollerTimer();
        m_host.setScrollerVisible(false);
        m_currentPrizeName = DrawTexts::ExtraPrize();
    }
    if (!m_extraRolling) {
        startExtraDraw();
    } else {
        stopExtraDraw(afterResults);
    }
    invalidateShow();
}

void DrawCycle::startExtraDraw() {
    m_promptText = DrawTexts::Drawing(m_currentPrizeName);
    m_host.startRollTimer();
    m_extraRolling = true;
    m_host.playSound(kDrum, true);
}

void DrawCycle::stopExtraDraw(bool afterResults) {
    m_host.playSound(kGong, false);
    m_host.stopRollTimer();
    m_extraRolling = false;
    m_shownNames.clear();
    m_promptText = afterResults
                       ? DrawTexts::AfterResultsPlace(m_currentPrizeName)
                       : DrawTexts::ExtraPlace(m_currentPrizeName,
                                               static_cast<long long>(m_extraDrawCount) + 1);

    const std::string* found = m_pool.entryAt(m_pool.cursor());
    if (!found) {
        return;
    }
    const std::string& entry = *found;
    m_shownNames.push_back(shownName(entry));
    m_extraDrawCount = ClampToInt(static_cast<long long>(m_extraDrawCount) + 1);
    const std::string line =
        afterResults ? DrawTexts::AfterResultsLine(m_currentPrizeName, entry)
                     : DrawTexts::ExtraLine(m_currentPrizeName, m_extraDrawCount, entry);
    const std::string& recordName =
        m_currentPrizeName.empty() ? DrawTexts::ExtraPrize() : m_currentPrizeName;

    Winners winner;
    winner.records.push_back(DrawTexts::WinnerRecord(recordName, entry));
    winner.logLines.push_back(line);
    winner.poolIndices.push_back(m_pool.order()[static_cast<std::size_t>(m_pool.cursor())]);
    std::vector<std::string> failures;
    recordTurn(winner, nullptr, failures);
    reportFailures(failures);
}

// ---- the end of the show ----

void DrawCycle::ShowResultList(bool hidePicture, bool announceFinish) {
    m_host.setScrollerVisible(true);
    m_host.startScrollerTimer();
    m_promptText = DrawTexts::ResultsFollow();
    m_host.invalidatePrompt();
    if (announceFinish) {
        m_host.announce(DrawTexts::DrawFinished());
        m_host.pause(1000);
    }
    if (m_resultsShown) {
        // The scroller keeps the lines it was given the first time.
        m_host.stopRollTimer();
        return;
    }
    m_host.setScrollerLines(m_records.LoadWinnersForScroller());
    m_host.setScrollerStep(2);
    m_host.setScrollerVisible(true);
    if (hidePicture) {
        m_host.setPrizePictureVisible(false);
    }
    m_host.startScrollerTimer();
    m_resultsShown = true;
}

// ---- helpers ----

void DrawCycle::abandonRoll() {
    if (!m_rolling) {
        return;
    }
    m_host.playSound(kGong, false);
    m_host.stopRollTimer();
    m_rolling = false;
    m_shownNames.clear();
}

void DrawCycle::askPoolEmpty(bool hidePicture) {
    if (m_host.askYesNo(DrawTexts::PoolEmptyQuestion(), DrawTexts::Notice())) {
        m_host.closeMainWindow();
    } else {
        ShowResultList(hidePicture, false);
    }
}

void DrawCycle::warnIfPoolTooSmall() {
    const long long poolSize = static_cast<long long>(m_pool.size());
    const long long remaining = m_prizes.totalRemaining();
    if (poolSize < remaining) {
        m_host.showMessage(DrawTexts::PoolSmallerThanPrizes(poolSize, remaining),
                           DrawTexts::Warning(), MessageIcon::Exclamation);
    }
}

// No picture rather than a wrong one: a prize whose picture is missing (or
// named outside prize/) must not stand under the previous prize's picture.
void DrawCycle::showPrizePicture(const PrizeRecord& prize) {
    const std::optional<std::filesystem::path> picture =
        m_folder.prizePicture(prize.image);
    if (!picture || !FileIo::FileExists(*picture)) {
        m_host.setPrizePictureVisible(false);
        return;
    }
    m_host.setPrizePictureVisible(true);
    m_host.showPrizePicture(*picture);
}

void DrawCycle::invalidateShow() {
    m_host.invalidateListRows(listRowCount());
    m_host.invalidatePrompt();
}

// The prize moves on by a full turn, however many winners were found; the
// table is read back from the file after the turn, so the show never runs
// ahead of it.
TurnJournal::Write DrawCycle::advancePrize(PrizeRecord prize) {
    PrizeTable& table = m_prizes;
    prize.totalCount = ClampToInt(static_cast<long long>(prize.totalCount) - prize.perCount);
    if (prize.totalCount < 1 && !table.empty()) {
        table.records().erase(table.records().begin());
    }
    return TurnJournal::Write::replace(
        table.file(), table.progressText(prize.name, prize.perCount, prize.drawnCount));
}

// Every write of the turn goes into the journal before any file is touched.
// Should the journal itself fail, the files are still written: the turn is
// then no longer all-or-nothing, but nothing of it is lost.
void DrawCycle::recordTurn(const Winners& winners, const PrizeRecord* advancedPrize,
                           std::vector<std::string>& failures) {
    TurnJournal turn(m_folder.path());
    const std::size_t winnersFile = turn.add(m_records.WinnersWrite(winners.records));
    const WinnerRecords::RunLogWrite runLog = m_records.PrepareRunLog(winners.logLines);
    const std::size_t runLogFile = turn.add(runLog.write);
    m_pool.removeIndices(winners.poolIndices);
    ShuffleOrder();
    const std::size_t listFile = turn.add(m_list.Replacement(m_pool.entries()));
    const std::size_t prizeFile = advancedPrize ? turn.add(advancePrize(*advancedPrize)) : 0;

    const Result<> committed = turn.commit();
    if (!committed) {
        failures.push_back(DrawTexts::TurnNotJournaled(platformReason(committed)));
    }
    const std::vector<Result<>> written = turn.apply();
    if (!written[winnersFile]) {
        failures.push_back(DrawTexts::WinnersNotWritten(platformReason(written[winnersFile])));
    }
    if (written[runLogFile]) {
        m_records.RunLogWritten(runLog);
    } else {
        failures.push_back(DrawTexts::RunLogNotWritten(platformReason(written[runLogFile])));
    }
    if (!written[listFile]) {
        failures.push_back(DrawTexts::ListNotSaved(platformReason(written[listFile])));
    }
    if (advancedPrize) {
        if (!written[prizeFile]) {
            failures.push_back(DrawTexts::PrizesNotSaved(platformReason(written[prizeFile])));
        }
        m_prizes.load();
    }
    if (committed) {
        if (const Result<> finished = turn.finish(); !finished) {
            failures.push_back(DrawTexts::JournalNotRemoved(platformReason(finished)));
        }
    }
}

void DrawCycle::reportFailures(const std::vector<std::string>& failures) {
    if (failures.empty()) {
        return;
    }
    std::string text;
    for (const std::string& failure : failures) {
        text += text.empty() ? failure : "\n" + failure;
    }
    m_host.showMessage(text, DrawTexts::Warning(), MessageIcon::Exclamation);
}

// ---- what the window paints, and state ----

const std::string& DrawCycle::promptText() const {
    return m_promptText;
}
void DrawCycle::setPromptText(std::string text) {
    m_promptText = std::move(text);
}
const std::vector<std::string>& DrawCycle::shownNames() const {
    return m_shownNames;
}
int DrawCycle::listRowCount() const {
    return m_prizes.listRowCount();
}
bool DrawCycle::rolling() const {
    return m_rolling;
}
bool DrawCycle::extraRolling() const {
    return m_extraRolling;
}
bool DrawCycle::resultsShown() const {
    return m_resultsShown;
}
const std::vector<std::string>& DrawCycle::pool() const {
    return m_pool.entries();
}
const std::vector<std::uint32_t>& DrawCycle::drawOrder() const {
    return m_pool.order();
}
int DrawCycle::rollCursor() const {
    return m_pool.cursor();
}
void DrawCycle::setRollCursor(int position) {
    m_pool.setCursor(position);
}
int DrawCycle::rollLength() const {
    return m_pool.rollLength();
}
int DrawCycle::extraDrawCount() const {
    return m_extraDrawCount;
}
const std::string& DrawCycle::currentPrizeName() const {
    return m_currentPrizeName;
}
