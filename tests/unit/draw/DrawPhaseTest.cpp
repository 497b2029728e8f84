// The draw as one phase: what every key and every request of the settings
// sheet does in every phase, and the faults that came from state kept in
// several places (an import or a prize table undone by a stop, winners
// erased by a journal that took an unreadable file for an empty one, winners
// taken after a box instead of at the key press).
#include "DrawRig.h"
#include "TempFolder.h"
#include "base/Gbk.h"
#include "base/TurnJournal.h"
#include "settings/ProfileAccess.h"
#include "settings/Templates.h"

#include <gtest/gtest.h>
#include <memory>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

const char kWinnerFolderStyle[] = "[SYSTEM]\r\nWINNERFILE=results/中奖结果\r\n";

std::string Utf8(const std::string& gbk) {
    return Gbk::toUtf8(gbk);
}

// The names of the pool's entries, as an import hands them over.
Strings NamesOf(const Strings& entries) {
    Strings names;
    for (std::string entry : entries) {
        entry.erase(entry.find_last_not_of("\r\n") + 1);
        names.push_back(entry);
    }
    return names;
}

// ---- every action in every phase ----

enum class Action { DrawKey, ExtraKey, MarkKey, PhaseTimeout, Import, ApplyPrizes, Picture };

const char* actionName(Action a) {
    switch (a) {
    case Action::DrawKey:
        return "DrawKey";
    case Action::ExtraKey:
        return "ExtraKey";
    case Action::MarkKey:
        return "MarkKey";
    case Action::PhaseTimeout:
        return "PhaseTimeout";
    case Action::Import:
        return "Import";
    case Action::ApplyPrizes:
        return "ApplyPrizes";
    case Action::Picture:
        return "Picture";
    }
    return "?";
}

struct PhaseCase {
    DrawPhase before;
    Action action;
    DrawPhase after;
    bool dataChanges; // the list or the prize file changed
};

void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.before << " + " << actionName(c.action) << " -> " << c.after
        << (c.dataChanges ? ", data changes" : ", data stays");
}

std::string CaseName(const ::testing::TestParamInfo<PhaseCase>& info) {
    return std::string(phaseName(info.param.before)) + "_" + actionName(info.param.action);
}

class EveryActionInEveryPhase : public ::testing::TestWithParam<PhaseCase> {
protected:
    // A show brought into the phase the case starts from. Every phase but
    // Ready-at-start has winners of a first turn on screen.
    void enter(DrawPhase phase) {
        WriteShow(dir.path(), PrizeIni({{"鼓励奖", 20, 2}, {"一等奖", 2, 1}}), ListText(Names(30)),
                  Templates::StyleTemplate());
        rig = std::make_unique<DrawRig>(dir.path());
        ASSERT_TRUE(rig->start());
        DrawCycle& c = rig->cycle;
        if (phase == DrawPhase::ResultsWaiting) {
            fs::create_directory(WinnersFile(dir.path())); // a folder where the file goes
        }
        rig->drawTurnAt(0);
        switch (phase) {
        case DrawPhase::Rolling:
            c.OnDraw(false);
            break;
        case DrawPhase::ExtraRolling:
            c.OnExtraDraw();
            break;
        case DrawPhase::Marking:
            c.OnMarkAbsent();
            break;
        case DrawPhase::Redrawing:
            c.OnMarkAbsent();
            c.OnDraw(false);
            break;
        default:
            break;
        }
        ASSERT_EQ(c.phase(), phase);
        rig->host.clearEvents();
        rig->host.messages.clear();
    }

    std::string data() const {
        return ReadBytes(ListFile(dir.path())) + ReadBytes(PrizeFile(dir.path()));
    }

