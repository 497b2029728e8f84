// Does every line of the list have the same chance? Many shuffles of one pool
// count which list line lands at a fixed position of the draw order; the lines
// are grouped into equal blocks and a chi-square test asks whether the blocks'
// counts could come from equal chances.
//
// The fair draw runs from a fixed seed, so these tests give the same answer on
// every run; at the significance used, a correct shuffle fails for about one
// seed in ten thousand, and a biased one (the classic modulo at 20,000, a
// 15-bit draw at 100,000) fails far beyond it.
#include "ChiSquare.h"
#include "base/FairShuffleSource.h"
#include "base/RandomGenerator.h"
#include "draw/ParticipantPool.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sstream>

namespace {

constexpr double kSignificance = 1e-4;

// rand() % bound for every bound: the classic draw without its wider draw
// above 32,768, so lines beyond 32,767 can never come first.
class FifteenBitSource final : public ShuffleSource {
public:
    std::uint32_t below(std::uint32_t bound) override {
        return bound < 2 ? 0 : static_cast<std::uint32_t>(m_random.rand()) % bound;
    }

private:
    RandomGenerator m_random;
};

enum class Source { Fair, Classic, FifteenBit };
enum class Position { First, Last };

std::unique_ptr<ShuffleSource> makeSource(Source source) {
    switch (source) {
    case Source::Fair: {
        FairShuffleSource::Seed seed{};
        for (std::size_t i = 0; i < seed.size(); ++i) {
            seed[i] = static_cast<unsigned char>(i * 37 + 11);
        }
        return std::make_unique<FairShuffleSource>(FairShuffleSource::Seeded(seed));
    }
    case Source::Classic:
        return std::make_unique<RandomGenerator>();
    case Source::FifteenBit:
        return std::make_unique<FifteenBitSource>();
    }
    return nullptr;
}

struct UniformityCase {
    Source source;
    int poolSize;
    Position position;
    int shuffles;
    int blocks; // the lines in equal blocks of consecutive lines
    bool fair;  // expected verdict
};

void PrintTo(const UniformityCase& c, std::ostream* os) {
    static const char* const sources[] = {"Fair", "Classic", "FifteenBit"};
    *os << sources[static_cast<int>(c.source)] << '_' << c.poolSize << '_'
        << (c.position == Position::First ? "FirstPosition" : "LastPosition");
}

std::string CaseName(const ::testing::TestParamInfo<UniformityCase>& info) {
    std::ostringstream name;
    PrintTo(info.param, &name);
    return name.str();
}

class Uniformity : public ::testing::TestWithParam<UniformityCase> {};

TEST_P(Uniformity, ChiSquareOfTheLineLandingAtAFixedPosition) {
    const UniformityCase& c = GetParam();
    ParticipantPool pool;
    pool.assign(std::vector<std::string>(static_cast<std::size_t>(c.poolSize), "name\n"));
    const std::size_t position =
        c.position == Position::First ? 0 : static_cast<std::size_t>(c.poolSize - 1);
    std::unique_ptr<ShuffleSource> source = makeSource(c.source);

    std::vector<std::uint64_t> counts(static_cast<std::size_t>(c.blocks), 0);
    for (int s = 0; s < c.shuffles; ++s) {
        pool.shuffle(*source);
        const std::uint64_t line = pool.order()[position];
        ++counts[line * static_cast<std::uint64_t>(c.blocks) /
                 static_cast<std::uint64_t>(c.poolSize)];
    }

    const double x = ChiSquare::statistic(counts);
    const double p = ChiSquare::pValue(x, c.blocks - 1);
    if (c.fair) {
        EXPECT_GT(p, kSignificance)
            << "chi-square " << x << " with " << c.blocks - 1 << " degrees of freedom";
    } else {
        EXPECT_LT(p, kSignificance) << "chi-square " << x << " with " << c.blocks - 1
                                    << " degrees of freedom: the bias went unseen";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Draw, Uniformity,
    ::testing::Values(
        // The fair draw passes at every size, at the first and at the last
        // position (which every step of the shuffle decides).
        UniformityCase{Source::Fair, 10, Position::First, 100'000, 10, true},
        UniformityCase{Source::Fair, 10, Position::Last, 100'000, 10, true},
        UniformityCase{Source::Fair, 1'000, Position::First, 20'000, 50, true},
        UniformityCase{Source::Fair, 1'000, Position::Last, 20'000, 50, true},
        UniformityCase{Source::Fair, 20'000, Position::First, 2'000, 20, true},
        UniformityCase{Source::Fair, 20'000, Position::Last, 2'000, 20, true},
        UniformityCase{Source::Fair, 100'000, Position::First, 1'000, 10, true},
        UniformityCase{Source::Fair, 100'000, Position::Last, 1'000, 10, true},
        // The classic rand() % 20,000 brings lines 0 … 12,767 to the front
        // twice as often as the rest.
        UniformityCase{Source::Classic, 20'000, Position::First, 2'000, 20, false},
        // The same test at 100,000 has the power to see a 15-bit draw.
        UniformityCase{Source::FifteenBit, 100'000, Position::First, 1'000, 10, false}),
    CaseName);

// The source itself: values stay below the bound, the seeded stream repeats,
// and two sources keyed by the system do not give the same order.
TEST(FairShuffleSource, StaysBelowEveryBound) {
    FairShuffleSource source;
    for (std::uint32_t bound : {0u, 1u, 2u, 3u, 10u, 1'000u, 0x80000001u, 0xFFFFFFFFu}) {
        for (int i = 0; i < 2'000; ++i) {
            const std::uint32_t v = source.below(bound);
            ASSERT_TRUE(bound < 2 ? v == 0 : v < bound) << v << " for bound " << bound;
        }
    }
}

TEST(FairShuffleSource, SeededStreamRepeatsAndSystemKeyedOrdersDiffer) {
    FairShuffleSource::Seed seed{};
    seed[0] = 7;
    FairShuffleSource a = FairShuffleSource::Seeded(seed);
    FairShuffleSource b = FairShuffleSource::Seeded(seed);
    ParticipantPool poolA, poolB;
    poolA.assign(std::vector<std::string>(50'000, "x\n"));
    poolB.assign(std::vector<std::string>(50'000, "x\n"));
    poolA.shuffle(a);
    poolB.shuffle(b);
    EXPECT_EQ(poolA.order(), poolB.order()); // crosses several key-stream blocks

    // Two shows started with the same list: the chance that two fair orders of
    // 1,000 names agree is 1 in 1,000!, so this cannot fail by chance.
    FairShuffleSource first, second;
    poolA.assign(std::vector<std::string>(1'000, "x\n"));
    poolB.assign(std::vector<std::string>(1'000, "x\n"));
    poolA.shuffle(first);
    poolB.shuffle(second);
    EXPECT_NE(poolA.order(), poolB.order());
}

// A bound just above 2^31 rejects almost half the raw values: the results
// must still split evenly between the lower and the upper half.
TEST(FairShuffleSource, RejectionKeepsAWideBoundEven) {
    FairShuffleSource::Seed seed{};
    seed[5] = 99;
    FairShuffleSource source = FairShuffleSource::Seeded(seed);
    const std::uint32_t bound = 0xC0000000u; // 3 · 2^30: 2^32 mod bound = 2^30
    std::vector<std::uint64_t> thirds(3, 0);
    for (int i = 0; i < 300'000; ++i) {
        ++thirds[source.below(bound) / 0x40000000u];
    }
    EXPECT_GT(ChiSquare::pValue(ChiSquare::statistic(thirds), 2), kSignificance);
}

} // namespace
