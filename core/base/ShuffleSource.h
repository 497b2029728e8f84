#pragma once

#include <cstdint>

// Where a shuffle takes its bounded draws from. The draw order is a
// Fisher–Yates shuffle whatever the source; whether every order is equally
// likely, and whether anyone can know it in advance, is the source's business.
class ShuffleSource {
public:
    virtual ~ShuffleSource() = default;

    // A value in 0 … bound − 1 (0 for a bound of 0 or 1).
    virtual std::uint32_t below(std::uint32_t bound) = 0;
};
