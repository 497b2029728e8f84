/*
 * A 64-bit state advances by a fixed increment on every call and is mixed into each output.
 * Doubles and bounded integers are derived from those outputs, so one seed always yields the same
 * sequence.
 */
#include "DeterministicRandom.h"

DeterministicRandom::DeterministicRandom(std::uint64_t seed) : m_state(seed) {}

std::uint64_t DeterministicRandom::next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double DeterministicRandom::uniform() {
    // 53 random bits make every double in [0, 1) equally likely.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double DeterministicRandom::range(double low, double high) {
    return low + (high - low) * uniform();
}

// A count of zero or less returns 0 without calling next, so later draws are not shifted.
int DeterministicRandom::below(int count) {
    return count <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(count));
}
