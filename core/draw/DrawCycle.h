#pragma once

#include "base/FairShuffleSource.h"
#include "base/TurnJournal.h"
#include "draw/ParticipantList.h"
#include "draw/ParticipantPool.h"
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
// DrawHost.
class DrawCycle {
public:
    DrawCycle(const ShowFolder& folder, PrizeTable& prizes, DrawHost& host, RandomGenerator& random,
              const Clock& clock);
    ~DrawCycle();

    // How the orders are shuffled (DRAWMODE): the fair draw unless told
    // otherwise before LoadParticipants. A value that was not understood is
    // drawn fair and reported when the list is loaded.
    void setDrawMode(const DrawModeSetting::Reading& mode);
    DrawMode drawMode() const;

    // Start-up: reads the participant list and builds the first draw order.
    // False when the program must end (the host's main window was closed).
    bool LoadParticipants();
    // A new participant list (an import) replaces the pool between turns.
    // False, changing nothing, while a roll runs or when the list cannot be
    // read or is empty.
    bool TakeNewList();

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
    void OnMarkTimeout();
    static constexpr int kMarkTimeoutMs = 10000;

    // What the window paints.
    const std::string& promptText() const;          // GBK
    void setPromptText(std::string text);           // "准备开始抽奖" at start-up
    const std::vector<std::string>& shownNames() const; // GBK, row 0 first
    int listRowCount() const;                       // rows the list area invalidates
    // Beside each shown row: empty, or that its winner was absent (GBK).
    const std::vector<std::string>& rowNotes() const;
    // The absent mark: rows are numbered while it is on; -1 when off.
    bool marking() const;
    int markedRow() const;
    // The row whose replacement rolls now; -1 when none.
    int redrawRow() const;

    // State, for the window and for tests.
    bool rolling() const;
    bool extraRolling() const;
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

    void startTurn(const PrizeRecord& prize, bool announce);
    void stopTurn(PrizeRecord prize, bool announce);
    void startExtraDraw();
    void stopExtraDraw(bool afterResults);
    void abandonRoll();
    void clearWinnerRows();
    void cancelMark();
    void confirmAbsent();
    void stopRedraw();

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
    // What became of a turn's records: whether the turn happened, and what the
    // operator must be told (empty when all went well).
    struct TurnOutcome {
        bool happened = false;
        std::string problem;
    };
    // Records the winners, removes them from the pool and the list file and,
    // for a main draw, moves the prize on by the places given: all of it or
    // none of it, on disk as in memory.
    TurnOutcome recordTurn(const Winners& winners, const PrizeRecord* advancedPrize);
    // Moves the prize on by the places given in the table and returns the
    // prize file's new contents.
    static TurnJournal::Write advancePrize(PrizeTable& table, PrizeRecord prize, int given);
    // Writes what the last turn left waiting; false, with the operator told,
    // while it still cannot be written.
    bool finishWaitingTurn();

    void askPoolEmpty(bool hidePicture);
    void warnIfPoolTooSmall();
    void showPrizePicture(const PrizeRecord& prize);
    void invalidateShow();
    void report(const std::string& problem);

    const ShowFolder& m_folder;
    PrizeTable& m_prizes;
    DrawHost& m_host;
    RandomGenerator& m_random;           // the classic draw
    FairShuffleSource m_fair;            // the fair draw
    DrawModeSetting::Reading m_drawMode; // fair by default
    ParticipantPool m_pool;
    ParticipantList m_list;
    WinnerRecords m_records;

    bool m_rolling = false;
    bool m_extraRolling = false;
    bool m_resultsShown = false;
    bool m_resultsWaiting = false;
    int m_extraDrawCount = 0;
    std::vector<std::string> m_shownNames;
    std::vector<std::string> m_rowNotes;
    std::vector<WinnerRow> m_winnerRows; // the last stop's winners; empty once a roll starts
    int m_markRow = -1;
    int m_redrawRow = -1;
    std::string m_promptText;
    std::string m_currentPrizeName;
};
