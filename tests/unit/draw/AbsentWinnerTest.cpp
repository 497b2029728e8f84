// An absent winner: marked with the mark key among the winners on screen,
// confirmed with the draw key, and their place drawn again. The records must
// stay whole: the winners file, the run log, the absent list, the list and
// the prize table, checked by the show's own reconciliation.
#include "DrawRig.h"
#include "TempFolder.h"
#include "base/Gbk.h"
#include "base/TurnJournal.h"
#include "draw/DrawTexts.h"
#include "draw/ShowCheck.h"
#include "settings/ShowFolder.h"
#include "settings/ShowSnapshot.h"
#include "settings/Templates.h"

#include <gtest/gtest.h>
#include <memory>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// The fixture holds one show folder and the rig drawing from it. open() must run first in every
// test, because the helpers read the folder and the rig it creates.
class AbsentWinnerTest : public ::testing::Test {
protected:
    // A show of these prizes and names, its start list kept for the check.
    DrawRig& open(const std::string& prizeIni, const Strings& names) {
        // The show's prize table, list and style template are written before anything reads the
        // folder.
        WriteShow(dir.path(), prizeIni, ListText(names), Templates::StyleTemplate());
        const FakeClock atStart{2014, 12, 31, 20, 30, 0};
        // The start snapshot is kept here so that check() can later reconcile the records against
        // the list as it was at the start.
        EXPECT_EQ(ShowSnapshot::KeepAtStart(ShowFolder(dir.path()), atStart).outcome,
                  ShowSnapshot::AtStart::Outcome::Kept);
        rig = std::make_unique<DrawRig>(dir.path());
        EXPECT_TRUE(rig->start());
        // Events from start() are cleared, so each test sees only the events it causes.
        rig->host.clearEvents();
        return *rig;
    }

    // Presses the mark key until the given row is highlighted, confirms, and
    // stops the replacement roll at a position of the draw order.
    void redraw(int row, int position) {
        DrawCycle& cycle = rig->cycle;
        // The loop always presses at least once. The mark wraps over the shown rows, so any shown
        // row is reached, but a row past the last shown one never ends the loop.
        do {
            cycle.OnMarkAbsent();
        } while (cycle.markedRow() != row);
        // This first draw press confirms the mark and starts the replacement roll for that row.
        cycle.OnDraw(false);
        ASSERT_EQ(cycle.redrawRow(), row);
        cycle.RollTick();
        // After one tick, the cursor is put at a draw-order position so that the stopping press
        // picks a known name. redrawRow() going back to -1 shows the replacement was recorded.
        cycle.setRollCursor(position);
        cycle.OnDraw(false);
        ASSERT_EQ(cycle.redrawRow(), -1);
    }

    std::string nameAt(int position) const {
        // The pool is indexed through the draw order. The name is the entry up to its first CR or
        // LF, so "name\r\n" gives "name".
        const std::string& entry = rig->cycle.pool()[rig->cycle.drawOrder()[position]];
        return entry.substr(0, entry.find_first_of("\r\n"));
    }

    Strings winnerNames() const {
        Strings names;
        for (const std::string& line : Lines(ReadBytes(WinnersFile(dir.path())))) {
            // The name follows the first ')'. A line without one yields the whole line, because
            // npos + 1 wraps to 0.
            names.push_back(line.substr(line.find(')') + 1));
        }
        return names;
    }

    // The run log's texts, without their numbers and time stamps.
    Strings runLog() const {
        Strings texts;
        for (const fs::path& log : RunLogFiles(dir.path())) {
            for (const std::string& line : Lines(ReadBytes(log))) {
                // "<n>: YYYY-mm-dd HH:MM:SS <text>"
                texts.push_back(line.substr(line.find(": ") + 2 + 20));
            }
        }
        return texts;
    }

    Strings absentList() const {
        const fs::path file = dir / std::filesystem::u8path("缺席名单.txt");
        // A show with no absent list yet reads as no lines, so tests before any absence see an
        // empty list.
        return fs::exists(file) ? Lines(ReadBytes(file)) : Strings();
    }

    ShowCheck::Report check() const {
        // The reconciliation runs over what Read gathers from the folder's paths, as the show
        // itself does.
        return ShowCheck::Reconcile(ShowCheck::Read(ShowCheck::PathsOf(ShowFolder(dir.path()))));
    }

    TempFolder dir;
    // The rig is held by pointer because it can only be built after open() has written the show.
    std::unique_ptr<DrawRig> rig;
};

// Report text is in GBK and is converted so it can be searched with the UTF-8 literals used here.
std::string Text(const ShowCheck::Report& report) {
    return Gbk::toUtf8(report.text());
}

