#pragma once

#include "base/ShuffleSource.h"

#include <cstdint>

// The classic draw (DRAWMODE=CLASSIC), kept to replay an old show: the
// contract of the classic C library `rand`, values 0 … 32767 and never
// seeded, so the same participant list gives the same first draw order at
// every start. The sequence is the linear congruential generator
// x ← x·214013 + 2531011 (mod 2^32), result (x >> 16) & 0x7FFF from x = 1,
// which keeps draw orders identical on every platform.
class RandomGenerator final : public ShuffleSource {
public:
    static constexpr int kMax = 32767;

    int rand() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    }

    // Takes `count` values and drops them.
    void discard(int count) {
        for (int i = 0; i < count; ++i) {
            rand();
        }
    }

    // A value in 0 … bound − 1 (0 for a bound of 0). Below 32,768 it is
    // rand() % bound, as the shuffle has always drawn; wider bounds combine two
    // draws into 30 bits so every position of a large pool can be reached.
    // The modulo favours the low values: below 20,000, the values 0 … 12,767
    // come twice as often as the rest. FairShuffleSource is the fair draw.
    std::uint32_t below(std::uint32_t bound) override {
        if (bound == 0) {
            return 0; // nothing to choose from (an empty pool): no division by zero
        }
        if (bound <= static_cast<std::uint32_t>(kMax) + 1) {
            return static_cast<std::uint32_t>(rand()) % bound;
        }
        const std::uint32_t high = static_cast<std::uint32_t>(rand());
        const std::uint32_t wide = (high << 15) | static_cast<std::uint32_t>(rand());
        return wide % bound;
    }

private:
    std::uint32_t m_state = 1;
};
