#include "draw/DrawCycle.h"

#include "base/Clock.h"
#include "base/ErrorTexts.h"
#include "base/FileIo.h"
#include "base/Gbk.h"
#include "base/RandomGenerator.h"
#include "draw/CLineFile.h"
#include "draw/DrawHost.h"
#include "draw/DrawTexts.h"
#include "settings/PrizeRecord.h"
#include "settings/PrizeTable.h"
#include "settings/ShowFolder.h"
#include "settings/ShowSnapshot.h"
#include "settings/StartupTexts.h"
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
    : m_folder(folder), m_prizes(prizes), m_host(host), m_clock(clock), m_random(random),
      m_list(folder), m_records(folder, clock), m_promptText(DrawTexts::Ready()) {}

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
    // The classic draw's first order of a list has always come after 300
    // values of the generator (taken by the winners scroller when the window
    // was built). They are still taken here, so a list gives the same first
    // order as it always has, and an old show can be replayed.
    if (m_drawMode.mode == DrawMode::Classic) {
        m_random.discard(kValuesBeforeFirstOrder);
    }
    ShuffleOrder();
    return true;
}

void DrawCycle::ShuffleOrder() {
    if (m_drawMode.mode == DrawMode::Classic) {
        m_pool.shuffle(m_random);
    } else {
        m_pool.shuffle(m_fair);
    }
}

void DrawCycle::setDrawMode(const DrawModeSetting::Reading& mode) {
    m_drawMode = mode;
}

DrawMode DrawCycle::drawMode() const {
    return m_drawMode.mode;
}

// ---- the roll ----