    void act(Action action) {
        DrawCycle& c = rig->cycle;
        switch (action) {
        case Action::DrawKey:
            c.OnDraw(false);
            break;
        case Action::ExtraKey:
            c.OnExtraDraw();
            break;
        case Action::MarkKey:
            c.OnMarkAbsent();
            break;
        case Action::PhaseTimeout:
            c.OnPhaseTimeout();
            break;
        case Action::Import:
            answer = c.ImportList({"A", "B", "C"});
            break;
        case Action::ApplyPrizes: {
            std::vector<PrizeRecord> records = rig->app.prizeTable().records();
            records.front().perCount = 3;
            answer = c.ApplyPrizeTable(records, c.prizeTableVersion());
            break;
        }
        case Action::Picture:
            answer = c.AssignPrizePicture(1, "cup.png", c.prizeTableVersion());
            break;
        }
    }

    TempFolder dir;
    std::unique_ptr<DrawRig> rig;
    Result<> answer;
};

TEST_P(EveryActionInEveryPhase, GoesWhereTheTableSaysAndChangesDataOnlyWhenAllowed) {
    const PhaseCase& c = GetParam();
    enter(c.before);
    if (HasFatalFailure()) {
        return;
    }
    const std::string before = data();
    act(c.action);
    EXPECT_EQ(rig->cycle.phase(), c.after);
    EXPECT_EQ(data() != before, c.dataChanges);
    const bool request = c.action == Action::Import || c.action == Action::ApplyPrizes ||
                         c.action == Action::Picture;
    if (request) {
        // A refusal says why in the operator's words; an answer is never silent.
        EXPECT_EQ(answer.ok(), c.dataChanges) << Utf8(answer.error());
        if (!answer) {
            EXPECT_FALSE(answer.error().empty());
        }
    }
}

using P = DrawPhase;
using A = Action;
INSTANTIATE_TEST_SUITE_P(DrawPhases, EveryActionInEveryPhase,
                         ::testing::Values(
                             // Ready, the first turn's winners on screen.
                             PhaseCase{P::Ready, A::DrawKey, P::Rolling, false},
                             PhaseCase{P::Ready, A::ExtraKey, P::ExtraRolling, false},
                             PhaseCase{P::Ready, A::MarkKey, P::Marking, false},
                             PhaseCase{P::Ready, A::PhaseTimeout, P::Ready, false},
                             PhaseCase{P::Ready, A::Import, P::Ready, true},
                             PhaseCase{P::Ready, A::ApplyPrizes, P::Ready, true},
                             PhaseCase{P::Ready, A::Picture, P::Ready, true},
                             // A turn rolls: only its stop changes anything.
                             PhaseCase{P::Rolling, A::DrawKey, P::Ready, true},
                             PhaseCase{P::Rolling, A::ExtraKey, P::Rolling, false},
                             PhaseCase{P::Rolling, A::MarkKey, P::Rolling, false},
                             PhaseCase{P::Rolling, A::PhaseTimeout, P::Rolling, false},
                             PhaseCase{P::Rolling, A::Import, P::Rolling, false},
                             PhaseCase{P::Rolling, A::ApplyPrizes, P::Rolling, false},
                             PhaseCase{P::Rolling, A::Picture, P::Rolling, false},
                             // An extra draw rolls.
                             PhaseCase{P::ExtraRolling, A::DrawKey, P::ExtraRolling, false},
                             PhaseCase{P::ExtraRolling, A::ExtraKey, P::Ready, true},
                             PhaseCase{P::ExtraRolling, A::MarkKey, P::ExtraRolling, false},
                             PhaseCase{P::ExtraRolling, A::Import, P::ExtraRolling, false},
                             PhaseCase{P::ExtraRolling, A::ApplyPrizes, P::ExtraRolling, false},
                             // A winner is marked absent.
                             PhaseCase{P::Marking, A::DrawKey, P::Redrawing, false},
                             PhaseCase{P::Marking, A::ExtraKey, P::Ready, false},
                             PhaseCase{P::Marking, A::MarkKey, P::Marking, false},
                             PhaseCase{P::Marking, A::PhaseTimeout, P::Ready, false},
                             PhaseCase{P::Marking, A::Import, P::Ready, true},
                             PhaseCase{P::Marking, A::ApplyPrizes, P::Ready, true},
                             // A replacement rolls.
                             PhaseCase{P::Redrawing, A::DrawKey, P::Ready, true},
                             PhaseCase{P::Redrawing, A::ExtraKey, P::Redrawing, false},
                             PhaseCase{P::Redrawing, A::MarkKey, P::Redrawing, false},
                             PhaseCase{P::Redrawing, A::Import, P::Redrawing, false},
                             PhaseCase{P::Redrawing, A::ApplyPrizes, P::Redrawing, false},
                             PhaseCase{P::Redrawing, A::Picture, P::Redrawing, false},
                             // Results wait and still cannot be written: nothing else happens.
                             PhaseCase{P::ResultsWaiting, A::DrawKey, P::ResultsWaiting, false},
                             PhaseCase{P::ResultsWaiting, A::ExtraKey, P::ResultsWaiting, false},
                             PhaseCase{P::ResultsWaiting, A::MarkKey, P::ResultsWaiting, false},
                             PhaseCase{P::ResultsWaiting, A::Import, P::ResultsWaiting, false},
                             PhaseCase{P::ResultsWaiting, A::ApplyPrizes, P::ResultsWaiting, false},
                             PhaseCase{P::ResultsWaiting, A::Picture, P::ResultsWaiting, false}),
                         CaseName);