TEST_F(AbsentWinnerTest, TheMarkNumbersTheRowsMovesWrappingAndIsCancelledByKeyOrTimeout) {
    DrawRig& r = open(PrizeIni({{"一等奖", 6, 3}}), Names(20));
    // Nothing on screen to mark yet, nor during a roll.
    r.cycle.OnMarkAbsent();
    EXPECT_FALSE(r.cycle.marking());
    r.cycle.OnDraw(false);
    r.cycle.OnMarkAbsent();
    EXPECT_FALSE(r.cycle.marking());
    // Stopping at cursor 2 shows a turn of three winners, which the mark can then cover.
    r.cycle.setRollCursor(2);
    r.cycle.OnDraw(false);
    const std::string winnersBefore = ReadBytes(WinnersFile(dir.path()));
    const std::string listBefore = ReadBytes(ListFile(dir.path()));

    Strings highlighted;
    for (int press = 0; press < 4; ++press) {
        r.cycle.OnMarkAbsent();
        highlighted.push_back(std::to_string(r.cycle.markedRow()));
        EXPECT_EQ(r.host.phaseTimerMs, DrawCycle::kMarkTimeoutMs) << "each press restarts it";
    }
    // Three rows are shown, so the fourth press wraps back to row 0.
    EXPECT_EQ(highlighted, (Strings{"0", "1", "2", "0"}));

    // The mark timeout cancels the mark and clears the highlight to -1.
    r.cycle.OnPhaseTimeout();
    EXPECT_FALSE(r.cycle.marking());
    EXPECT_EQ(r.cycle.markedRow(), -1);

    // The extra-draw key cancels a mark and draws nobody.
    r.cycle.OnMarkAbsent();
    // The extra-draw key pressed while marking only cancels the mark: no roll starts and the phase
    // timer is stopped (0).
    r.cycle.OnExtraDraw();
    EXPECT_FALSE(r.cycle.marking());
    EXPECT_FALSE(r.cycle.extraRolling());
    EXPECT_EQ(r.host.phaseTimerMs, 0);

    // Marking and cancelling wrote nothing, and every row note is still empty.
    EXPECT_EQ(ReadBytes(WinnersFile(dir.path())), winnersBefore);
    EXPECT_EQ(ReadBytes(ListFile(dir.path())), listBefore);
    EXPECT_TRUE(absentList().empty());
    EXPECT_EQ(r.cycle.rowNotes(), Strings(3));

    // A new turn ends the chance to mark the last one's winners.
    r.cycle.OnDraw(false);
    r.cycle.OnMarkAbsent();
    EXPECT_FALSE(r.cycle.marking());
}

