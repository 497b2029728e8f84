/*
 * Tests for RandomGenerator. rand() must repeat the classic C library sequence from seed 1 and
 * cover 0 to kMax over a long run. below(bound) must equal one rand() draw modulo bound for small
 * bounds, spread evenly over larger ones, and return 0 for bound 0 without moving the sequence.
 */
#include "base/RandomGenerator.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

TEST(RandomGenerator, FollowsTheClassicSequenceFromSeedOne) {
    // The first values of the classic C library generator started from x = 1.
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    RandomGenerator g;
    for (int value : expected) {
        EXPECT_EQ(g.rand(), value);
    }
}

TEST(RandomGenerator, StaysInRangeOverALongRun) {
    RandomGenerator g;
    int lowest = RandomGenerator::kMax;
    int highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const int v = g.rand();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, RandomGenerator::kMax);
}

TEST(RandomGenerator, SmallBoundsAreTheRemainderOfOneDraw) {
    RandomGenerator a;
    RandomGenerator b;
    // Both generators start from the same seed and each step draws once from each, so equal
    // results mean below uses exactly one rand() per call for bounds up to 32768.
    for (std::uint32_t bound : {1u, 2u, 7u, 100u, 32767u, 32768u}) {
        for (int i = 0; i < 50; ++i) {
            EXPECT_EQ(a.below(bound), static_cast<std::uint32_t>(b.rand()) % bound);
        }
    }
}

TEST(RandomGenerator, LargeBoundsReachHighPositions) {
    const std::uint32_t bound = 100000;
    RandomGenerator g;
    std::vector<int> tenths(10, 0);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t v = g.below(bound);
        ASSERT_LT(v, bound);
        // v / 10000 sorts the 20000 values into ten buckets of about 2000 each; the test accepts
        // 1500 to 2500.
        ++tenths[v / 10000];
    }
    // Every tenth of the range gets its share, the part above 32,768 included.
    for (int count : tenths) {
        EXPECT_GT(count, 1500);
        EXPECT_LT(count, 2500);
    }
}

TEST(RandomGenerator, EmptyRangeGivesZeroAndLeavesTheSequenceAlone) {
    RandomGenerator g;
    EXPECT_EQ(g.below(0), 0u);
    // 41 is the first value of a fresh generator, so below(0) consumed no draw.
    EXPECT_EQ(g.rand(), 41);
}