// ---- the sheet's changes are never undone ----

class DrawRequestsTest : public ::testing::Test {
protected:
    DrawRig& open(const std::string& prizeIni, const Strings& names,
                  const std::string& style = Templates::StyleTemplate()) {
        WriteShow(dir.path(), prizeIni, ListText(names), style);
        rig = std::make_unique<DrawRig>(dir.path());
        EXPECT_TRUE(rig->start());
        rig->host.clearEvents();
        return *rig;
    }

    TempFolder dir;
    std::unique_ptr<DrawRig> rig;
};

// An import while an absent winner's replacement rolls used to be written at
// once and then overwritten by the redraw's stop with the old pool.
TEST_F(DrawRequestsTest, AnImportDuringARedrawIsRefusedAndOneAfterItStays) {
    DrawRig& r = open(PrizeIni({{"鼓励奖", 10, 2}}), Names(20));
    r.drawTurnAt(0);
    r.cycle.OnMarkAbsent();
    r.cycle.OnDraw(false);
    ASSERT_EQ(r.cycle.phase(), DrawPhase::Redrawing);
    const std::string listBefore = ReadBytes(ListFile(dir.path()));

    const Result<> during = r.cycle.ImportList(Names(5, "N"));
    ASSERT_FALSE(during);
    EXPECT_NE(Utf8(during.error()).find("正在抽奖"), std::string::npos) << Utf8(during.error());
    EXPECT_EQ(ReadBytes(ListFile(dir.path())), listBefore);

    r.cycle.OnDraw(false); // the replacement is drawn from the old pool
    ASSERT_EQ(r.cycle.phase(), DrawPhase::Ready);
    ASSERT_TRUE(r.cycle.ImportList(Names(5, "N")));
    EXPECT_EQ(ReadBytes(ListFile(dir.path())), ListText(Names(5, "N")));
    EXPECT_EQ(NamesOf(r.cycle.pool()).size(), 5u);
    EXPECT_FALSE(fs::exists(TurnJournal::FilePath(dir.path())));

    // The next turn draws from it and writes what is left of it.
    r.drawTurnAt(0);
    EXPECT_EQ(Lines(ReadBytes(ListFile(dir.path()))).size(), 3u);
    for (const std::string& name : Lines(ReadBytes(ListFile(dir.path())))) {
        EXPECT_EQ(name.front(), 'N');
    }
}

