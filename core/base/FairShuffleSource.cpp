#include "base/FairShuffleSource.h"

#include <cstring>
#include <sodium.h>
#include <stdexcept>

namespace {

// sodium_init() opens the kernel's source once; without it no key can be had,
// and a show must not fall back to a predictable draw.
void initSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

} // namespace

FairShuffleSource::FairShuffleSource() : FairShuffleSource(nullptr) {}

FairShuffleSource FairShuffleSource::Seeded(const Seed& seed) {
    return FairShuffleSource(&seed);
}

FairShuffleSource::FairShuffleSource(const Seed* seed)
    : m_fromSystem(seed == nullptr), m_values(kBlockValues), m_next(kBlockValues) {
    initSodium();
    if (seed) {
        m_key = *seed;
    }
}

void FairShuffleSource::refill() {
    if (m_fromSystem) {
        randombytes_buf(m_key.data(), m_key.size());
    }
    unsigned char nonce[crypto_stream_chacha20_NONCEBYTES] = {};
    static_assert(sizeof nonce == sizeof m_block);
    std::memcpy(nonce, &m_block, sizeof m_block);
    ++m_block;
    crypto_stream_chacha20(reinterpret_cast<unsigned char*>(m_values.data()),
                           m_values.size() * sizeof(std::uint32_t), nonce, m_key.data());
    m_next = 0;
}

std::uint32_t FairShuffleSource::next() {
    if (m_next == m_values.size()) {
        refill();
    }
    return m_values[m_next++];
}

// Lemire, "Fast random integer generation in an interval" (2019): the high
// word of value × bound is uniform over 0 … bound − 1 once the low words that
// fall below 2^32 mod bound are rejected.
std::uint32_t FairShuffleSource::below(std::uint32_t bound) {
    if (bound < 2) {
        return 0;
    }
    std::uint64_t product = static_cast<std::uint64_t>(next()) * bound;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(next()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}