TEST_F(AbsentWinnerTest, TheReplacementTakesTheAbsentWinnersRowPlaceAndRecords) {
    DrawRig& r = open(PrizeIni({{"一等奖", 6, 3}}), Names(20));
    r.drawTurnAt(2);
    const Strings turn = r.cycle.shownNames();
    ASSERT_EQ(turn.size(), 3u);
    // The prize file is kept to show later that a replacement does not use up a place.
    const std::string prizesBefore = ReadBytes(PrizeFile(dir.path()));

    r.cycle.OnMarkAbsent();
    r.cycle.OnMarkAbsent();
    r.host.clearEvents();
    // Two presses highlight row 1, and the draw key confirms it.
    r.cycle.OnDraw(false); // confirms the second row
    EXPECT_FALSE(r.cycle.marking());
    EXPECT_EQ(r.cycle.redrawRow(), 1);
    EXPECT_TRUE(r.host.rollTimerRunning);
    EXPECT_TRUE(r.host.saw("sound drum.wav loop"));
    EXPECT_EQ(Gbk::toUtf8(r.cycle.promptText()), "补抽一等奖第2名");
    // The absent winner's row note keeps their name with the absence noted.
    EXPECT_EQ(Gbk::toUtf8(r.cycle.rowNotes()[1]), turn[1] + "缺席");

    // The replacement rolls in the absent row; the other winners stay.
    r.cycle.RollTick();
    const std::string rolling = r.cycle.shownNames()[1];
    r.cycle.RollTick();
    EXPECT_NE(r.cycle.shownNames()[1], rolling);
    EXPECT_EQ(r.cycle.shownNames()[0], turn[0]);
    EXPECT_EQ(r.cycle.shownNames()[2], turn[2]);

    r.cycle.setRollCursor(5);
    // The name is read before the press because the draw removes it from the pool and so shifts
    // the pool.
    const std::string replacement = nameAt(5);
    r.cycle.OnDraw(false);
    EXPECT_FALSE(r.host.rollTimerRunning);
    EXPECT_EQ(r.cycle.shownNames(), (Strings{turn[0], replacement, turn[2]}));
    EXPECT_EQ(Gbk::toUtf8(r.cycle.promptText()), "一等奖第2名");

    // The winners file now holds the replacement in the absent winner's place, in the same order.
    EXPECT_EQ(winnerNames(), (Strings{turn[0], replacement, turn[2]}));
    const Strings log = runLog();
    // Five entries: the turn's three, then one for the absence and one for the replacement.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(Gbk::toUtf8(log[3]), "一等奖第2名缺席:" + turn[1]);
    EXPECT_EQ(Gbk::toUtf8(log[4]), "补抽一等奖第2个是:" + replacement);
    EXPECT_EQ(absentList(), Strings{turn[1]});
    for (const std::string& listed : Lines(ReadBytes(ListFile(dir.path())))) {
        EXPECT_NE(listed, turn[1]) << "the absent go to the absent list, not back to the draw";
        EXPECT_NE(listed, replacement);
    }
    // 20 names minus the 3 winners minus the replacement leaves 16. The absent winner is not
    // returned to the pool.
    EXPECT_EQ(r.cycle.pool().size(), 16u);
    EXPECT_EQ(ReadBytes(PrizeFile(dir.path())), prizesBefore) << "the place was given once";
    // The redraw is journalled like a turn, and its journal is gone once it is finished.
    EXPECT_FALSE(fs::exists(TurnJournal::FilePath(dir.path())));

    const ShowCheck::Report report = check();
    EXPECT_TRUE(report.whole()) << Text(report);
    EXPECT_EQ(report.absent, 1);
    EXPECT_NE(Text(report).find("缺席 1 人"), std::string::npos) << Text(report);

    // The check sees an absent list that lost its line, or a name put back.
    const std::string absentBytes = ReadBytes(dir / std::filesystem::u8path("缺席名单.txt"));
    // Emptying the absent list must make the check report a count mismatch. The bytes are restored
    // afterwards so the next tamper is tested alone.
    WriteBytes(dir / std::filesystem::u8path("缺席名单.txt"), "");
    EXPECT_NE(Text(check()).find(turn[1] + "” 在缺席名单中记录 0 次，在运行记录中缺席 1 次"),
              std::string::npos)
        << Text(check());
    WriteBytes(dir / std::filesystem::u8path("缺席名单.txt"), absentBytes);
    const std::string listBytes = ReadBytes(ListFile(dir.path()));
    // A winner put back on the list must also be reported. The list is restored afterwards.
    WriteBytes(ListFile(dir.path()), listBytes + turn[1] + "\r\n");
    EXPECT_NE(Text(check()).find(turn[1] + "” 已中奖，却仍在当前名单中"), std::string::npos)
        << Text(check());
    WriteBytes(ListFile(dir.path()), listBytes);

    // The next turn gives the next places, as if nobody had been absent.
    r.drawTurnAt(0);
    // Places 4 to 6 follow, because the replacement filled place 2 rather than taking a new one.
    EXPECT_EQ(Gbk::toUtf8(r.cycle.promptText()), "一等奖第4-6名");
    EXPECT_TRUE(check().whole()) << Text(check());
}

TEST_F(AbsentWinnerTest, SeveralAbsencesOfOneTurnAreReplacedOneAfterAnother) {
    DrawRig& r = open(PrizeIni({{"一等奖", 3, 3}, {"二等奖", 2, 1}}), Names(12));
    r.drawTurnAt(0);
    const Strings turn = r.cycle.shownNames();
    ASSERT_EQ(turn.size(), 3u);

    // Row 0 is replaced at position 3, then row 2 at position 1. Then row 0's replacement is
    // itself marked absent and replaced at position 0.
    redraw(0, 3);
    const std::string first = r.cycle.shownNames()[0];
    redraw(2, 1);
    const std::string third = r.cycle.shownNames()[2];
    // The replacement of the first row was not there either.
    redraw(0, 0);
    const std::string again = r.cycle.shownNames()[0];

    EXPECT_EQ(r.cycle.shownNames(), (Strings{again, turn[1], third}));
    EXPECT_EQ(winnerNames(), (Strings{again, turn[1], third}));
    // The absent list keeps the order in which absences were confirmed.
    EXPECT_EQ(absentList(), (Strings{turn[0], turn[2], first}));
    // 12 names minus 3 winners minus 3 replacements leaves 6.
    EXPECT_EQ(r.cycle.pool().size(), 12u - 6u);
    const Strings log = runLog();
    // Nine entries: the turn's three plus an absence and replacement pair for each of the three
    // redraws. The last pair belongs to the second absence on row 0.
    ASSERT_EQ(log.size(), 9u);
    EXPECT_EQ(Gbk::toUtf8(log[7]), "一等奖第1名缺席:" + first);
    EXPECT_EQ(Gbk::toUtf8(log[8]), "补抽一等奖第1个是:" + again);
    const ShowCheck::Report report = check();
    EXPECT_TRUE(report.whole()) << Text(report);
    EXPECT_EQ(report.absent, 3);
}

