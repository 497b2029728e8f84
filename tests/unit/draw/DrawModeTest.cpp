// DRAWMODE of the style file chooses how the draw orders are shuffled: the
// fair draw unless it says CLASSIC.
#include "DrawRig.h"
#include "TempFolder.h"
#include "base/Gbk.h"
#include "draw/StartupCheck.h"
#include "settings/ShowFolder.h"
#include "settings/Templates.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace {

std::string StyleWithDrawMode(const std::string& value) {
    std::string style = Templates::StyleTemplate();
    style.insert(style.find("[SYSTEM]\r\n") + 10, "DRAWMODE=" + value + "\r\n");
    return style;
}

// Two shows started on the same list, each drawing one turn at the same place.
struct TwoShows {
    TempFolder a, b;
    std::unique_ptr<DrawRig> first, second;

    explicit TwoShows(const std::string& style) {
        for (const TempFolder* dir : {&a, &b}) {
            WriteShow(dir->path(), PrizeIni({{"一等奖", 10, 5}}), ListText(Names(200)), style);
        }
        first = std::make_unique<DrawRig>(a.path(), DrawModeFrom::StyleFile);
        second = std::make_unique<DrawRig>(b.path(), DrawModeFrom::StyleFile);
        EXPECT_TRUE(first->start());
        EXPECT_TRUE(second->start());
    }
};

bool IsPermutation(std::vector<std::uint32_t> order) {
    std::vector<std::uint32_t> all(order.size());
    std::iota(all.begin(), all.end(), 0u);
    std::sort(order.begin(), order.end());
    return order == all;
}

// The chance that two fair orders of 200 names agree is 1 in 200!, and of
// the 195 left after a turn 1 in 195!: these comparisons cannot fail by chance.
TEST(DrawMode, TheTemplateDrawsFairEveryOrderNewAtEveryStart) {
    TwoShows shows(Templates::StyleTemplate());
    EXPECT_EQ(shows.first->cycle.drawMode(), DrawMode::Fair);
    EXPECT_TRUE(IsPermutation(shows.first->cycle.drawOrder()));
    EXPECT_NE(shows.first->cycle.drawOrder(), shows.second->cycle.drawOrder());

    shows.first->drawTurnAt(17);
    shows.second->drawTurnAt(17);
    ASSERT_EQ(shows.first->cycle.pool().size(), 195u);
    EXPECT_TRUE(IsPermutation(shows.first->cycle.drawOrder()));
    EXPECT_NE(shows.first->cycle.drawOrder(), shows.second->cycle.drawOrder());
    EXPECT_TRUE(shows.first->host.messages.empty());
    // The classic generator is not touched by the fair draw.
    EXPECT_EQ(shows.first->random.rand(), RandomGenerator().rand());
}

TEST(DrawMode, ClassicReplaysTheOldProgramsOrdersAtEveryStart) {
    TwoShows shows(StyleWithDrawMode("CLASSIC"));
    EXPECT_EQ(shows.first->cycle.drawMode(), DrawMode::Classic);
    // The old program's first order: 300 values taken, then rand() % (n − i).
    RandomGenerator reference;
    reference.discard(300);
    std::vector<std::uint32_t> expected(200);
    std::iota(expected.begin(), expected.end(), 0u);
    for (std::uint32_t i = 0; i < 200; ++i) {
        std::swap(expected[i], expected[reference.rand() % (200 - i) + i]);
    }
    EXPECT_EQ(shows.first->cycle.drawOrder(), expected);
    EXPECT_EQ(shows.second->cycle.drawOrder(), expected);

    shows.first->drawTurnAt(17);
    shows.second->drawTurnAt(17);
    EXPECT_EQ(shows.first->cycle.drawOrder(), shows.second->cycle.drawOrder());
    EXPECT_EQ(ReadBytes(WinnersFile(shows.a.path())), ReadBytes(WinnersFile(shows.b.path())));
}

// The start-up check tells it, in the one start-up message; the draw itself
// shows no box of its own when it loads the list.
TEST(DrawMode, AValueNotUnderstoodDrawsFairAndSaysSo) {
    TwoShows shows(StyleWithDrawMode("CLASIC"));
    EXPECT_EQ(shows.first->cycle.drawMode(), DrawMode::Fair);
    EXPECT_NE(shows.first->cycle.drawOrder(), shows.second->cycle.drawOrder());
    EXPECT_TRUE(shows.first->host.messages.empty());
    const StartupCheck::Findings findings = StartupCheck::Run(ShowFolder(shows.a.path()));
    const std::string told =
        Gbk::fromUtf8("zanvor.ini 中的 DRAWMODE=CLASIC 无法识别：本场使用公平抽取。"
                      "要重放旧版程序的抽取顺序，请写 DRAWMODE=CLASSIC。");
    EXPECT_NE(std::find(findings.problems.begin(), findings.problems.end(), told),
              findings.problems.end())
        << Gbk::toUtf8(findings.message());
    EXPECT_FALSE(findings.refuse);
}

} // namespace
