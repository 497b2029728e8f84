#include "DrawRig.h"
#include "TempFolder.h"
#include "settings/ProfileAccess.h"
#include "settings/Templates.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

using Strings = std::vector<std::string>;

std::string PrizeValue(const fs::path& folder, const char* section, const char* key) {
    return ProfileAccess::ReadProfileValue(PrizeFile(folder), section, key);
}

// Every line the draw has seen, whole: the list that is left and the entries
// of the winners file (without their "(prize)" prefix) together are the list
// the show started with, as a multiset of byte strings.
void ExpectListAndWinnersMakeTheOriginal(const fs::path& folder, const std::string& prefix,
                                         Strings original) {
    Strings seen = Lines(ReadBytes(ListFile(folder)));
    for (const std::string& line : Lines(ReadBytes(WinnersFile(folder)))) {
        ASSERT_EQ(line.rfind(prefix, 0), 0u);
        seen.push_back(line.substr(prefix.size()));
    }
    std::sort(seen.begin(), seen.end());
    std::sort(original.begin(), original.end());
    EXPECT_TRUE(seen == original);
}

TEST(DrawBadInput, AListOfAMillionLinesIsDrawnAndRewrittenWhole) {
    TempFolder dir;
    const Strings names = Names(1'000'000, "N");
    WriteShow(dir.path(), Templates::PrizeTemplate(), ListText(names), Templates::StyleTemplate());
    DrawRig rig(dir.path());
    ASSERT_TRUE(rig.start());
    ASSERT_EQ(rig.cycle.pool().size(), 1'000'000u);
    EXPECT_TRUE(rig.host.messages.empty());

    rig.drawTurnAt(999'998); // near the end: backward
    ASSERT_EQ(rig.cycle.shownNames().size(), 5u);
    EXPECT_EQ(rig.cycle.pool().size(), 999'995u);
    ExpectListAndWinnersMakeTheOriginal(dir.path(), G("(鼓励奖)"), names);
    EXPECT_EQ(Lines(ReadBytes(ListFile(dir.path()))).size(), 999'995u);
}

TEST(DrawBadInput, LinesOfAMegabyteNulBytesAndInvalidGbkAreKeptByteForByte) {
    TempFolder dir;
    const Strings names = {std::string(1 << 20, 'x'),
                           std::string(1 << 20, '\xb0'),
                           "a\0b"s,
                           "\x81"s,
                           "\xff\xfe\x80"s,
                           "\x81\x30"s,
                           G("张") + "\0"s + G("三"),
                           "100%s%d%n"s,
                           "\x1a tail"s,
                           "lone\rcr"s};
    WriteShow(dir.path(), PrizeIni({{"奖", 10, 5}}), ListText(names), Templates::StyleTemplate());
    DrawRig rig(dir.path());
    ASSERT_TRUE(rig.start());
    ASSERT_EQ(rig.cycle.pool().size(), names.size());

    rig.cycle.OnDraw(false);
    rig.cycle.setRollCursor(0);
    rig.cycle.RollTick();
    EXPECT_EQ(rig.cycle.shownNames().size(), 5u);
    rig.cycle.OnDraw(false);
    rig.cycle.OnExtraDraw();
    rig.cycle.OnExtraDraw();
    ASSERT_TRUE(rig.host.messages.empty());

    ExpectListAndWinnersMakeTheOriginal(dir.path(), G("(奖)"), names);
    // The shown winners are the entries themselves, the run log holds them too.
    const std::string log = ReadBytes(dir / "中奖结果_20141231203000.txt");
    for (const std::string& name : rig.cycle.shownNames()) {
        EXPECT_NE(log.find(name), std::string::npos);
    }
    EXPECT_EQ(Lines(log).size(), 6u);
}

// A blank line among the names never wins: no empty name on screen nor in
// the winners file, and the rewritten list holds only the names left.
TEST(DrawBadInput, BlankLinesNeverTakeAPlace) {
    TempFolder dir;
    WriteShow(dir.path(), PrizeIni({{"奖", 10, 1}}), "A\r\n\r\n \r\nB\r\n\t\r\nC\r\n\r\n",
              Templates::StyleTemplate());
    DrawRig rig(dir.path());
    ASSERT_TRUE(rig.start());
    for (int turn = 0; turn < 3; ++turn) {
        rig.drawTurnAt(0);
        ASSERT_EQ(rig.cycle.shownNames().size(), 1u);
        EXPECT_FALSE(rig.cycle.shownNames()[0].empty());
    }
    EXPECT_TRUE(rig.cycle.pool().empty());
    Strings winners = Lines(ReadBytes(WinnersFile(dir.path())));
    std::sort(winners.begin(), winners.end());
    EXPECT_EQ(winners, (Strings{G("(奖)A"), G("(奖)B"), G("(奖)C")}));
    EXPECT_EQ(ReadBytes(ListFile(dir.path())), "");
}

TEST(DrawBadInput, HugeCountsAreBoundedAndSaturateInsteadOfOverflowing) {
    TempFolder dir;
    // Two records share the name, so one turn advances both; the second one's
    // TOTALCOUNT would overflow if subtracted in int.
    WriteShow(dir.path(),
              PrizeIni({{"奖", INT_MAX, INT_MAX, INT_MAX - 10}, {"奖", INT_MIN, 1}}, INT_MAX),
              ListText(Names(5000)), Templates::StyleTemplate());
    DrawRig rig(dir.path());
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.cycle.listRowCount(), 1000);

    rig.cycle.OnDraw(false);
    rig.cycle.setRollCursor(0);
    rig.cycle.RollTick();
    EXPECT_EQ(rig.cycle.shownNames().size(), static_cast<std::size_t>(DrawCycle::kMaxRollingNames));

    rig.cycle.setRollCursor(2499);
    rig.cycle.OnDraw(false);
    // Backward from the cursor down to position 0, then on from the cursor:
    // the turn takes every one of the 5000 people, and gives 5000 places.
    EXPECT_EQ(rig.cycle.shownNames().size(), 5000u);
    EXPECT_EQ(rig.cycle.promptText(), G("奖第2147483638-2147488637名"));
    EXPECT_TRUE(rig.cycle.pool().empty());
    // The first record loses the 5000 places given; the second, sharing its
    // name, keeps the saturated difference.
    EXPECT_EQ(PrizeValue(dir.path(), "SYSTEM", "COUNT"), "2");
    EXPECT_EQ(PrizeValue(dir.path(), "NO1", "TOTALCOUNT"), std::to_string(INT_MAX - 5000));
    EXPECT_EQ(PrizeValue(dir.path(), "NO1", "CURINDEX"), std::to_string(INT_MAX));
    EXPECT_EQ(PrizeValue(dir.path(), "NO2", "TOTALCOUNT"), std::to_string(INT_MIN));
    const Strings log = Lines(ReadBytes(dir / "中奖结果_20141231203000.txt"));
    ASSERT_EQ(log.size(), 5000u);
    EXPECT_NE(log.back().find(G("奖第2147483647个是:")), std::string::npos); // saturated
}

TEST(DrawBadInput, AFolderThatCannotBeWrittenMeansNoTurnAndNothingOnDiskChanges) {
    TempFolder dir;
    WriteShow(dir.path(), PrizeIni({{"奖", 10, 5}}), ListText(Names(10)),
              Templates::StyleTemplate());
    WriteBytes(WinnersFile(dir.path()), G("(旧)x\n"));
    const std::string listBefore = ReadBytes(ListFile(dir.path()));
    const std::string prizesBefore = ReadBytes(PrizeFile(dir.path()));
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);

    // The turn runs as an unprivileged user (root writes anywhere); the files
    // stay readable but cannot be written.
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                ::_exit(2);
            }
        } else {
            ::chmod(WinnersFile(dir.path()).c_str(), 0444);
            ::chmod(dir.path().c_str(), 0555);
        }
        DrawRig rig(dir.path());
        if (!rig.start()) {
            ::_exit(3);
        }
        rig.drawTurnAt(0);
        std::string report = std::to_string(rig.cycle.pool().size()) + "\n";
        for (const RecordingHost::Message& m : rig.host.messages) {
            report += m.caption + "|" + m.text + "\n";
        }
        if (::write(channel[1], report.data(), report.size()) !=
            static_cast<ssize_t>(report.size())) {
            ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(dir.path().c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) {
        GTEST_SKIP() << "this machine does not let root become an unprivileged user";
    }
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // The turn's journal could not be written, so the turn did not happen:
    // one warning says why, and every participant is still in the pool.
    const Strings lines = Lines(report);
    ASSERT_EQ(lines.size(), 2u) << Gbk::toUtf8(report);
    EXPECT_EQ(lines[0], "10");
    EXPECT_EQ(lines[1].rfind(G("警告|警告：本轮结果无法保存（")), 0u);
    EXPECT_NE(report.find("Permission denied"), std::string::npos);

    EXPECT_EQ(ReadBytes(WinnersFile(dir.path())), G("(旧)x\n"));
    EXPECT_EQ(ReadBytes(ListFile(dir.path())), listBefore);
    EXPECT_EQ(ReadBytes(PrizeFile(dir.path())), prizesBefore);
    EXPECT_TRUE(RunLogFiles(dir.path()).empty());
}

} // namespace
