#pragma once

#include "base/ShuffleSource.h"

#include <array>
#include <cstdint>
#include <vector>

// The fair draw: every value below a bound is equally likely, and nobody can
// know the values in advance, the operator included.
//
// The bytes are a ChaCha20 key stream (libsodium) whose 256-bit key comes
// fresh from the kernel's random source (getrandom) for every block of 16,384
// values; a bound is applied by Lemire's multiply-and-reject method, which
// throws away the few values that would favour the low results. libsodium's
// own randombytes_uniform does the same rejection, but it asks the kernel for
// every single value: a shuffle of a million names then took 1.2 s instead of
// the 50 ms a stop of a turn can afford.
class FairShuffleSource final : public ShuffleSource {
public:
    using Seed = std::array<unsigned char, 32>;

    // Keyed by the system; a new key for every block.
    FairShuffleSource();

    // The same stream every time, for tests that need to repeat a result: the
    // key is the seed for every block, the blocks told apart by their nonce.
    static FairShuffleSource Seeded(const Seed& seed);

    std::uint32_t below(std::uint32_t bound) override;

    static constexpr std::size_t kBlockValues = 16384;

private:
    explicit FairShuffleSource(const Seed* seed);
    std::uint32_t next();
    void refill();

    bool m_fromSystem;
    Seed m_key{};
    std::uint64_t m_block = 0;
    std::vector<std::uint32_t> m_values;
    std::size_t m_next;
};
