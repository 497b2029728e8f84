#pragma once

#include "base/FairShuffleSource.h"
#include "base/TurnJournal.h"
#include "draw/DrawPhase.h"
#include "draw/DrawRequests.h"
#include "draw/ParticipantList.h"
#include "draw/ParticipantPool.h"
#include "draw/SpokenCommands.h"
#include "draw/WinnerRecords.h"
#include "settings/DrawMode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Clock;
class DrawHost;
class PrizeTable;
class RandomGenerator;
class ShowFolder;
struct PrizeRecord;

// The draw: names roll through the list area until the operator stops the
// roll; the names under the roll cursor win the current prize, are recorded,
// leave the pool and the list file, and the prize table moves on. Extra draws
// take one winner outside the table. It reaches the window only through its
// DrawHost. Its state is one DrawPhase; every key, voice command and request
// of the settings sheet is answered by it.
class DrawCycle : public DrawRequests, public SpokenCommands {
public:
    DrawCycle(const ShowFolder& folder, PrizeTable& prizes, DrawHost& host, RandomGenerator& random,
              const Clock& clock);
    ~DrawCycle() override;

    // How the orders are shuffled (DRAWMODE): the fair draw unless told
    // otherwise before LoadParticipants. A value that was not understood is
    // drawn fair, and the start-up check tells the operator.
    void setDrawMode(const DrawModeSetting::Reading& mode);
    DrawMode drawMode() const;

    // Start-up: reads the participant list and builds the first draw order.
    // False when the program must end (the host's main window was closed).
    bool LoadParticipants();
    // The draw key: starts a turn, or stops the one rolling. A stop asked
    // before the roll is kMinimumRollMs old waits for it (the roll goes on);
    // the winners are the names under the cursor when the stop happens, and
    // the boxes a stop may show come after they are fixed.
    void OnDraw(bool announce);
    void OnExtraDraw();
    void RollTick();

    // An absent winner (Alt+F8). While a stop's winners are on screen, the
    // first press numbers their rows and highlights the first; each further
    // press moves the highlight on, wrapping. The draw key (OnDraw) then
    // confirms: the row shows as absent and a replacement for that place
    // rolls at once; the next OnDraw stops it and the replacement takes the
    // row and the place. The extra-draw key, or kMarkTimeoutMs without a key,
    // cancels the mark.
    void OnMarkAbsent();
    // The phase timer ran out: a mark is cancelled, a roll whose stop was
    // asked early stops.
    void OnPhaseTimeout();
    static constexpr int kMarkTimeoutMs = 10000;
    // No roll is shorter: the room sees the names roll, and a burst of key
    // presses cannot draw turns nobody saw.
    static constexpr int kMinimumRollMs = 1000;
    void setMinimumRollMs(int milliseconds) { m_minimumRollMs = milliseconds; }

    // DrawRequests: the settings sheet's changes of the show's data.
    Result<> ImportList(const std::vector<std::string>& names) override;
    Result<> ApplyPrizeTable(std::vector<PrizeRecord> records, long long basedOn) override;
    Result<> AssignPrizePicture(std::size_t prize, const std::string& image,
                                long long basedOn) override;
    long long prizeTableVersion() const override { return m_prizeTableVersion; }

    // SpokenCommands: 开始 does what the draw key starts (a turn, or the
    // replacement of a marked winner), 停 stops the roll that runs with the
    // key that stops it; in any other phase a word does nothing.
    Answer answerTo(Word word) const override;
    void carryOut(Word word) override;
    void commandUnderWay(bool underWay) override;

    // What the window paints.
    const std::string& promptText() const;              // GBK
    void setPromptText(std::string text);               // "准备开始抽奖" at start-up
    const std::vector<std::string>& shownNames() const; // GBK, row 0 first
    int listRowCount() const;                           // rows the list area invalidates
    // Beside each shown row: empty, or that its winner was absent (GBK).
    const std::vector<std::string>& rowNotes() const;
    // The absent mark: rows are numbered while it is on; -1 when off.
    bool marking() const;
    int markedRow() const;
    // The row whose replacement rolls now; -1 when none.
    int redrawRow() const;

    // State, for the window and for tests.
    DrawPhase phase() const { return m_phase; }
    bool rolling() const;      // a turn of the current prize rolls
    bool extraRolling() const; // an extra draw rolls
    // Any roll: a turn, an extra draw or a replacement, until its stop is recorded.
    bool anyRoll() const;
    // A roll whose names move on the screen: a turn, an extra draw or a replacement.
    bool rollMoves() const;
    bool resultsShown() const;
    const std::vector<std::string>& pool() const;
    const std::vector<std::uint32_t>& drawOrder() const;
    int rollCursor() const;
    void setRollCursor(int position); // tests stop the roll at a chosen position
    int rollLength() const;
    int extraDrawCount() const;
    const std::string& currentPrizeName() const;
    // A turn happened whose results are not all written to their files yet:
    // they wait in its journal, and the screen says so.
    bool resultsWaiting() const;

