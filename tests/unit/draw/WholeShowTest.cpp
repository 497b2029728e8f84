#include "DrawRig.h"
#include "TempFolder.h"
#include "base/Gbk.h"
#include "settings/ProfileAccess.h"
#include "settings/Templates.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// The default show as an operator runs it: the default prize table, a list of
// 100 names, every turn rolled for a while and stopped, two extra draws during
// the show and three after the results; then the files are read as a person
// checking the results would read them.
TEST(WholeShow, TheDefaultShowDrawsSeventySevenWinnersAndTheExtrasAndKeepsEveryFileRight) {
    TempFolder dir;
    const Strings names = Names(100, G("员工"));
    WriteShow(dir.path(), Templates::PrizeTemplate(), ListText(names), Templates::StyleTemplate());
    DrawRig show(dir.path());
    ASSERT_TRUE(show.start());

    auto roll = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            show.cycle.RollTick();
        }
        show.clock.advanceSeconds(20);
    };
    auto extraDraw = [&](int ticks) {
        show.cycle.OnExtraDraw();
        roll(ticks);
        show.cycle.OnExtraDraw();
    };

    Strings prompts;
    int turn = 0;
    while (!show.app.prizeTable().empty()) {
        ASSERT_LT(turn, 100) << "the prize table never ran out";
        ++turn;
        show.cycle.OnDraw(false);
        ASSERT_TRUE(show.cycle.rolling());
        roll(7 + turn * 37 % 113);
        show.cycle.OnDraw(false);
        prompts.push_back(Gbk::toUtf8(show.cycle.promptText()));
        if (turn == 3 || turn == 9) {
            extraDraw(11 * turn);
        }
    }
    EXPECT_EQ(turn, 18);
    EXPECT_EQ(prompts,
              (Strings{"鼓励奖第1-5名", "鼓励奖第6-10名", "鼓励奖第11-15名", "鼓励奖第16-20名",
                       "鼓励奖第21-25名", "鼓励奖第26-30名", "三等奖第1-4名", "三等奖第5-8名",
                       "三等奖第9-12名", "三等奖第13-16名", "三等奖第17-20名", "二等奖第1-5名",
                       "二等奖第6-10名", "二等奖第11-15名", "一等奖第1-5名", "一等奖第6-10名",
                       "特等奖第1名", "特等奖第2名"}));

    show.cycle.OnDraw(false);
    ASSERT_TRUE(show.cycle.resultsShown());
    const Strings shownAtTheEnd = show.host.scrollerLines;
    for (int i = 0; i < 3; ++i) {
        extraDraw(5 + i);
    }
    EXPECT_TRUE(show.host.messages.empty()); // no warning in a well-set-up show

    // The winners file: 77 + 5 lines, each "(prize)name", every name once and
    // from the list.
    const Strings winnerLines = Lines(ReadBytes(WinnersFile(dir.path())));
    ASSERT_EQ(winnerLines.size(), 82u);
    EXPECT_EQ(shownAtTheEnd, Strings(winnerLines.begin(), winnerLines.begin() + 79));
    std::map<std::string, int> perPrize;
    std::set<std::string> winners;
    for (const std::string& line : winnerLines) {
        const std::size_t close = line.find(')');
        ASSERT_NE(close, std::string::npos);
        ++perPrize[Gbk::toUtf8(line.substr(1, close - 1))];
        const std::string name = line.substr(close + 1);
        EXPECT_TRUE(winners.insert(name).second) << "drawn twice: " << Gbk::toUtf8(name);
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
    }
    EXPECT_EQ(perPrize, (std::map<std::string, int>{{"鼓励奖", 31},
                                                    {"三等奖", 21},
                                                    {"二等奖", 15},
                                                    {"一等奖", 10},
                                                    {"特等奖", 2},
                                                    {"追加奖", 3}}));

    // The list shrank by exactly the winners and kept its order.
    Strings left;
    for (const std::string& name : names) {
        if (!winners.count(name)) {
            left.push_back(name);
        }
    }
    EXPECT_EQ(left.size(), 18u);
    EXPECT_EQ(ReadBytes(ListFile(dir.path())), ListText(left));

    // The prize file says the show is over, so the next start sets up a new one.
    EXPECT_EQ(ProfileAccess::ReadProfileValue(PrizeFile(dir.path()), "SYSTEM", "COUNT"), "0");
    EXPECT_EQ(ProfileAccess::ReadProfileValue(PrizeFile(dir.path()), "NO1", "NAME"), "");

    // One run log, numbered 0 … 81, naming each winner's place.
    const std::vector<fs::path> logs = RunLogFiles(dir.path());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].filename(),
              fs::u8path("中奖结果_20141231203020.txt")); // the first stop came 20 s in
    const Strings log = Lines(ReadBytes(logs[0]));
    ASSERT_EQ(log.size(), 82u);
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].rfind(std::to_string(i) + ": 2014-12-31 ", 0), 0u) << log[i];
    }
    EXPECT_NE(log[0].find(G("鼓励奖第1个是:")), std::string::npos);
    EXPECT_NE(log[15].find(G("加抽鼓励奖第1个是:")), std::string::npos);
    EXPECT_NE(log[81].find(G("追加奖一名是:")), std::string::npos);
}

} // namespace
