// The start-up check: every problem of the show's files in one message, the
// show refused only where it would draw from the wrong list or lose results.
#include "draw/StartupCheck.h"

#include "DrawRig.h"
#include "TempFolder.h"
#include "ToneWav.h"
#include "base/Gbk.h"
#include "settings/ProfileAccess.h"
#include "settings/ShowFolder.h"
#include "settings/Templates.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// A show folder with nothing wrong: the templates, a GBK list, both sounds.
void WriteHealthyShow(const fs::path& folder) {
    // The prize template's places total 77, as the pool-size cases show, so 100 names pass that
    // check. Each spoil changes one thing from this baseline, which the "healthy" case proves has
    // no problems.
    WriteShow(folder, Templates::PrizeTemplate(), ListText(Names(100, G("员工"))),
              Templates::StyleTemplate());
    // Both sounds are real wave tones. The sound case then shows that a missing file and a file
    // that is not a wave are each counted as a problem.
    WriteToneWav(folder / "drum.wav", 220, 0.1);
    WriteToneWav(folder / "gong.wav", 440, 0.1);
}

// One prize of one place: a list of a few names is then large enough.
void OnePlace(const fs::path& folder) {
    // With only one place to draw, a list of two names is large enough. The list-encoding cases
    // therefore report their encoding finding without a pool-size finding as well.
    WriteBytes(PrizeFile(folder), PrizeIni({{"A", 1, 1}}));
}

// Replaces the first "key=value" line of lottery.ini (UTF-8 texts).
void EditPrizes(const fs::path& folder, const std::string& from, const std::string& to) {
    // Only the first match in file order is replaced. Both texts are turned into GBK first because
    // the file is GBK. If `from` is not found, find gives npos and replace throws
    // std::out_of_range.
    std::string ini = ReadBytes(PrizeFile(folder));
    ini.replace(ini.find(G(from.c_str())), G(from.c_str()).size(), G(to.c_str()));
    WriteBytes(PrizeFile(folder), ini);
}

void SetStyle(const fs::path& folder, const char* key, const char* valueUtf8) {
    // An ASSERT inside a void helper returns only from this helper. A failed write stops the
    // spoil, but the test body still runs and fails on its findings.
    ASSERT_TRUE(
        ProfileAccess::WriteProfileValue(StyleFilePath(folder), "SYSTEM", key, G(valueUtf8)));
}