TEST_F(AbsentWinnerTest, AnExtraDrawWinnerCanBeAbsentToo) {
    DrawRig& r = open(PrizeIni({{"一等奖", 4, 2}}), Names(10));
    r.drawTurnAt(0);
    r.cycle.OnExtraDraw();
    r.cycle.setRollCursor(3);
    // The first extra-draw press starts a roll and the second stops it at position 3, showing a
    // single winner.
    r.cycle.OnExtraDraw();
    const std::string absent = r.cycle.shownNames().at(0);
    const std::string prizesBefore = ReadBytes(PrizeFile(dir.path()));

    // With one row shown, a single press marks row 0.
    r.cycle.OnMarkAbsent();
    r.cycle.OnDraw(false);
    EXPECT_EQ(Gbk::toUtf8(r.cycle.promptText()), "补抽一等奖第1名");
    r.cycle.setRollCursor(0);
    const std::string replacement = nameAt(0);
    r.cycle.OnDraw(false);

    EXPECT_EQ(r.cycle.shownNames(), Strings{replacement});
    EXPECT_EQ(winnerNames().back(), replacement);
    EXPECT_EQ(absentList(), Strings{absent});
    EXPECT_EQ(Gbk::toUtf8(runLog().back()), "补抽一等奖第1个是:" + replacement);
    EXPECT_EQ(ReadBytes(PrizeFile(dir.path())), prizesBefore);
    const ShowCheck::Report report = check();
    EXPECT_TRUE(report.whole()) << Text(report);
}

TEST_F(AbsentWinnerTest, WithNobodyLeftToDrawTheOperatorIsToldAndTheWinnerKeepsThePlace) {
    // Three names for three places leave the pool empty once the turn is drawn.
    DrawRig& r = open(PrizeIni({{"一等奖", 3, 3}}), Names(3));
    r.drawTurnAt(0);
    const Strings turn = r.cycle.shownNames();
    ASSERT_TRUE(r.cycle.pool().empty());
    const std::string winnersBefore = ReadBytes(WinnersFile(dir.path()));

    r.cycle.OnMarkAbsent();
    r.cycle.OnMarkAbsent();
    r.host.clearEvents();
    // Confirming the absence with an empty pool only shows one message. No roll starts, the rows
    // keep their notes empty and no record changes.
    r.cycle.OnDraw(false);
    ASSERT_EQ(r.host.messages.size(), 1u);
    EXPECT_EQ(Gbk::toUtf8(r.host.messages[0].text),
              "抽奖人员池已经为空，无人可以补抽：" + turn[1] + " 仍是本名次的中奖者。");
    EXPECT_EQ(r.cycle.redrawRow(), -1);
    EXPECT_FALSE(r.host.rollTimerRunning);
    EXPECT_EQ(r.cycle.shownNames(), turn);
    EXPECT_EQ(r.cycle.rowNotes(), Strings(3));
    EXPECT_EQ(ReadBytes(WinnersFile(dir.path())), winnersBefore);
    EXPECT_TRUE(absentList().empty());
    EXPECT_TRUE(check().whole()) << Text(check());
}

TEST_F(AbsentWinnerTest, AReplacementThatCannotBeJournaledChangesNothing) {
    DrawRig& r = open(PrizeIni({{"一等奖", 6, 3}}), Names(20));
    r.drawTurnAt(2);
    const Strings turn = r.cycle.shownNames();
    const std::string winnersBefore = ReadBytes(WinnersFile(dir.path()));
    const std::string listBefore = ReadBytes(ListFile(dir.path()));
    // A folder in place of the journal's temporary file makes writing the journal fail.
    fs::create_directory(TurnJournal::TempFilePath(dir.path())); // the journal cannot be written

    r.cycle.OnMarkAbsent();
    r.cycle.OnDraw(false);
    r.cycle.setRollCursor(4);
    r.host.clearEvents();
    // The mark is confirmed and the roll stopped at position 4, so the failure occurs when the
    // replacement is recorded.
    r.cycle.OnDraw(false);

    ASSERT_EQ(r.host.messages.size(), 1u);
    EXPECT_EQ(r.cycle.shownNames(), turn) << "the absent winner keeps the place";
    EXPECT_EQ(r.cycle.rowNotes(), Strings(3));
    EXPECT_EQ(ReadBytes(WinnersFile(dir.path())), winnersBefore);
    EXPECT_EQ(ReadBytes(ListFile(dir.path())), listBefore);
    EXPECT_TRUE(absentList().empty());
    // 20 names minus the 3 winners leaves 17: the chosen replacement stays in the pool.
    EXPECT_EQ(r.cycle.pool().size(), 17u);
}

} // namespace
