// The check of a whole show: a show is drawn in part with the real draw, then
// its files are changed the way a lost file, a faulty program or a hand edit
// would change them, and the check must name exactly what is wrong.
#include "draw/ShowCheck.h"

#include "DrawRig.h"
#include "TempFolder.h"
#include "base/Gbk.h"
#include "base/TurnJournal.h"
#include "settings/ProfileAccess.h"
#include "settings/ShowFolder.h"
#include "settings/ShowSnapshot.h"
#include "settings/Templates.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace fs = std::filesystem;

namespace {

const char kStarted[] = "20141231203000"; // the rig's clock

// 30 names; 一等奖 drawn whole in two turns of 3, 二等奖 one turn of 2 out of
// 4, one extra draw: 9 winners, 21 names left.
struct DrawnShow {
    TempFolder dir;
    std::vector<std::string> winners; // names, in the order drawn
    std::string removed;              // what a case took away

    DrawnShow() {
        const std::string list = ListText(Names(30, G("员工")));
        WriteShow(dir.path(), PrizeIni({{"一等奖", 6, 3}, {"二等奖", 4, 2}}), list,
                  Templates::StyleTemplate());
        // Run logs of earlier shows in the same folder must not count: one
        // from before, one stamped later (the clock was set back since).
        WriteBytes(dir / "中奖结果_20131231200000.txt",
                   "0: 2013-12-31 20:00:00 " + G("一等奖第1个是:旧人") + "\r\n");
        WriteBytes(dir / "中奖结果_20150101000000.txt",
                   "0: 2015-01-01 00:00:00 " + G("一等奖第1个是:员工001") + "\r\n");
        const FakeClock atStart{2014, 12, 31, 20, 30, 0};
        EXPECT_EQ(ShowSnapshot::KeepAtStart(ShowFolder(dir.path()), atStart).outcome,
                  ShowSnapshot::AtStart::Outcome::Kept);

        DrawRig show(dir.path());
        EXPECT_TRUE(show.start());
        show.drawTurnAt(4);
        show.drawTurnAt(20);
        show.drawTurnAt(0);
        show.cycle.OnExtraDraw();
        show.cycle.setRollCursor(7);
        show.cycle.OnExtraDraw();
        for (const std::string& line : Lines(ReadBytes(WinnersFile(dir.path())))) {
            winners.push_back(line.substr(line.find(')') + 1));
        }
    }

    fs::path runLog() const { return dir / (std::string("中奖结果_") + kStarted + ".txt"); }

    ShowCheck::Report check() const {
        return ShowCheck::Reconcile(ShowCheck::Read(ShowCheck::PathsOf(ShowFolder(dir.path()))));
    }
};

void Append(const fs::path& file, const std::string& bytes) {
    WriteBytes(file, ReadBytes(file) + bytes);
}

struct TamperCase {
    const char* name;
    std::function<void(DrawnShow&)> tamper;
    // The differences expected, in UTF-8, each as the start of a finding.
    std::function<std::vector<std::string>(const DrawnShow&)> expected;
};

void PrintTo(const TamperCase& c, std::ostream* os) {
    *os << c.name;
}

std::string U(const std::string& gbk) {
    return Gbk::toUtf8(gbk);
}

class ShowCheckFinds : public ::testing::TestWithParam<TamperCase> {};

TEST_P(ShowCheckFinds, ExactlyWhatIsWrong) {
    DrawnShow show;
    ASSERT_EQ(show.winners.size(), 9u);
    GetParam().tamper(show);
    const ShowCheck::Report report = show.check();
    std::vector<std::string> found;
    for (const std::string& d : report.differences) {
        found.push_back(U(d));
    }
    const std::vector<std::string> expected = GetParam().expected(show);
    ASSERT_EQ(found.size(), expected.size()) << U(report.text());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(found[i].substr(0, expected[i].size()), expected[i]) << U(report.text());
    }
    EXPECT_EQ(report.whole(), expected.empty());
}

