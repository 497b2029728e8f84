// The check of a whole show: a show is drawn in part with the real draw, then
// its files are changed the way a lost file, a faulty program or a hand edit
// would change them, and the check must name exactly what is wrong.
#include "draw/ShowCheck.h"

#include "DrawRig.h"
#include "TempFolder.h"
#include "base/Gbk.h"
#include "base/ListCodec.h"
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
        WriteBytes(dir / std::filesystem::u8path("中奖结果_20131231200000.txt"),
                   "0: 2013-12-31 20:00:00 " + G("一等奖第1个是:旧人") + "\r\n");
        WriteBytes(dir / std::filesystem::u8path("中奖结果_20150101000000.txt"),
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
    {"PrizeChangedInTheWinnersFile",
     [](DrawnShow& s) {
         const std::string bytes = ReadBytes(WinnersFile(s.dir.path()));
         const std::string first = G("(一等奖)") + s.winners[0] + "\n";
         ASSERT_EQ(bytes.compare(0, first.size(), first), 0) << U(bytes);
         WriteBytes(WinnersFile(s.dir.path()),
                    G("(特等奖)") + s.winners[0] + "\n" + bytes.substr(first.size()));
     },
     [](const DrawnShow& s) {
         return std::vector<std::string>{"“" + U(s.winners[0]) +
                                         "” 的奖项在中奖结果文件中为 “特等奖”，在运行记录中为 "
                                         "“一等奖”。"};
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

// Each kind of winner line names its prize: a main draw, an extra draw of the
// prize on screen, an extra draw before any prize (recorded as 追加奖), one
// after the results, and a place drawn again for an absent winner. A winners
// file that agrees is whole; a prize changed there by hand is named.
struct LoggedPrizeCase {
    const char* name;
    std::vector<const char*> log; // run-log texts (UTF-8), after "<n>: <time> "
    const char* absent;           // the absent list (UTF-8), or nullptr
    const char* prize;            // the prize the run log gives 甲
};

void PrintTo(const LoggedPrizeCase& c, std::ostream* os) {
    *os << c.name;
}

class LoggedPrize : public ::testing::TestWithParam<LoggedPrizeCase> {};

TEST_P(LoggedPrize, MustBeThePrizeInTheWinnersFile) {
    const LoggedPrizeCase& c = GetParam();
    ShowCheck::Inputs in;
    const std::string list = G("甲\r\n乙\r\n丙\r\n");
    in.snapshot = ShowSnapshot::Snapshot{
        {kStarted, G("抽奖名单.txt"), ShowSnapshot::Sha256Hex(list), {}}, list};
    in.list = ShowCheck::File{"list", G("乙\r\n丙\r\n")};
    if (c.absent) {
        in.list->bytes = G("丙\r\n");
        in.absentList = {"absent", G(c.absent) + "\n"};
    }
    ShowCheck::File log{"log", {}};
    for (std::size_t i = 0; i < c.log.size(); ++i) {
        log.bytes += std::to_string(i) + ": 2014-12-31 20:30:00 " + G(c.log[i]) + "\r\n";
    }
    in.runLogs = {log};

    in.winners = {"winners", "(" + G(c.prize) + ")" + G("甲") + "\n"};
    const ShowCheck::Report agreeing = ShowCheck::Reconcile(in);
    EXPECT_TRUE(agreeing.whole()) << U(agreeing.text());

    in.winners = {"winners", G("(特等奖)甲\n")};
    const ShowCheck::Report edited = ShowCheck::Reconcile(in);
    ASSERT_EQ(edited.differences.size(), 1u) << U(edited.text());
    EXPECT_EQ(U(edited.differences[0]), std::string("“甲” 的奖项在中奖结果文件中为 “特等奖”，"
                                                    "在运行记录中为 “") +
                                            c.prize + "”。");
}

INSTANTIATE_TEST_SUITE_P(
    Show, LoggedPrize,
    ::testing::Values(
        LoggedPrizeCase{"MainDraw", {"一等奖第3个是:甲"}, nullptr, "一等奖"},
        LoggedPrizeCase{"ExtraDrawOfThePrizeOnScreen", {"加抽一等奖第1个是:甲"}, nullptr, "一等奖"},
        LoggedPrizeCase{"ExtraDrawBeforeAnyPrize", {"加抽第1个是:甲"}, nullptr, "追加奖"},
        LoggedPrizeCase{"ExtraDrawAfterTheResults", {"追加奖一名是:甲"}, nullptr, "追加奖"},
        LoggedPrizeCase{"PlaceOfAnAbsentWinner",
                        {"二等奖第2个是:乙", "二等奖第2名缺席:乙", "补抽二等奖第2个是:甲"},
                        "乙",
                        "二等奖"}),
    [](const ::testing::TestParamInfo<LoggedPrizeCase>& info) {
        return std::string(info.param.name);
    });

// A file of more lines than the show reads is named, not read: splitting it
// could take unbounded memory.
TEST(ShowCheck, AFileOfMoreLinesThanTheShowReadsIsNamed) {
    ShowCheck::Inputs in;
    const std::string list = G("甲\r\n");
    in.snapshot = ShowSnapshot::Snapshot{
        {kStarted, G("抽奖名单.txt"), ShowSnapshot::Sha256Hex(list), {}}, list};
    in.list = ShowCheck::File{"list", list};
    in.winners = {"winners", std::string(ListCodec::kMaxLines + 1, '\n')};
    const ShowCheck::Report report = ShowCheck::Reconcile(in);
    ASSERT_EQ(report.differences.size(), 1u) << U(report.text());
    EXPECT_EQ(U(report.differences[0]), "无法读取 winners：行数超过 2000000");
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
    std::string kept = {}; // the copy kept, when it is not the list's bytes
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
        const std::string kept = c.kept.empty() ? std::string(c.list) : c.kept;
        EXPECT_EQ(s->listBytes, kept);
        EXPECT_EQ(ReadBytes(dir / ShowSnapshot::kListCopyName), kept);
        EXPECT_EQ(s->record.started, kStarted);
        EXPECT_EQ(s->record.listFile, G("抽奖名单.txt"));
        EXPECT_EQ(s->record.sha256, ShowSnapshot::Sha256Hex(kept));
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
        AtStartCase{"EmptyList", nullptr, "", ShowSnapshot::AtStart::Outcome::NoList},
        // The list as the draw reads it, one participant a line in GBK with
        // CR LF, as the draw writes the list back after a turn.
        AtStartCase{"BlankLinesDropped", nullptr, "A\r\n\r\n \t\r\n\xA1\xA1\r\nB\n\r\n",
                    ShowSnapshot::AtStart::Outcome::Kept, "A\r\nB\r\n"},
        AtStartCase{"LastLineWithoutLineEnd", nullptr, "A\r\nB",
                    ShowSnapshot::AtStart::Outcome::Kept, "A\r\nB\r\n"},
        AtStartCase{"Utf8KeptAsGbk", nullptr, "张三\n李四\r\n",
                    ShowSnapshot::AtStart::Outcome::Kept, G("张三\r\n李四\r\n")},
        AtStartCase{"Utf8WithByteOrderMarkKeptAsGbk", nullptr, "\xEF\xBB\xBF张三\r\n　\r\n李四",
                    ShowSnapshot::AtStart::Outcome::Kept, G("张三\r\n李四\r\n")},
        AtStartCase{"OnlyBlankLines", nullptr, "\r\n  \r\n\xA1\xA1",
                    ShowSnapshot::AtStart::Outcome::NoList}),
    [](const ::testing::TestParamInfo<AtStartCase>& info) { return std::string(info.param.name); });

} // namespace

// Shows as operators make them: a list saved by today's editors (UTF-8, with
// or without a byte-order mark) with blank lines among the names and at its
// end, and a winners file in a folder of its own. Drawn with the real draw
// through main turns, an absent winner's place drawn again and an extra draw,
// each is whole, and the check counts the participants the draw saw.
namespace {

struct OrdinaryShowCase {
    const char* name;
    std::string list;       // the list file's bytes
    const char* winnerFile; // WINNERFILE (UTF-8); nullptr: the default
    // The start list kept as earlier versions kept it: the file's bytes.
    bool keptAsTheFileWas = false;
};

void PrintTo(const OrdinaryShowCase& c, std::ostream* os) {
    *os << c.name;
}

// UTF-8.
std::vector<std::string> OrdinaryNames() {
    return {"A01 张三", "A02 李四", "A03 王五", "A04 赵六", "A05 钱七", "A06 孙八",
            "A07 周九", "A08 吴十", "A09 郑一", "A10 冯二", "A11 陈三", "A12 褚四"};
}

// The names with a blank line of every kind between them, and an empty
// line at the end.
std::string GbkListWithBlankLines() {
    const std::vector<std::string> names = OrdinaryNames();
    const char* blanks[] = {"\r\n", "  \t\r\n", "\xA1\xA1\r\n", "\r\n"}; // A1A1: 　 in GBK
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        list += G(names[i].c_str()) + "\r\n";
        if (i % 3 == 2) {
            list += blanks[i / 3];
        }
    }
    return list;
}

// The same as an editor saves it in UTF-8: LF line ends, the full-width
// space of UTF-8, a last line of blanks without a line end.
std::string Utf8ListWithBlankLines(bool byteOrderMark) {
    const std::vector<std::string> names = OrdinaryNames();
    const char* blanks[] = {"\n", " \n", "　\n", "\r\n"};
    std::string list = byteOrderMark ? "\xEF\xBB\xBF" : "";
    for (std::size_t i = 0; i < names.size(); ++i) {
        list += names[i] + "\n";
        if (i % 3 == 2) {
            list += blanks[i / 3];
        }
    }
    return list + "  ";
}

class OrdinaryShow : public ::testing::TestWithParam<OrdinaryShowCase> {};

TEST_P(OrdinaryShow, DrawnThroughSeveralTurnsIsWhole) {
    const OrdinaryShowCase& c = GetParam();
    TempFolder dir;
    WriteShow(dir.path(), PrizeIni({{"一等奖", 3, 2}, {"二等奖", 4, 2}}), c.list,
              Templates::StyleTemplate());
    const ShowFolder folder(dir.path());
    if (c.winnerFile) {
        ASSERT_TRUE(ProfileAccess::WriteProfileValue(folder.styleFile(), "SYSTEM", "WINNERFILE",
                                                     G(c.winnerFile)));
        fs::create_directories(folder.winnersFile().parent_path());
    }
    std::vector<std::string> participants; // GBK, as the draw sees them
    for (const std::string& name : OrdinaryNames()) {
        participants.push_back(G(name.c_str()));
    }
    // Where this show's run logs go, an earlier show's, stamped after this
    // start (the clock was set back since): it must not count.
    const std::string laterStamp = "20150101000000";
    WriteBytes(folder.runLogFile(laterStamp),
               "0: 2015-01-01 00:00:00 " + G("一等奖第1个是:") + participants[0] + "\r\n");

    if (c.keptAsTheFileWas) {
        ShowSnapshot::Record record{kStarted, G("抽奖名单.txt"), {}, {laterStamp}};
        ASSERT_TRUE(ShowSnapshot::Take(dir.path(), c.list, record));
    } else {
        const FakeClock atStart{2014, 12, 31, 20, 30, 0};
        ASSERT_EQ(ShowSnapshot::KeepAtStart(folder, atStart).outcome,
                  ShowSnapshot::AtStart::Outcome::Kept);
        // Kept as the draw reads the list and writes it back: GBK, one
        // participant a line.
        EXPECT_EQ(U(ReadBytes(dir / ShowSnapshot::kListCopyName)), U(ListText(participants)));
        EXPECT_NE(ReadBytes(dir / ShowSnapshot::kRecordName).find("EARLIERLOGS=" + laterStamp),
                  std::string::npos);
    }

    DrawRig show(dir.path());
    ASSERT_TRUE(show.start());
    ASSERT_EQ(show.cycle.pool().size(), participants.size());
    show.drawTurnAt(1); // 一等奖 1–2
    // The second winner is absent; the place is drawn again.
    do {
        show.cycle.OnMarkAbsent();
    } while (show.cycle.markedRow() != 1);
    show.cycle.OnDraw(false);
    ASSERT_EQ(show.cycle.redrawRow(), 1);
    show.cycle.RollTick();
    show.cycle.setRollCursor(4);
    show.cycle.OnDraw(false);
    ASSERT_EQ(show.cycle.redrawRow(), -1);
    show.drawTurnAt(3); // 一等奖 3
    show.drawTurnAt(0); // 二等奖 1–2
    show.cycle.OnExtraDraw();
    show.cycle.setRollCursor(2);
    show.cycle.OnExtraDraw();
    ASSERT_EQ(Lines(ReadBytes(folder.winnersFile())).size(), 6u);
    ASSERT_EQ(Lines(ReadBytes(folder.runLogFile(kStarted))).size(), 8u);

    const ShowCheck::Report report =
        ShowCheck::Reconcile(ShowCheck::Read(ShowCheck::PathsOf(folder)));
    EXPECT_TRUE(report.whole()) << U(report.text());
    EXPECT_EQ(report.started, 12);
    EXPECT_EQ(report.winners, 6);
    EXPECT_EQ(report.absent, 1);
    EXPECT_EQ(report.remaining, 5);

    // A prize changed by hand in the winners file is named.
    const std::vector<std::string> records = Lines(ReadBytes(folder.winnersFile()));
    const std::string first = records.front();
    ASSERT_EQ(first.rfind(G("(一等奖)"), 0), 0u) << U(first);
    const std::string winner = first.substr(G("(一等奖)").size());
    std::string edited = G("(特等奖)") + winner + "\n";
    for (std::size_t i = 1; i < records.size(); ++i) {
        edited += records[i] + "\n";
    }
    WriteBytes(folder.winnersFile(), edited);
    const ShowCheck::Report after =
        ShowCheck::Reconcile(ShowCheck::Read(ShowCheck::PathsOf(folder)));
    ASSERT_EQ(after.differences.size(), 1u) << U(after.text());
    EXPECT_EQ(U(after.differences[0]),
              "“" + U(winner) + "” 的奖项在中奖结果文件中为 “特等奖”，在运行记录中为 “一等奖”。");
}

INSTANTIATE_TEST_SUITE_P(
    Show, OrdinaryShow,
    ::testing::Values(
        OrdinaryShowCase{"GbkListWithBlankLines", GbkListWithBlankLines(), nullptr},
        OrdinaryShowCase{"Utf8ListWithBlankLines", Utf8ListWithBlankLines(false), nullptr},
        OrdinaryShowCase{"Utf8ListWithByteOrderMark", Utf8ListWithBlankLines(true), nullptr},
        OrdinaryShowCase{"WinnersInASubfolder", GbkListWithBlankLines(), "results/中奖结果"},
        OrdinaryShowCase{"WinnersInASubfolderNamedTheOldWay", GbkListWithBlankLines(),
                         "results\\中奖结果"},
        OrdinaryShowCase{"Utf8ListAndWinnersInASubfolder", Utf8ListWithBlankLines(true),
                         "results/中奖结果"},
        // Kept by an earlier version: the file's own bytes, UTF-8 and blanks
        // included, are read the way the draw reads the list.
        OrdinaryShowCase{"Utf8ListKeptAsTheFileWas", Utf8ListWithBlankLines(true), nullptr, true}),
    [](const ::testing::TestParamInfo<OrdinaryShowCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