// An import while a turn's results wait finishes that turn first (so its
// journal cannot write the old list over the import later), or is refused.
TEST_F(DrawRequestsTest, AnImportWhileResultsWaitFinishesThemFirstOrIsRefused) {
    DrawRig& r = open(PrizeIni({{"鼓励奖", 10, 2}}), Names(20));
    fs::create_directory(WinnersFile(dir.path()));
    r.drawTurnAt(0);
    ASSERT_EQ(r.cycle.phase(), DrawPhase::ResultsWaiting);

    const Result<> refused = r.cycle.ImportList(Names(5, "N"));
    ASSERT_FALSE(refused);
    EXPECT_NE(Utf8(refused.error()).find("上一轮的中奖结果仍无法保存"), std::string::npos);
    EXPECT_EQ(Lines(ReadBytes(ListFile(dir.path()))).size(), 18u);

    fs::remove(WinnersFile(dir.path()));
    ASSERT_TRUE(r.cycle.ImportList(Names(5, "N")));
    EXPECT_EQ(r.cycle.phase(), DrawPhase::Ready);
    EXPECT_EQ(Lines(ReadBytes(WinnersFile(dir.path()))).size(), 2u); // the waiting turn's
    EXPECT_EQ(ReadBytes(ListFile(dir.path())), ListText(Names(5, "N")));
    EXPECT_FALSE(fs::exists(TurnJournal::FilePath(dir.path())));
    // A restart finds nothing left to replay over the import.
    EXPECT_EQ(TurnJournal::Recover(dir.path()).outcome,
              TurnJournal::Recovery::Outcome::NothingFound);
    EXPECT_EQ(ReadBytes(ListFile(dir.path())), ListText(Names(5, "N")));
}

// The prize page's Apply of a table edited before a turn was drawn behind it
// would give the turn's places again.
TEST_F(DrawRequestsTest, APrizeTableEditedBeforeATurnIsNotAppliedOverIt) {
    DrawRig& r = open(PrizeIni({{"鼓励奖", 10, 2}, {"一等奖", 2, 1}}), Names(20));
    const long long shown = r.cycle.prizeTableVersion();
    std::vector<PrizeRecord> edited = r.app.prizeTable().records();
    edited[1].setName(G("一等奖（手机）"));

    r.drawTurnAt(0); // behind the sheet
    const std::string afterTurn = ReadBytes(PrizeFile(dir.path()));
    const Result<> applied = r.cycle.ApplyPrizeTable(edited, shown);
    ASSERT_FALSE(applied);
    EXPECT_NE(Utf8(applied.error()).find("已经改变"), std::string::npos);
    EXPECT_EQ(ReadBytes(PrizeFile(dir.path())), afterTurn);
    EXPECT_EQ(r.app.prizeTable().records()[0].totalCount, 8);
    EXPECT_EQ(r.app.prizeTable().records()[0].drawnCount, 2);

    // Edited on the live table, it is applied, and the progress stays.
    edited = r.app.prizeTable().records();
    edited[1].setName(G("一等奖（手机）"));
    ASSERT_TRUE(r.cycle.ApplyPrizeTable(edited, r.cycle.prizeTableVersion()));
    EXPECT_EQ(ProfileAccess::ReadProfileValue(PrizeFile(dir.path()), "NO1", "TOTALCOUNT"), "8");
    EXPECT_EQ(ProfileAccess::ReadProfileValue(PrizeFile(dir.path()), "NO1", "CURINDEX"), "2");
    EXPECT_EQ(ProfileAccess::ReadProfileValue(PrizeFile(dir.path()), "NO2", "NAME"),
              G("一等奖（手机）"));
    EXPECT_EQ(r.app.prizeTable().records()[1].name, G("一等奖（手机）"));
}

TEST_F(DrawRequestsTest, APictureChosenMeanwhileIsKeptByTheNextTurnAndApply) {
    DrawRig& r = open(PrizeIni({{"鼓励奖", 10, 2}, {"一等奖", 2, 1}}), Names(20));
    ASSERT_TRUE(r.cycle.AssignPrizePicture(1, "cup.png", r.cycle.prizeTableVersion()));
    r.drawTurnAt(0);
    EXPECT_EQ(ProfileAccess::ReadProfileValue(PrizeFile(dir.path()), "NO2", "IMAGE"), "cup.png");
    std::vector<PrizeRecord> records = r.app.prizeTable().records();
    records[0].perCount = 1;
    ASSERT_TRUE(r.cycle.ApplyPrizeTable(records, r.cycle.prizeTableVersion()));
    EXPECT_EQ(ProfileAccess::ReadProfileValue(PrizeFile(dir.path()), "NO2", "IMAGE"), "cup.png");
    EXPECT_EQ(ProfileAccess::ReadProfileValue(PrizeFile(dir.path()), "NO1", "PERCOUNT"), "1");
}