const TamperCase kCases[] = {
    {"WholeShow", [](DrawnShow&) {}, [](const DrawnShow&) { return std::vector<std::string>{}; }},
    {"NameLostFromTheList",
     [](DrawnShow& s) {
         std::vector<std::string> lines = Lines(ReadBytes(ListFile(s.dir.path())));
         s.removed = lines[3];
         lines.erase(lines.begin() + 3);
         WriteBytes(ListFile(s.dir.path()), ListText(lines));
     },
     [](const DrawnShow& s) {
         return std::vector<std::string>{
             "丢失：“" + U(s.removed) + "” 在开始时的名单中，却既不在当前名单中，也没有中奖记录。"};
     }},
    {"DuplicateWinner",
     [](DrawnShow& s) {
         Append(WinnersFile(s.dir.path()), G("(二等奖)") + s.winners[0] + "\n");
         Append(s.runLog(),
                "9: 2014-12-31 20:31:00 " + G("加抽二等奖第2个是:") + s.winners[0] + "\r\n");
     },
     [](const DrawnShow& s) {
         return std::vector<std::string>{"“" + U(s.winners[0]) +
                                         "” 中奖 2 次，开始时名单中只有 1 个。"};
     }},
    {"HandEditedListWithAStranger",
     [](DrawnShow& s) { Append(ListFile(s.dir.path()), G("陌生人") + "\r\n"); },
     [](const DrawnShow&) {
         return std::vector<std::string>{"名单中有开始时没有的名字：“陌生人”。"};
     }},
    {"HandEditedListWithAWinnerPutBack",
     [](DrawnShow& s) { Append(ListFile(s.dir.path()), s.winners[4] + "\r\n"); },
     [](const DrawnShow& s) {
         return std::vector<std::string>{"“" + U(s.winners[4]) + "” 已中奖，却仍在当前名单中。"};
     }},
    {"SnapshotChangedAfterTheStart",
     [](DrawnShow& s) { Append(s.dir / ShowSnapshot::kListCopyName, G("冒名者") + "\r\n"); },
     [](const DrawnShow&) {
         return std::vector<std::string>{"开始时保存的名单 zanfor-start-list.txt 已被改动",
                                         "丢失：“冒名者”"};
     }},
    {"PrizeProgressEditedByHand",
     [](DrawnShow& s) {
         EXPECT_TRUE(
             ProfileAccess::WriteProfileValue(PrizeFile(s.dir.path()), "NO1", "CURINDEX", "0"));
     },
     [](const DrawnShow&) {
         return std::vector<std::string>{"奖项 “二等奖” 在 lottery.ini 中已抽 0 人（CURINDEX），"
                                         "运行记录中该奖项的中奖者为 2 人。"};
     }},
    {"RunLogLineLost",
     [](DrawnShow& s) {
         std::vector<std::string> lines = Lines(ReadBytes(s.runLog()));
         lines.pop_back();
         WriteBytes(s.runLog(), ListText(lines));
     },
     [](const DrawnShow& s) {
         return std::vector<std::string>{"“" + U(s.winners.back()) +
                                         "” 在中奖结果文件中记录 1 次，在运行记录中记录 0 次。"};
     }},
    {"TurnStillBeingSaved",
     [](DrawnShow& s) { WriteBytes(TurnJournal::FilePath(s.dir.path()), "x"); },
     [](const DrawnShow&) { return std::vector<std::string>{"一轮抽奖的结果还在保存中"}; }},
    {"NoSnapshot", [](DrawnShow& s) { fs::remove(s.dir / ShowSnapshot::kRecordName); },
     [](const DrawnShow&) { return std::vector<std::string>{"没有找到本场开始时保存的名单"}; }},
};

INSTANTIATE_TEST_SUITE_P(Show, ShowCheckFinds, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TamperCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ShowCheck, WholeShowReportSaysHowManyStartedWonAndRemain) {
    DrawnShow show;
    const ShowCheck::Report report = show.check();
    EXPECT_EQ(U(report.text()), "抽奖记录完整：开始时名单 30 人，中奖 9 人，名单中还有 21 人。\n");
}

// A prize name holding ")" or "第1个是:" must not hide the winner's name.
TEST(ShowCheck, PrizeNamesThatLookLikeTheRecordSyntaxStillFindTheName) {
    ShowCheck::Inputs in;
    const std::string list = G("甲\r\n乙\r\n");
    in.snapshot = ShowSnapshot::Snapshot{
        {kStarted, G("抽奖名单.txt"), ShowSnapshot::Sha256Hex(list), {}}, list};
    in.list = ShowCheck::File{"list", G("乙\r\n")};
    const std::string prize = G("奖(A)第1个是:B");
    in.winners = {"winners", "(" + prize + ")" + G("甲") + "\n"};
    in.runLogs = {{"log", "0: 2014-12-31 20:30:00 " + prize + G("第1个是:甲") + "\r\n"}};
    PrizeRecord record;
    record.name = prize;
    record.drawnCount = 1;
    in.prizes = {record};
    const ShowCheck::Report report = ShowCheck::Reconcile(in);
    EXPECT_TRUE(report.whole()) << U(report.text());
}