    // During a roll at most this many names are shown: far more rows than any
    // screen holds, and a bound on the work of a 10 ms tick however large
    // PERCOUNT is.
    static constexpr int kMaxRollingNames = 1000;
    // Values of the classic generator taken before the first draw order is made.
    static constexpr int kValuesBeforeFirstOrder = 300;

private:
    void ShuffleOrder();
    int SelectCurrentPrize();
    void ShowResultList(bool hidePicture, bool announceFinish);

    void startDraw(bool announce);
    void startTurn(const PrizeRecord& prize, bool announce);
    void startExtraDraw();
    void startRoll(DrawPhase phase);
    // The draw key or the extra-draw key on a roll: it stops now, or, when
    // the roll is younger than the minimum, once it is that old.
    void askStop(bool announce);
    void stopRoll();
    // Stops the roll where it stands, before anything else (a box) happens.
    void freezeRoll();
    void stopTurn(bool announce);
    void stopExtraDraw();
    void stopRedraw();
    void startExtraRoll();
    void clearWinnerRows();
    void cancelMark();
    void confirmAbsent();
    // A key in a phase that waits for results: the results are written
    // first; false (the operator told why) while they cannot be.
    bool readyForKey();

    // What a stop records: the winners file lines, the run log lines and the
    // pool indices of the winners, in the order they were drawn.
    //
    // A replacement for an absent winner replaces the winners file instead of
    // appending to it, and adds the absent person to the absent list.
    struct Winners {
        std::vector<std::string> records;
        std::vector<std::string> logLines;
        std::vector<std::uint32_t> poolIndices;
        std::optional<TurnJournal::Write> winnersReplace;
        std::optional<TurnJournal::Write> absentList;
    };
    // A winner on screen after a stop, as the absent mark needs it.
    struct WinnerRow {
        std::string entry;      // the list line, with its line end
        std::string recordName; // the prize in the winners file
        long long place = 0;    // the place (or extra-draw number) the row holds
    };
    // What became of a turn's records: whether the turn happened, whether
    // files still wait for its journal, and what the operator must be told
    // (empty when all went well).
    struct TurnOutcome {
        bool happened = false;
        bool waiting = false;
        std::string problem;
    };
    // Records the winners, removes them from the pool and the list file and,
    // for a main draw, moves the prize on by the places given: all of it or
    // none of it, on disk as in memory.
    TurnOutcome recordTurn(const Winners& winners, const PrizeRecord* advancedPrize);
    // Moves the prize on by the places given in the table and returns the
    // prize file's new contents.
    static TurnJournal::Write advancePrize(PrizeTable& table, PrizeRecord prize, int given);
    // Writes what the last turn left waiting; the platform's reason while it
    // still cannot be written.
    Result<> finishWaitingTurn();
    // Whether the sheet may change the show's data now; the refusal names the
    // action (GBK) in its reason. An absent mark is cancelled first.
    Result<> readyForChange(const std::string& action);
    // Writes one change of the show's data (an import, a prize table) through
    // the turn journal. A change whose journal cannot be written does not
    // happen; one whose file is not written yet waits like a turn's results.
    TurnOutcome recordChange(TurnJournal::Write write);
    void prizeTableChanged();

    void askPoolEmpty(bool hidePicture);
    void warnIfPoolTooSmall();
    void showPrizePicture(const PrizeRecord& prize);
    void invalidateShow();
    void report(const std::string& problem);

    const ShowFolder& m_folder;
    PrizeTable& m_prizes;
    DrawHost& m_host;
    const Clock& m_clock;
    RandomGenerator& m_random;           // the classic draw
    FairShuffleSource m_fair;            // the fair draw
    DrawModeSetting::Reading m_drawMode; // fair by default
    ParticipantPool m_pool;
    ParticipantList m_list;
    WinnerRecords m_records;

    DrawPhase m_phase = DrawPhase::Ready;
    // The roll of a rolling phase: when it started, and a stop asked before
    // it was old enough, which the phase timer carries out.
    struct Roll {
        std::int64_t startedMs = 0;
        bool stopAsked = false;
        bool announceStop = false;
        bool afterResults = false; // an extra draw after the final list: 追加奖
    };
    Roll m_roll;
    int m_minimumRollMs = kMinimumRollMs;
    bool m_commandUnderWay = false; // a spoken command: an absent mark does not run out
    // The final winners list has been shown: not a phase but a fact of the
    // show, which extra draws after it keep (they draw for 追加奖).
    bool m_resultsShown = false;
    long long m_prizeTableVersion = 0;
    int m_extraDrawCount = 0;
    std::vector<std::string> m_shownNames;
    std::vector<std::string> m_rowNotes;
    std::vector<WinnerRow> m_winnerRows; // the last stop's winners; empty once a roll starts
    int m_markRow = -1;
    int m_redrawRow = -1;
    std::string m_promptText;
    std::string m_currentPrizeName;
};