// One start-up case: a spoil applied to a healthy folder, the exact number of problems expected,
// text pieces the message must hold, and whether the show is refused.
struct CheckCase {
    const char* name;
    void (*spoil)(const fs::path& folder);
    // This count is compared exactly, so a spoil that also sets off a second finding fails its
    // case.
    std::size_t problems;
    std::vector<const char*> said; // UTF-8 pieces the message holds
    // This flag also picks the closing phrase the message must hold: the exit notice when refused,
    // the go-ahead when not.
    bool refuse;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupCheckCase : public ::testing::TestWithParam<CheckCase> {};

TEST_P(StartupCheckCase, TellsEveryProblemOnceAndRefusesOnlyWhatWouldGoWrong) {
    const CheckCase& c = GetParam();
    TempFolder dir;
    WriteHealthyShow(dir.path());
    // The spoil runs after the healthy show is written, so every problem found comes from the
    // spoil alone.
    c.spoil(dir.path());
    const StartupCheck::Findings findings = StartupCheck::Run(ShowFolder(dir.path()));
    // The findings are GBK; they are turned into UTF-8 only for the failure output.
    ASSERT_EQ(findings.problems.size(), c.problems) << Gbk::toUtf8(findings.message());
    const std::string message = findings.message();
    // Each piece is UTF-8 in the source and is turned into GBK before the search, because the
    // message is built in GBK.
    for (const char* piece : c.said) {
        EXPECT_NE(message.find(G(piece)), std::string::npos) << piece << " missing from:\n"
                                                             << Gbk::toUtf8(message);
    }
    EXPECT_EQ(findings.refuse, c.refuse);
    EXPECT_NE(message.find(G(c.refuse ? "程序即将退出" : "抽奖可以进行")), std::string::npos);
}

// The spoil for the healthy case: it leaves the folder as written.
void Nothing(const fs::path&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupCheckCase,
    ::testing::Values(
        CheckCase{"healthy", Nothing, 0, {}, false},
        CheckCase{"listNameClimbsOut",
                  [](const fs::path& f) { SetStyle(f, "LOTTERYFILE", "..\\别的名单.txt"); },
                  1,
                  {"LOTTERYFILE=..\\别的名单.txt"},
                  true},
        CheckCase{"winnersNameClimbsOut",
                  [](const fs::path& f) { SetStyle(f, "WINNERFILE", "../结果"); },
                  1,
                  {"WINNERFILE=../结果"},
                  true},
        CheckCase{"winnersInAMissingSubfolder",
                  [](const fs::path& f) { SetStyle(f, "WINNERFILE", "results/winners"); },
                  1,
                  {"results", "不存在，中奖结果无法保存"},
                  true},
        CheckCase{"winnersInASubfolderThatExists",
                  [](const fs::path& f) {
                      // The same setting as winnersInAMissingSubfolder. Creating the folder is the
                      // only difference, and it takes the count from one refused problem to zero.
                      SetStyle(f, "WINNERFILE", "results/winners");
                      fs::create_directory(f / "results");
                  },
                  0,
                  {},
                  false},
        CheckCase{"prizeFileWithoutSystem",
                  [](const fs::path& f) {
                      // Keeping the text from "[NO1]" onward drops everything before the first
                      // section, [SYSTEM] included. The check reports this but does not refuse the
                      // show.
                      WriteBytes(
                          PrizeFile(f),
                          PrizeIni({{"A", 5, 5}}).substr(PrizeIni({{"A", 5, 5}}).find("[NO1]")));
                  },
                  1,
                  {"没有 [SYSTEM] 段"},
                  false},
        CheckCase{"countBeyondItsSections",
                  [](const fs::path& f) {
                      std::string ini = PrizeIni({{"A", 5, 5}, {"B", 5, 5}, {"C", 5, 5}});
                      // The 7 is the length of "COUNT=3". COUNT is raised to 100 while only three
                      // sections exist.
                      ini.replace(ini.find("COUNT=3"), 7, "COUNT=100");
                      WriteBytes(PrizeFile(f), ini);
                  },
                  1,
                  {"COUNT=100，但只有 3 个奖项段"},
                  false},
        CheckCase{"prizesThatWouldBlockTheShow",
                  [](const fs::path& f) {
                      // B has a total of 0 and C a per-turn count of -1. Each makes one problem; A
                      // and D make none, giving 2.
                      WriteBytes(PrizeFile(f),
                                 PrizeIni({{"A", 5, 5}, {"B", 0, 5}, {"C", 5, -1}, {"D", 5, 5}}));
                  },
                  2,
                  {"[NO2] B 的 TOTALCOUNT=0、PERCOUNT=5", "[NO3] C 的 TOTALCOUNT=5、PERCOUNT=-1"},
                  false},
        CheckCase{"pictureOutsidePrizeFolder",
                  [](const fs::path& f) {
                      // The picture path climbs out of the prize folder with "..", which is one
                      // problem but not a refusal.
                      WriteBytes(PrizeFile(f), PrizeIni({{"A", 5, 5, 0, "..\\zanvor.ini"}}));
                  },
                  1,
                  {"[NO1] 的 IMAGE=..\\zanvor.ini 不在 prize 文件夹内"},
                  false},
        CheckCase{"soundsMissingOrNotWave",
                  [](const fs::path& f) {
                      fs::remove(f / "drum.wav");
                      // A file that exists but holds no wave data counts the same as a missing
                      // one: one problem each, 2 in all.
                      WriteBytes(f / "gong.wav", "not a wave");
                  },
                  2,
                  {"drum.wav", "gong.wav"},
                  false},
        CheckCase{"announceNotUnderstood",
                  [](const fs::path& f) { SetStyle(f, "ANNOUNCE", "开"); },
                  1,
                  {"ANNOUNCE=开 无法识别", "ANNOUNCE=ON"},
                  false},
        CheckCase{
            "announceOn", [](const fs::path& f) { SetStyle(f, "ANNOUNCE", "on"); }, 0, {}, false},
        CheckCase{"clickerNotUnderstood",
                  [](const fs::path& f) { SetStyle(f, "CLICKER", "PPT"); },
                  1,
                  {"CLICKER=PPT 无法识别", "CLICKER=ON"},
                  false},
        CheckCase{
            "clickerOn", [](const fs::path& f) { SetStyle(f, "CLICKER", "Yes"); }, 0, {}, false},
        CheckCase{"fillScreenNotUnderstood",
                  [](const fs::path& f) { SetStyle(f, "FILLSCREEN", "全屏"); },
                  1,
                  {"FILLSCREEN=全屏 无法识别", "FILLSCREEN=1"},
                  false},
        CheckCase{"fillScreenOn",
                  [](const fs::path& f) { SetStyle(f, "FILLSCREEN", "1"); },
                  0,
                  {},
                  false},
        CheckCase{"listInUtf8",
                  [](const fs::path& f) {
                      OnePlace(f);
                      // A UTF-8 list without a byte-order mark is still recognised, and it is
                      // reported once as read and converted.
                      WriteBytes(ListFile(f), "张三\r\n李四\r\n");
                  },
                  1,
                  {"是 UTF-8 编码，已按 UTF-8 读取并转换"},
                  false},
        CheckCase{"listInUtf8WithNamesGbkCannotHold",
                  [](const fs::path& f) {
                      OnePlace(f);
                      // A byte-order mark plus a character GBK cannot hold gives two problems: the
                      // UTF-8 reading, and the lost character shown as '?' in A?B.
                      WriteBytes(ListFile(f), "\xEF\xBB\xBF张三\r\nA😀B\r\n李四\r\n");
                  },
                  2,
                  {"UTF-8 编码", "GBK 无法表示的字", "A?B"},
                  false},
        CheckCase{"listThatIsNoText",
                  [](const fs::path& f) {
                      OnePlace(f);
                      // The length 18 is given because the bytes hold NULs, which would cut short
                      // a string built from a plain char pointer.
                      WriteBytes(ListFile(f),
                                 std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xff", 18));
                  },
                  1,
                  {"不是 GBK 或 UTF-8 文本"},
                  false},
        CheckCase{"everythingAtOnce",
                  [](const fs::path& f) {
                      // Three spoils give four problems: the missing subfolder, gong.wav gone, the
                      // UTF-8 list, and its one name being fewer than the places. Of these, only
                      // the missing subfolder refuses elsewhere, and here the show is refused.
                      SetStyle(f, "WINNERFILE", "results/winners");
                      fs::remove(f / "gong.wav");
                      WriteBytes(ListFile(f), "张三\r\n");
                  },
                  4,
                  {"1．", "2．", "3．", "4．", "results", "gong.wav", "UTF-8", "总人数1小于"},
                  true},
        CheckCase{"poolSmallerThanThePlacesToDraw",
                  [](const fs::path& f) { WriteBytes(ListFile(f), ListText(Names(10))); },
                  1,
                  {"抽奖名单总人数10小于设定的获奖的总人数77：", "请补充抽奖名单"},
                  false},
        CheckCase{"poolAsLargeAsThePlaces",
                  [](const fs::path& f) { WriteBytes(ListFile(f), ListText(Names(77))); },
                  0,
                  {},
                  false},
        CheckCase{"drawModeNotUnderstood",
                  [](const fs::path& f) { SetStyle(f, "DRAWMODE", "CLASIC"); },
                  1,
                  {"DRAWMODE=CLASIC 无法识别：本场使用公平抽取", "DRAWMODE=CLASSIC"},
                  false},
        CheckCase{"drawModeClassic",
                  [](const fs::path& f) { SetStyle(f, "DRAWMODE", "classic"); },
                  0,
                  {},
                  false},
        CheckCase{"countWrittenInWords",
                  [](const fs::path& f) { EditPrizes(f, "COUNT=5", "COUNT=ten"); },
                  1,
                  {"COUNT=ten 不是奖项数（程序按 0 读取，因此没有任何奖项可抽）", "COUNT=5"},
                  false},
        CheckCase{"countWithLettersAfterIt",
                  [](const fs::path& f) { EditPrizes(f, "COUNT=5", "COUNT=5x"); },
                  1,
                  {"COUNT=5x 不是奖项数（程序按 5 读取）"},
                  false},
        CheckCase{"countBelowZero",
                  [](const fs::path& f) { EditPrizes(f, "COUNT=5", "COUNT=-1"); },
                  1,
                  {"COUNT=-1 不是奖项数（程序按 -1 读取，因此没有任何奖项可抽）"},
                  false},
        CheckCase{"countEmpty",
                  [](const fs::path& f) { EditPrizes(f, "COUNT=5", "COUNT="); },
                  1,
                  {"没有 COUNT 或它为空，因此没有任何奖项可抽"},
                  false},
        CheckCase{"countZeroIsAFinishedShow",
                  [](const fs::path& f) { WriteBytes(PrizeFile(f), "[SYSTEM]\r\nCOUNT=0\r\n"); },
                  0,
                  {},
                  false},
        CheckCase{"totalCountWrittenInWords",
                  [](const fs::path& f) { EditPrizes(f, "TOTALCOUNT=20", "TOTALCOUNT=twenty"); },
                  1,
                  {"[NO2] 三等奖 的 TOTALCOUNT=twenty、PERCOUNT=4："},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// What start-up met before the main window (a template it could not write,
// old winners it could not remove) leads the same one message.
TEST(StartupCheck, StartUpsOwnProblemsLeadTheOneMessage) {
    TempFolder dir;
    WriteHealthyShow(dir.path());
    fs::remove(dir.path() / "gong.wav");
    const StartupCheck::Findings findings =
        StartupCheck::Run(ShowFolder(dir.path()), {G("模板无法写入。"), G("旧结果无法删除。")});
    // Two passed-in problems plus the missing gong.wav make three, and none of them refuses the
    // show.
    ASSERT_EQ(findings.problems.size(), 3u);
    EXPECT_FALSE(findings.refuse);
    const std::string message = Gbk::toUtf8(findings.message());
    const std::size_t first = message.find("1．模板无法写入。");
    const std::size_t second = message.find("2．旧结果无法删除。");
    const std::size_t third = message.find("3．声音文件");
    // npos is the largest size_t, so a missing later piece would still pass EXPECT_LT. That is why
    // the first and third positions are also checked against npos.
    EXPECT_NE(first, std::string::npos) << message;
    EXPECT_LT(first, second) << message;
    EXPECT_LT(second, third) << message;
    EXPECT_NE(third, std::string::npos) << message;
}

// A UTF-8 list is read as UTF-8: the pool holds the names in the show's GBK,
// the byte-order mark gone; a name GBK cannot hold keeps a '?' for the
// character it lost. The first turn writes the list back in GBK.
TEST(StartupCheck, AUtf8ListIsConvertedAndWrittenBackInGbk) {
    TempFolder dir;
    WriteHealthyShow(dir.path());
    WriteBytes(ListFile(dir.path()), "\xEF\xBB\xBF张三\r\nA😀B\r\n李四\r\n王五\r\n赵六\r\n钱七\r\n");
    DrawRig rig(dir.path());
    ASSERT_TRUE(rig.start());
    // Pool entries keep a trailing "\n". Both sides are sorted so that only the set of names is
    // compared, not their order.
    Strings pool = rig.cycle.pool();
    std::sort(pool.begin(), pool.end());
    // "A?B" needs no G() because it is plain ASCII, which GBK shares.
    Strings expected{G("张三\n"), "A?B\n", G("李四\n"), G("王五\n"), G("赵六\n"), G("钱七\n")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pool, expected);

    rig.drawTurnAt(0);
    const std::string list = ReadBytes(ListFile(dir.path()));
    // Six names went in and one line is left, so the first turn took five. The list written back
    // has no byte-order mark and is GBK text.
    EXPECT_EQ(Lines(list).size(), 1u);
    EXPECT_EQ(list.find("\xEF\xBB\xBF"), std::string::npos);
    EXPECT_TRUE(Gbk::isGbkText(list));
    // Each winner line was written from the converted pool, so each must be GBK as well.
    for (const std::string& line : Lines(ReadBytes(WinnersFile(dir.path())))) {
        EXPECT_TRUE(Gbk::isGbkText(line)) << line;
    }
}

} // namespace