TEST(ShowSnapshot, KeepsTheListBytesAndASha256ThatSha256sumAgreesWith) {
    TempFolder dir;
    const std::string list = G("张三\r\n李四\r\n");
    ShowSnapshot::Record record;
    record.started = kStarted;
    record.listFile = G("抽奖名单.txt");
    record.earlierLogs = {"20150101000000", "20150102000000"};
    ASSERT_TRUE(ShowSnapshot::Take(dir.path(), list, record));
    const std::optional<ShowSnapshot::Snapshot> s = ShowSnapshot::Load(dir.path());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->listBytes, list);
    EXPECT_EQ(s->record.started, kStarted);
    EXPECT_EQ(s->record.listFile, G("抽奖名单.txt"));
    EXPECT_EQ(s->record.earlierLogs, record.earlierLogs);
    EXPECT_TRUE(s->record.countsRunLog(kStarted));
    EXPECT_TRUE(s->record.countsRunLog("20150101000001"));
    EXPECT_FALSE(s->record.countsRunLog("20150101000000"));
    EXPECT_FALSE(s->record.countsRunLog("20141231202959"));
    // The SHA-256 of "abc", FIPS 180-2's first example.
    EXPECT_EQ(ShowSnapshot::Sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(s->record.sha256, ShowSnapshot::Sha256Hex(list));
}

} // namespace

namespace {

struct AtStartCase {
    const char* name;
    const char* winners; // nullptr: no winners file
    const char* list;    // nullptr: no list file
    ShowSnapshot::AtStart::Outcome outcome;
};

void PrintTo(const AtStartCase& c, std::ostream* os) {
    *os << c.name;
}

class SnapshotAtStart : public ::testing::TestWithParam<AtStartCase> {};

// An earlier snapshot is in the folder; only a show without winners replaces it.
TEST_P(SnapshotAtStart, KeepsTheListOnlyWhileNoWinnerIsRecorded) {
    const AtStartCase& c = GetParam();
    TempFolder dir;
    ShowSnapshot::Record old;
    old.started = "20131231200000";
    old.listFile = "old.txt";
    ASSERT_TRUE(ShowSnapshot::Take(dir.path(), "old\r\n", old));
    if (c.winners) {
        WriteBytes(WinnersFile(dir.path()), c.winners);
    }
    if (c.list) {
        WriteBytes(ListFile(dir.path()), c.list);
    }
    FakeClock clock{2014, 12, 31, 20, 30, 0};
    const ShowSnapshot::AtStart r = ShowSnapshot::KeepAtStart(ShowFolder(dir.path()), clock);
    EXPECT_EQ(r.outcome, c.outcome);
    const std::optional<ShowSnapshot::Snapshot> s = ShowSnapshot::Load(dir.path());
    ASSERT_TRUE(s);
    if (c.outcome == ShowSnapshot::AtStart::Outcome::Kept) {
        EXPECT_EQ(s->listBytes, c.list);
        EXPECT_EQ(s->record.started, kStarted);
        EXPECT_EQ(s->record.listFile, G("抽奖名单.txt"));
        EXPECT_EQ(s->record.sha256, ShowSnapshot::Sha256Hex(c.list));
    } else {
        EXPECT_EQ(s->listBytes, "old\r\n");
        EXPECT_EQ(s->record.started, "20131231200000");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Show, SnapshotAtStart,
    ::testing::Values(
        AtStartCase{"FreshShow", nullptr, "A\r\nB\r\n", ShowSnapshot::AtStart::Outcome::Kept},
        AtStartCase{"EmptyWinnersFile", "", "A\r\n", ShowSnapshot::AtStart::Outcome::Kept},
        AtStartCase{"ShowUnderway", "(x)A\n", "B\r\n",
                    ShowSnapshot::AtStart::Outcome::ShowUnderway},
        AtStartCase{"NoList", nullptr, nullptr, ShowSnapshot::AtStart::Outcome::NoList},
        AtStartCase{"EmptyList", nullptr, "", ShowSnapshot::AtStart::Outcome::NoList}),
    [](const ::testing::TestParamInfo<AtStartCase>& info) { return std::string(info.param.name); });

} // namespace