void DrawCycle::RollTick() {
    switch (m_phase) {
    case DrawPhase::Redrawing:
        // The replacement rolls in the absent winner's row; the others stay.
        if (const std::string* entry = m_pool.entryAt(m_pool.cursor())) {
            m_shownNames[static_cast<std::size_t>(m_redrawRow)] = shownName(*entry);
        }
        m_host.invalidateListRows(listRowCount());
        m_pool.advanceCursor();
        return;
    case DrawPhase::Rolling:
    case DrawPhase::ExtraRolling:
        break;
    default:
        return; // nothing rolls
    }
    m_shownNames.clear();
    long long count = 1;
    if (m_phase == DrawPhase::Rolling) {
        const PrizeTable& table = m_prizes;
        if (table.empty()) {
            return;
        }
        // Only the places left roll: the last turn of a prize may give fewer.
        const PrizeRecord& prize = table.records().front();
        count = std::min(prize.perCount, prize.totalCount);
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

// ---- the keys ----

void DrawCycle::OnDraw(bool announce) {
    switch (m_phase) {
    case DrawPhase::Marking:
        confirmAbsent();
        return;
    case DrawPhase::Rolling:
    case DrawPhase::Redrawing:
        askStop(announce);
        return;
    case DrawPhase::ExtraRolling: // the extra-draw key stops an extra draw
    case DrawPhase::Stopping:
        return;
    case DrawPhase::ResultsWaiting:
    case DrawPhase::Ready:
        startDraw(announce);
        return;
    }
}

void DrawCycle::OnExtraDraw() {
    switch (m_phase) {
    case DrawPhase::Marking:
        cancelMark();
        return;
    case DrawPhase::ExtraRolling:
        askStop(false);
        return;
    case DrawPhase::Rolling:
    case DrawPhase::Redrawing:
    case DrawPhase::Stopping:
        return;
    case DrawPhase::ResultsWaiting:
    case DrawPhase::Ready:
        startExtraDraw();
        return;
    }
}

void DrawCycle::OnMarkAbsent() {
    if (m_winnerRows.empty() || !readyForKey()) {
        return;
    }
    if (m_phase != DrawPhase::Ready && m_phase != DrawPhase::Marking) {
        return;
    }
    const int rows = static_cast<int>(m_winnerRows.size());
    m_markRow = m_phase == DrawPhase::Marking ? (m_markRow + 1) % rows : 0;
    m_phase = DrawPhase::Marking;
    if (!m_commandUnderWay) {
        m_host.startPhaseTimer(kMarkTimeoutMs);
    }
    m_host.invalidateListRows(listRowCount());
}

void DrawCycle::OnPhaseTimeout() {
    switch (m_phase) {
    case DrawPhase::Marking:
        if (!m_commandUnderWay) {
            cancelMark();
        }
        return;
    case DrawPhase::Rolling:
    case DrawPhase::ExtraRolling:
    case DrawPhase::Redrawing:
        if (m_roll.stopAsked) {
            // A timer may run out a little early; the roll is never stopped
            // before it is old enough.
            m_roll.stopAsked = false;
            askStop(m_roll.announceStop);
        }
        return;
    default:
        return;
    }
}

// ---- spoken commands ----

SpokenCommands::Answer DrawCycle::answerTo(Word word) const {
    switch (m_phase) {
    case DrawPhase::Ready:
    case DrawPhase::ResultsWaiting:
    case DrawPhase::Marking:
        return word == Word::Stop ? Answer::Nothing : Answer::Starts;
    case DrawPhase::Rolling:
    case DrawPhase::ExtraRolling:
    case DrawPhase::Redrawing:
        return word == Word::Start ? Answer::Nothing : Answer::Stops;
    case DrawPhase::Stopping:
        return Answer::Nothing;
    }
    return Answer::Nothing;
}

void DrawCycle::carryOut(Word word) {
    switch (answerTo(word)) {
    case Answer::Starts:
        OnDraw(true);
        return;
    case Answer::Stops:
        if (m_phase == DrawPhase::ExtraRolling) {
            OnExtraDraw(); // the extra-draw key stops an extra draw
        } else {
            OnDraw(true);
        }
        return;
    case Answer::Nothing:
        return;
    }
}

// While the host gives a spoken command (listening, then the show's answer
// and its pauses, well over the mark's ten seconds), the mark waits for it;
// left alone afterwards, it runs out as after a key.
void DrawCycle::commandUnderWay(bool underWay) {
    if (m_commandUnderWay == underWay) {
        return;
    }
    m_commandUnderWay = underWay;
    if (m_phase != DrawPhase::Marking) {
        return;
    }
    if (underWay) {
        m_host.stopPhaseTimer();
    } else {
        m_host.startPhaseTimer(kMarkTimeoutMs);
    }
}

// Results a turn left waiting are written before anything new happens: its
// journal must not be replaced by the next one before they are.
bool DrawCycle::readyForKey() {
    if (m_phase != DrawPhase::ResultsWaiting) {
        return true;
    }
    if (const Result<> finished = finishWaitingTurn(); !finished) {
        report(DrawTexts::WaitingTurnNotFinished(ErrorTexts::Reason(finished)));
        return false;
    }
    return true;
}

// ---- a turn of the current prize ----

void DrawCycle::startDraw(bool announce) {
    if (m_pool.empty()) {
        askPoolEmpty(true);
        return;
    }
    warnIfPoolTooSmall();
    if (SelectCurrentPrize() == -1) {
        ShowResultList(true, announce);
        return;
    }
    const PrizeRecord prize = m_prizes.records().front();
    if (prize.perCount < 1 || prize.totalCount < 1) {
        m_promptText.clear();
        invalidateShow();
        m_host.showMessage(DrawTexts::PrizeUnusable(), DrawTexts::Warning(),
                           MessageIcon::Exclamation);
        return;
    }
    if (!readyForKey()) {
        return;
    }
    startTurn(prize, announce);
}

void DrawCycle::startTurn(const PrizeRecord& prize, bool announce) {
    clearWinnerRows();
    m_promptText = DrawTexts::Drawing(prize.name);
    startRoll(DrawPhase::Rolling);
    if (announce) {
        m_host.announce(DrawTexts::PrizeComing(prize.name));
        m_host.pause(3000);
    }
    showPrizePicture(prize);
    m_host.playSound(kDrum, true);
    invalidateShow();
}

void DrawCycle::startRoll(DrawPhase phase) {
    m_phase = phase;
    m_roll = Roll();
    m_roll.startedMs = m_clock.steadyMs();
    m_host.startRollTimer();
}

void DrawCycle::askStop(bool announce) {
    if (m_roll.stopAsked) {
        return; // the stop is on its way: a second press is the same press
    }
    const std::int64_t age = m_clock.steadyMs() - m_roll.startedMs;
    if (age >= m_minimumRollMs) {
        m_roll.announceStop = announce;
        stopRoll();
        return;
    }
    m_roll.stopAsked = true;
    m_roll.announceStop = announce;
    m_host.startPhaseTimer(static_cast<int>(m_minimumRollMs - age));
}

void DrawCycle::stopRoll() {
    if (m_roll.stopAsked) {
        m_host.stopPhaseTimer();
    }
    switch (m_phase) {
    case DrawPhase::Rolling:
        stopTurn(m_roll.announceStop);
        break;
    case DrawPhase::ExtraRolling:
        stopExtraDraw();
        break;
    case DrawPhase::Redrawing:
        stopRedraw();
        break;
    default:
        break;
    }
}

// The winners are the names under the cursor at this instant. The host's last
// roll ticks land while the phase still rolls; from then on the phase is
// Stopping, so a box shown while the stop is recorded (the pool-size warning)
// lets nothing else start, and the cursor does not move behind it.
void DrawCycle::freezeRoll() {
    m_host.playSound(kGong, false);
    m_host.stopRollTimer();
    m_phase = DrawPhase::Stopping;
    m_roll.stopAsked = false;
}

void DrawCycle::stopTurn(bool announce) {
    freezeRoll();
    m_shownNames.clear();
    if (m_prizes.empty()) {
        // The sheet cannot change the table during a roll; should it ever be
        // empty, the roll ends without winners and the show's end follows.
        m_phase = DrawPhase::Ready;
        ShowResultList(true, announce);
        return;
    }
    PrizeRecord prize = m_prizes.records().front();

    // A turn gives the places the prize has left, never more than people
    // remain, each to a different person.
    const int places = std::min(
        {prize.perCount, prize.totalCount, ClampToInt(static_cast<long long>(m_pool.size()))});
    const long long first = static_cast<long long>(prize.drawnCount) + 1;
    Winners winners;
    std::vector<WinnerRow> rows;
    for (long long position : m_pool.winnerPositions(places)) {
        const std::string& entry = *m_pool.entryAt(position);
        m_shownNames.push_back(shownName(entry));
        prize.drawnCount = ClampToInt(static_cast<long long>(prize.drawnCount) + 1);
        rows.push_back({entry, prize.name, prize.drawnCount});
        winners.records.push_back(DrawTexts::WinnerRecord(prize.name, entry));
        winners.logLines.push_back(DrawTexts::WinnerLine(prize.name, prize.drawnCount, entry));
        winners.poolIndices.push_back(m_pool.order()[static_cast<std::size_t>(position)]);
    }
    const long long given = static_cast<long long>(winners.poolIndices.size());
    // The prompt names the places really given.
    m_promptText = given > 1 ? DrawTexts::Places(prize.name, first, first + given - 1)
                             : DrawTexts::Place(prize.name, first);
    showPrizePicture(prize);
    // The room sees the winners while the box the stop may show is open.
    invalidateShow();
    warnIfPoolTooSmall();

    TurnOutcome outcome;
    if (given > 0) {
        outcome = recordTurn(winners, &prize);
    }
    m_phase = outcome.waiting ? DrawPhase::ResultsWaiting : DrawPhase::Ready;
    if (!outcome.happened) {
        m_shownNames.clear();
        m_promptText = DrawTexts::Ready();
    } else {
        m_winnerRows = std::move(rows);
        m_rowNotes.assign(m_shownNames.size(), std::string());
    }

    invalidateShow();
    if (announce && outcome.happened) {
        m_host.announceWinners(m_shownNames);
        m_host.pause(100);
    }
    report(outcome.problem);
}

// ---- an extra draw ----

void DrawCycle::startExtraDraw() {
    if (m_pool.empty()) {
        askPoolEmpty(false);
        return;
    }
    warnIfPoolTooSmall();
    if (!readyForKey()) {
        return;
    }
    const bool afterResults = m_resultsShown;
    if (afterResults) {
        m_host.stopScrollerTimer();
        m_host.setScrollerVisible(false);
        m_currentPrizeName = DrawTexts::ExtraPrize();
    }
    clearWinnerRows();
    m_promptText = DrawTexts::Drawing(m_currentPrizeName);
    startRoll(DrawPhase::ExtraRolling);
    m_roll.afterResults = afterResults;
    m_host.playSound(kDrum, true);
    invalidateShow();
}

void DrawCycle::stopExtraDraw() {
    const bool afterResults = m_roll.afterResults;
    freezeRoll();
    m_shownNames.clear();
    m_promptText = afterResults
                       ? DrawTexts::AfterResultsPlace(m_currentPrizeName)
                       : DrawTexts::ExtraPlace(m_currentPrizeName,
                                               static_cast<long long>(m_extraDrawCount) + 1);

    const std::string* found = m_pool.entryAt(m_pool.cursor());
    if (found) {
        // The room sees the winner while the box the stop may show is open.
        m_shownNames.push_back(shownName(*found));
        invalidateShow();
    }
    warnIfPoolTooSmall();
    m_phase = DrawPhase::Ready;
    m_shownNames.clear();
    if (!found) {
        invalidateShow();
        return;
    }
    const std::string& entry = *found;
    const int ordinal = ClampToInt(static_cast<long long>(m_extraDrawCount) + 1);
    const std::string line = afterResults
                                 ? DrawTexts::AfterResultsLine(m_currentPrizeName, entry)
                                 : DrawTexts::ExtraLine(m_currentPrizeName, ordinal, entry);
    const std::string& recordName =
        m_currentPrizeName.empty() ? DrawTexts::ExtraPrize() : m_currentPrizeName;

    Winners winner;
    winner.records.push_back(DrawTexts::WinnerRecord(recordName, entry));
    winner.logLines.push_back(line);
    winner.poolIndices.push_back(m_pool.order()[static_cast<std::size_t>(m_pool.cursor())]);
    const std::string shown = shownName(entry);
    WinnerRow row{entry, recordName, afterResults ? 1 : ordinal}; // the pool changes below
    const TurnOutcome outcome = recordTurn(winner, nullptr);
    m_phase = outcome.waiting ? DrawPhase::ResultsWaiting : DrawPhase::Ready;
    if (outcome.happened) {
        m_shownNames.push_back(shown);
        m_extraDrawCount = ordinal;
        m_winnerRows = {std::move(row)};
        m_rowNotes.assign(1, std::string());
    } else {
        m_promptText = DrawTexts::Ready();
    }
    invalidateShow();
    report(outcome.problem);
}

// ---- the end of the show ----

void DrawCycle::ShowResultList(bool hidePicture, bool announceFinish) {
    clearWinnerRows();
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
    const std::optional<std::filesystem::path> picture = m_folder.prizePicture(prize.image);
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

void DrawCycle::prizeTableChanged() {
    ++m_prizeTableVersion;
}

// The prize loses exactly the places given. The table is read back from the
// file once the file is written; until then it holds the turn itself, so the
// show never draws a place twice.
TurnJournal::Write DrawCycle::advancePrize(PrizeTable& table, PrizeRecord prize, int given) {
    TurnJournal::Write write =
        TurnJournal::Write::replace(table.file(), table.progressText(given, prize.drawnCount));
    prize.totalCount = ClampToInt(static_cast<long long>(prize.totalCount) - given);
    if (!table.empty()) {
        if (prize.totalCount < 1) {
            table.records().erase(table.records().begin());
        } else {
            table.records().front().totalCount = prize.totalCount;
            table.records().front().drawnCount = prize.drawnCount;
        }
    }
    return write;
}

// Every write of the turn goes into the journal before anything changes. A
// journal that cannot be written means no turn: the pool, the prize and the
// files stay as they were. Once it is written the turn has happened: the
// pool and the prize move on, and the journal stays until every file it names
// is written, by this call, by the next turn, or by the next start.
DrawCycle::TurnOutcome DrawCycle::recordTurn(const Winners& winners,
                                             const PrizeRecord* advancedPrize) {
    TurnJournal turn(m_folder.path());
    const std::size_t winnersFile = turn.add(
        winners.winnersReplace ? *winners.winnersReplace : m_records.WinnersWrite(winners.records));
    const WinnerRecords::RunLogWrite runLog = m_records.PrepareRunLog(winners.logLines);
    const std::size_t runLogFile = turn.add(runLog.write);
    ParticipantPool pool = m_pool;
    pool.removeIndices(winners.poolIndices);
    const std::size_t listFile = turn.add(m_list.Replacement(pool.entries()));
    const bool absentListed = winners.absentList.has_value();
    const std::size_t absentFile = absentListed ? turn.add(*winners.absentList) : 0;
    PrizeTable prizes = m_prizes;
    const int given = static_cast<int>(winners.poolIndices.size());
    const std::size_t prizeFile =
        advancedPrize ? turn.add(advancePrize(prizes, *advancedPrize, given)) : 0;

    if (const Result<> committed = turn.commit(); !committed) {
        return {false, false, DrawTexts::TurnNotDrawn(ErrorTexts::Reason(committed))};
    }
    m_pool = std::move(pool);
    ShuffleOrder();
    m_records.RunLogWritten(runLog);
    if (advancedPrize) {
        m_prizes = std::move(prizes);
        prizeTableChanged();
    }

    const std::vector<Result<>> written = turn.apply();
    std::string failed;
    const auto note = [&failed](const std::string& line) {
        failed += failed.empty() ? line : "\n" + line;
    };
    if (!written[winnersFile]) {
        note(DrawTexts::WinnersNotWritten(ErrorTexts::Reason(written[winnersFile])));
    }
    if (!written[runLogFile]) {
        note(DrawTexts::RunLogNotWritten(ErrorTexts::Reason(written[runLogFile])));
    }
    if (!written[listFile]) {
        note(DrawTexts::ListNotSaved(ErrorTexts::Reason(written[listFile])));
    }
    if (absentListed && !written[absentFile]) {
        note(DrawTexts::AbsentListNotWritten(ErrorTexts::Reason(written[absentFile])));
    }
    if (advancedPrize) {
        if (written[prizeFile]) {
            m_prizes.load();
        } else {
            note(DrawTexts::PrizesNotSaved(ErrorTexts::Reason(written[prizeFile])));
        }
    }
    if (failed.empty()) {
        if (const Result<> finished = turn.finish(); !finished) {
            note(DrawTexts::JournalNotRemoved(ErrorTexts::Reason(finished)));
        }
    }
    m_host.showDataChanged();
    if (failed.empty()) {
        return {true, false, {}};
    }
    m_host.invalidatePrompt();
    return {true, true, DrawTexts::ResultsWaiting(failed)};
}

Result<> DrawCycle::finishWaitingTurn() {
    const TurnJournal::Recovery recovery = TurnJournal::Recover(m_folder.path());
    if (recovery.outcome == TurnJournal::Recovery::Outcome::Failed) {
        return Result<>::failure(recovery.kind, recovery.error);
    }
    m_phase = DrawPhase::Ready;
    m_prizes.load();
    prizeTableChanged();
    m_host.invalidatePrompt();
    m_host.showDataChanged();
    return {};
}

// ---- an absent winner ----

void DrawCycle::cancelMark() {
    if (m_phase != DrawPhase::Marking) {
        return;
    }
    m_phase = DrawPhase::Ready;
    m_markRow = -1;
    m_host.stopPhaseTimer();
    m_host.invalidateListRows(listRowCount());
}

void DrawCycle::confirmAbsent() {
    const int row = m_markRow;
    cancelMark();
    const WinnerRow& absent = m_winnerRows[static_cast<std::size_t>(row)];
    if (m_pool.empty()) {
        report(DrawTexts::NobodyToRedraw(shownName(absent.entry)));
        return;
    }
    m_redrawRow = row;
    m_rowNotes[static_cast<std::size_t>(row)] = DrawTexts::AbsentNote(shownName(absent.entry));
    m_promptText = DrawTexts::Redrawing(absent.recordName, absent.place);
    startRoll(DrawPhase::Redrawing);
    m_host.playSound(kDrum, true);
    invalidateShow();
}

// The replacement takes the absent winner's place: their record in the
// winners file becomes the replacement's, the run log tells both, the absent
// person goes to the absent list, the replacement leaves the pool. The prize
// table stays: the place was given once.
void DrawCycle::stopRedraw() {
    const std::size_t row = static_cast<std::size_t>(m_redrawRow);
    freezeRoll(); // the roll's last ticks still land in the row
    m_redrawRow = -1;
    const WinnerRow absent = m_winnerRows[row];
    const std::string absentName = shownName(absent.entry);

    const std::string* found = m_pool.entryAt(m_pool.cursor());
    Result<TurnJournal::Write> replace = Result<TurnJournal::Write>::failure("");
    TurnOutcome outcome;
    if (found) {
        const std::string entry = *found;
        replace =
            m_records.WinnersReplaceWrite(DrawTexts::WinnerRecord(absent.recordName, absent.entry),
                                          DrawTexts::WinnerRecord(absent.recordName, entry));
        if (replace) {
            Winners winner;
            winner.logLines = {DrawTexts::AbsentLine(absent.recordName, absent.place, absent.entry),
                               DrawTexts::RedrawLine(absent.recordName, absent.place, entry)};
            winner.poolIndices.push_back(m_pool.order()[static_cast<std::size_t>(m_pool.cursor())]);
            winner.winnersReplace = std::move(replace).value();
            winner.absentList = m_records.AbsentListWrite(absent.entry);
            outcome = recordTurn(winner, nullptr);
            if (outcome.happened) {
                m_winnerRows[row].entry = entry;
                m_shownNames[row] = shownName(entry);
                m_promptText = DrawTexts::Place(absent.recordName, absent.place);
            }
        } else {
            outcome.problem = DrawTexts::AbsentNotRecorded(
                absentName, ErrorTexts::Reason(Result<>::failureOf(replace)));
        }
    }
    m_phase = outcome.waiting ? DrawPhase::ResultsWaiting : DrawPhase::Ready;
    if (!outcome.happened) {
        // The absent winner keeps the place, as before the mark.
        m_shownNames[row] = absentName;
        m_rowNotes[row].clear();
        m_promptText = DrawTexts::Place(absent.recordName, absent.place);
    }
    invalidateShow();
    report(outcome.problem);
}

void DrawCycle::clearWinnerRows() {
    cancelMark();
    m_winnerRows.clear();
    m_rowNotes.clear();
}

void DrawCycle::report(const std::string& problem) {
    if (!problem.empty()) {
        m_host.showMessage(problem, DrawTexts::Warning(), MessageIcon::Exclamation);
    }
}

// ---- the settings sheet's changes ----

Result<> DrawCycle::readyForChange(const std::string& action) {
    switch (m_phase) {
    case DrawPhase::Rolling:
    case DrawPhase::ExtraRolling:
    case DrawPhase::Redrawing:
    case DrawPhase::Stopping:
        return Result<>::failure(DrawTexts::ChangeWhileRolling(action));
    case DrawPhase::Marking:
        cancelMark();
        return {};
    case DrawPhase::ResultsWaiting:
        if (const Result<> finished = finishWaitingTurn(); !finished) {
            return Result<>::failure(
                DrawTexts::ChangeWhileResultsWait(action, ErrorTexts::Reason(finished)));
        }
        return {};
    case DrawPhase::Ready:
        return {};
    }
    return {};
}

DrawCycle::TurnOutcome DrawCycle::recordChange(TurnJournal::Write write) {
    TurnJournal change(m_folder.path());
    change.add(std::move(write));
    if (const Result<> committed = change.commit(); !committed) {
        return {false, false, ErrorTexts::Reason(committed)};
    }
    const std::vector<Result<>> written = change.apply();
    if (!written.front()) {
        m_phase = DrawPhase::ResultsWaiting;
        m_host.invalidatePrompt();
        return {true, true, ErrorTexts::Reason(written.front())};
    }
    if (const Result<> finished = change.finish(); !finished) {
        m_phase = DrawPhase::ResultsWaiting;
        m_host.invalidatePrompt();
        return {true, true, DrawTexts::JournalNotRemoved(ErrorTexts::Reason(finished))};
    }
    return {true, false, {}};
}

Result<> DrawCycle::ImportList(const std::vector<std::string>& names) {
    if (const Result<> ready = readyForChange(DrawTexts::ImportAction()); !ready) {
        return ready;
    }
    std::vector<std::string> entries;
    entries.reserve(names.size());
    for (const std::string& name : names) {
        entries.push_back(name + "\n");
    }
    const TurnOutcome outcome = recordChange(m_list.Replacement(entries));
    if (!outcome.happened) {
        return Result<>::failure(DrawTexts::ListNotImported(outcome.problem));
    }
    m_pool.assign(std::move(entries));
    ShuffleOrder();
    clearWinnerRows();
    m_shownNames.clear();
    invalidateShow();
    m_host.showDataChanged();
    if (outcome.waiting) {
        report(DrawTexts::ResultsWaiting(DrawTexts::ListNotSaved(outcome.problem)));
    }
    // Before the first winner, the list the show is audited against
    // (zanfor --check) becomes the imported one; once names are drawn, the
    // record of the show's start stays, and the check shows the change.
    const ShowSnapshot::AtStart kept = ShowSnapshot::KeepAtStart(m_folder, m_clock);
    if (kept.outcome == ShowSnapshot::AtStart::Outcome::Failed) {
        m_host.showMessage(StartupTexts::ListNotKept(Gbk::fromUtf8(kept.error)),
                           StartupTexts::Warning(), MessageIcon::Exclamation);
    }
    return {};
}

Result<> DrawCycle::ApplyPrizeTable(std::vector<PrizeRecord> records, long long basedOn) {
    if (basedOn != m_prizeTableVersion) {
        return Result<>::failure(DrawTexts::PrizeTableMovedOn());
    }
    if (const Result<> ready = readyForChange(DrawTexts::ApplyPrizesAction()); !ready) {
        return ready;
    }
    PrizeTable table = m_prizes;
    table.records() = std::move(records);
    const TurnOutcome outcome =
        recordChange(TurnJournal::Write::replace(table.file(), table.tableText()));
    if (!outcome.happened) {
        return Result<>::failure(DrawTexts::PrizesNotApplied(outcome.problem));
    }
    m_prizes = std::move(table);
    if (!outcome.waiting) {
        // Read back what was saved, so the totals kept beside the records
        // (remaining winners, last prize, rows) match the new table.
        m_prizes.load();
    }
    prizeTableChanged();
    invalidateShow();
    m_host.showDataChanged();
    if (outcome.waiting) {
        report(DrawTexts::ResultsWaiting(DrawTexts::PrizesNotSaved(outcome.problem)));
    }
    return {};
}

Result<> DrawCycle::AssignPrizePicture(std::size_t prize, const std::string& image,
                                       long long basedOn) {
    if (basedOn != m_prizeTableVersion || prize >= m_prizes.records().size()) {
        return Result<>::failure(DrawTexts::PrizeTableMovedOn());
    }
    if (const Result<> ready = readyForChange(DrawTexts::PictureAction()); !ready) {
        return ready;
    }
    PrizeTable table = m_prizes;
    table.records()[prize].setImage(image);
    const TurnOutcome outcome =
        recordChange(TurnJournal::Write::replace(table.file(), table.tableText()));
    if (!outcome.happened) {
        return Result<>::failure(DrawTexts::PictureNotKept(outcome.problem));
    }
    m_prizes = std::move(table);
    prizeTableChanged();
    m_host.showDataChanged();
    if (outcome.waiting) {
        report(DrawTexts::ResultsWaiting(DrawTexts::PrizesNotSaved(outcome.problem)));
    }
    return {};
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
const std::vector<std::string>& DrawCycle::rowNotes() const {
    return m_rowNotes;
}
bool DrawCycle::marking() const {
    return m_phase == DrawPhase::Marking;
}
int DrawCycle::markedRow() const {
    return m_phase == DrawPhase::Marking ? m_markRow : -1;
}
int DrawCycle::redrawRow() const {
    return m_phase == DrawPhase::Redrawing ? m_redrawRow : -1;
}
int DrawCycle::listRowCount() const {
    return m_prizes.listRowCount();
}
bool DrawCycle::rolling() const {
    return m_phase == DrawPhase::Rolling;
}
bool DrawCycle::extraRolling() const {
    return m_phase == DrawPhase::ExtraRolling;
}
bool DrawCycle::anyRoll() const {
    return m_phase == DrawPhase::Rolling || m_phase == DrawPhase::ExtraRolling ||
           m_phase == DrawPhase::Redrawing || m_phase == DrawPhase::Stopping;
}
bool DrawCycle::rollMoves() const {
    return m_phase == DrawPhase::Rolling || m_phase == DrawPhase::ExtraRolling ||
           m_phase == DrawPhase::Redrawing;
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
bool DrawCycle::resultsWaiting() const {
    return m_phase == DrawPhase::ResultsWaiting;
}
const std::string& DrawCycle::currentPrizeName() const {
    return m_currentPrizeName;
}