// Two prizes of one name each keep their own places.
TEST_F(DrawRequestsTest, TwoPrizesOfOneNameKeepTheirOwnPlaces) {
    DrawRig& r = open(PrizeIni({{"幸运奖", 2, 2}, {"幸运奖", 6, 3}}), Names(20));
    r.drawTurnAt(0);
    ASSERT_EQ(r.app.prizeTable().records().size(), 1u);
    EXPECT_EQ(r.app.prizeTable().records()[0].totalCount, 6);
    EXPECT_EQ(r.app.prizeTable().records()[0].drawnCount, 0);
    r.drawTurnAt(0);
    r.drawTurnAt(0);
    EXPECT_TRUE(r.app.prizeTable().empty());
    EXPECT_EQ(Lines(ReadBytes(WinnersFile(dir.path()))).size(), 8u);
}

// ---- journal sizes are facts ----

// The winners file's folder went away for a turn: that turn waits. When the
// folder is back, the waiting turn is added after the first turn's winners;
// they used to be cut away, the journal having taken the file for empty.
TEST_F(DrawRequestsTest, AWinnersFolderAwayForATurnLosesNoEarlierWinner) {
    DrawRig& r = open(PrizeIni({{"鼓励奖", 10, 2}}), Names(20), G(kWinnerFolderStyle));
    fs::create_directory(dir / "results");
    const fs::path winners = dir / "results" / std::filesystem::u8path("中奖结果.txt");
    r.drawTurnAt(0);
    const Strings first = Lines(ReadBytes(winners));
    ASSERT_EQ(first.size(), 2u);
    const fs::path firstLog = RunLogFiles(dir / "results").at(0);
    const std::string firstLogBytes = ReadBytes(firstLog);

    fs::rename(dir / "results", dir / "results.away");
    r.drawTurnAt(0);
    ASSERT_EQ(r.cycle.phase(), DrawPhase::ResultsWaiting);
    ASSERT_FALSE(r.host.messages.empty());
    EXPECT_NE(Utf8(r.host.messages.back().text).find("中奖结果文件无法写入"), std::string::npos);
    const Strings second = r.cycle.shownNames();

    fs::rename(dir / "results.away", dir / "results");
    r.host.messages.clear();
    r.cycle.OnDraw(false); // the next turn finishes the waiting one first
    EXPECT_TRUE(r.host.messages.empty());
    EXPECT_TRUE(r.cycle.rolling());
    const Strings all = Lines(ReadBytes(winners));
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(Strings(all.begin(), all.begin() + 2), first);
    EXPECT_EQ(all[2], G("(鼓励奖)") + second[0]);
    const std::string log = ReadBytes(firstLog);
    EXPECT_EQ(log.substr(0, firstLogBytes.size()), firstLogBytes);
    EXPECT_EQ(Lines(log).size(), 4u);
}

// A start after a crash finishes the waiting turn the same way.
TEST_F(DrawRequestsTest, ARestartFinishesAWaitingTurnAfterTheEarlierWinners) {
    DrawRig& r = open(PrizeIni({{"鼓励奖", 10, 2}}), Names(20), G(kWinnerFolderStyle));
    fs::create_directory(dir / "results");
    r.drawTurnAt(0);
    fs::rename(dir / "results", dir / "results.away");
    r.drawTurnAt(0);
    ASSERT_EQ(r.cycle.phase(), DrawPhase::ResultsWaiting);
    rig.reset(); // the program ends with the turn waiting

    // Still away: the start cannot finish it and keeps the journal.
    EXPECT_EQ(TurnJournal::Recover(dir.path()).outcome, TurnJournal::Recovery::Outcome::Failed);
    fs::rename(dir / "results.away", dir / "results");
    EXPECT_EQ(TurnJournal::Recover(dir.path()).outcome, TurnJournal::Recovery::Outcome::Finished);
    EXPECT_EQ(Lines(ReadBytes(dir / "results" / std::filesystem::u8path("中奖结果.txt"))).size(),
              4u);
    // Applied again (a crash right after it), nothing is added twice.
    EXPECT_EQ(TurnJournal::Recover(dir.path()).outcome,
              TurnJournal::Recovery::Outcome::NothingFound);
    EXPECT_EQ(Lines(ReadBytes(dir / "results" / std::filesystem::u8path("中奖结果.txt"))).size(),
              4u);
}

