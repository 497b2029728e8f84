#include "draw/ParticipantPool.h"

#include "base/RandomGenerator.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <numeric>

namespace {

ParticipantPool PoolOf(int size) {
    ParticipantPool pool;
    std::vector<std::string> entries;
    for (int i = 0; i < size; ++i) {
        entries.push_back("E" + std::to_string(i) + "\n");
    }
    pool.assign(std::move(entries));
    return pool;
}

TEST(ParticipantPool, ShuffleIsTheClassicSwapWithRandModuloRemaining) {
    ParticipantPool pool = PoolOf(50);
    RandomGenerator random;
    pool.shuffle(random);

    // Worked out by hand: swap i with rand() % (50 − i) + i, from the
    // generator's first value on.
    const std::vector<std::uint32_t> expected{
        41, 44, 48, 42, 37, 24, 1,  39, 2,  4,  35, 9,  11, 3,  7,  16, 19,
        46, 45, 30, 0,  38, 32, 20, 15, 22, 47, 6,  34, 12, 29, 40, 43, 18,
        26, 13, 23, 5,  33, 27, 25, 28, 14, 21, 36, 49, 10, 8,  31, 17};
    EXPECT_EQ(pool.order(), expected);
    EXPECT_EQ(pool.rollLength(), 50);
    EXPECT_EQ(random.rand(), 25547); // the 51st value: one value per entry, no more
}

TEST(ParticipantPool, PoolsAbove32768UseTheWiderDrawSoEveryEntryCanComeFirst) {
    ParticipantPool pool = PoolOf(100'000);
    RandomGenerator random;
    pool.shuffle(random);
    std::vector<std::uint32_t> sorted = pool.order();
    std::sort(sorted.begin(), sorted.end());
    for (std::uint32_t i = 0; i < sorted.size(); ++i) {
        ASSERT_EQ(sorted[i], i); // a permutation
    }
    // rand() % n alone could only bring entries 0 … 32767 to the front.
    EXPECT_GT(*std::max_element(pool.order().begin(), pool.order().begin() + 10), 32767u);
}

struct PositionCase {
    int poolSize;
    int cursor;
    int count;
    std::vector<long long> positions;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << "pool " << c.poolSize << ", cursor " << c.cursor << ", " << c.count << " to draw";
}

std::string positionCaseName(const ::testing::TestParamInfo<PositionCase>& info) {
    const PositionCase& c = info.param;
    const std::string count = c.count == INT_MAX ? "Max" : std::to_string(c.count);
    const std::string cursor = c.cursor < 0 ? "Minus" + std::to_string(-c.cursor)
                                            : std::to_string(c.cursor);
    return "pool" + std::to_string(c.poolSize) + "_cursor" + cursor + "_draw" + count;
}

class WinnerPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(WinnerPositions, GoForwardFromTheCursorOrBackwardNearTheEnd) {
    const PositionCase& c = GetParam();
    ParticipantPool pool = PoolOf(c.poolSize);
    RandomGenerator random;
    pool.shuffle(random);
    pool.setCursor(c.cursor);
    EXPECT_EQ(pool.winnerPositions(c.count), c.positions);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WinnerPositions,
    ::testing::Values(PositionCase{100, 10, 5, {10, 11, 12, 13, 14}},
                      PositionCase{100, 95, 5, {95, 96, 97, 98, 99}}, // p = length − m: forward
                      PositionCase{100, 96, 5, {96, 95, 94, 93, 92}}, // beyond: backward
                      PositionCase{100, 99, 1, {99}},
                      // A pool smaller than the turn gives every entry once;
                      // where one way runs out the other way fills the turn.
                      PositionCase{3, 2, 5, {2, 1, 0}}, PositionCase{3, 1, 5, {1, 0, 2}},
                      PositionCase{3, 0, 5, {0, 1, 2}},
                      PositionCase{10, 5, 8, {5, 4, 3, 2, 1, 0, 6, 7}},
                      PositionCase{10, 4, INT_MAX, {4, 3, 2, 1, 0, 5, 6, 7, 8, 9}},
                      PositionCase{10, 10, 3, {}}, // the cursor beyond the order draws nobody
                      PositionCase{10, -1, 3, {}}, PositionCase{10, 3, 0, {}}),
    positionCaseName);

TEST(ParticipantPool, RemovingEntriesKeepsTheOrderOfTheRest) {
    ParticipantPool pool = PoolOf(6);
    pool.removeIndices({4, 0, 2});
    EXPECT_EQ(pool.entries(), (std::vector<std::string>{"E1\n", "E3\n", "E5\n"}));
}

TEST(ParticipantPool, TheCursorWrapsAtTheRollLengthOfTheLastShuffle) {
    ParticipantPool pool = PoolOf(3);
    EXPECT_EQ(pool.rollLength(), 1); // before the first shuffle
    RandomGenerator random;
    pool.shuffle(random);
    pool.setCursor(1);
    pool.advanceCursor();
    EXPECT_EQ(pool.cursor(), 2);
    pool.advanceCursor();
    EXPECT_EQ(pool.cursor(), 0);
    // A shrunken pool keeps the cursor where it was until the roll wraps it.
    pool.setCursor(2);
    pool.removeIndices({0, 1});
    pool.shuffle(random);
    EXPECT_EQ(pool.cursor(), 2);
    EXPECT_EQ(pool.entryAt(2), nullptr);
    pool.advanceCursor();
    EXPECT_EQ(pool.cursor(), 0);
    EXPECT_EQ(*pool.entryAt(0), "E2\n");
}

} // namespace
