#pragma once

#include <cstdint>

// A seeded generator (splitmix64) of our own, so that every run of the
// painter, on every machine and library version, makes the same bytes.
class DeterministicRandom {
public:
    explicit DeterministicRandom(std::uint64_t seed);

    std::uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    double range(double low, double high);
    // Uniform integer in [0, count).
    int below(int count);

private:
    std::uint64_t m_state;
};