// ---- the stop instant ----

// With fewer people than places left, the stop shows the pool-size warning.
// The winners are fixed at the key press and shown behind the box: nothing
// rolls meanwhile, and keys pressed while it is open change nothing.
TEST_F(DrawRequestsTest, TheWinnersAreFixedWhenTheStopIsPressedNotWhenItsBoxIsAnswered) {
    DrawRig& r = open(PrizeIni({{"鼓励奖", 30, 3}}), Names(20));
    r.cycle.OnDraw(false); // the start warns too
    r.host.messages.clear();
    r.cycle.setRollCursor(4);
    Strings underTheCursor;
    for (int p = 4; p < 7; ++p) {
        const std::string& entry = r.cycle.pool()[r.cycle.drawOrder()[p]];
        underTheCursor.push_back(entry.substr(0, entry.find('\n')));
    }
    DrawPhase phaseInBox = DrawPhase::Ready;
    Strings shownBehindTheBox;
    r.host.whileMessageOpen = [&](const RecordingHost::Message&) {
        phaseInBox = r.cycle.phase();
        shownBehindTheBox = r.cycle.shownNames();
        for (int tick = 0; tick < 25; ++tick) {
            r.cycle.RollTick(); // the roll timer, had it been left running
        }
        r.cycle.OnDraw(false);
        r.cycle.OnExtraDraw();
        r.cycle.OnMarkAbsent();
    };
    r.cycle.OnDraw(false);
    r.host.whileMessageOpen = nullptr;
    ASSERT_EQ(r.host.messages.size(), 1u);
    EXPECT_EQ(Utf8(r.host.messages[0].text), "警告：抽奖名单总人数20小于设定的获奖的总人数30");
    EXPECT_EQ(phaseInBox, DrawPhase::Stopping);
    EXPECT_EQ(shownBehindTheBox, underTheCursor); // the room sees the winners meanwhile
    EXPECT_EQ(r.cycle.phase(), DrawPhase::Ready);
    EXPECT_EQ(r.cycle.shownNames(), underTheCursor);
    EXPECT_EQ(Lines(ReadBytes(WinnersFile(dir.path()))).size(), 3u);
}

// A roll younger than a second is not stopped by a key: the stop waits for
// it, once, however often the key is pressed.
TEST_F(DrawRequestsTest, AStopInTheFirstSecondWaitsForItOnce) {
    DrawRig& r = open(PrizeIni({{"鼓励奖", 10, 2}}), Names(20));
    r.cycle.setMinimumRollMs(DrawCycle::kMinimumRollMs);
    r.cycle.OnDraw(false);
    r.clock.advanceMs(300);
    r.host.clearEvents();
    for (int press = 0; press < 200; ++press) {
        r.cycle.OnDraw(false);
        r.cycle.OnExtraDraw();
    }
    EXPECT_EQ(r.cycle.phase(), DrawPhase::Rolling);
    EXPECT_EQ(r.host.events, Strings{"startPhaseTimer 700"});
    EXPECT_FALSE(fs::exists(WinnersFile(dir.path())));

    r.clock.advanceMs(700);
    r.cycle.OnPhaseTimeout();
    EXPECT_EQ(r.cycle.phase(), DrawPhase::Ready);
    EXPECT_EQ(Lines(ReadBytes(WinnersFile(dir.path()))).size(), 2u);

    // A roll of a second or more stops at the key.
    r.cycle.OnDraw(false);
    r.clock.advanceMs(1000);
    r.cycle.OnDraw(false);
    EXPECT_EQ(r.cycle.phase(), DrawPhase::Ready);
    EXPECT_EQ(Lines(ReadBytes(WinnersFile(dir.path()))).size(), 4u);
}

} // namespace
