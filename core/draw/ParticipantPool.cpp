/*
 * Holds the pool's entries, a shuffled permutation of their indices, and a cursor over that
 * permutation. shuffle rebuilds the permutation and sets the roll length. winnerPositions reads
 * positions around the cursor through entryAt. removeIndices compacts the entries but leaves the
 * permutation alone, so afterwards entryAt yields null for positions that map past the shortened
 * pool until the next shuffle.
 */
#include "draw/ParticipantPool.h"

#include "base/ShuffleSource.h"

#include <algorithm>
#include <numeric>

void ParticipantPool::assign(std::vector<std::string> entries) {
    m_entries = std::move(entries);
    m_order.clear();
    m_cursor = 0;
}

void ParticipantPool::shuffle(ShuffleSource& random) {
    const std::uint32_t n = static_cast<std::uint32_t>(m_entries.size());
    m_rollLength = static_cast<int>(n);
    m_order.resize(n);
    std::iota(m_order.begin(), m_order.end(), 0u);
    for (std::uint32_t i = 0; i < n; ++i) {
        // For n = 4, step 0 picks r from 0…3, while step 3 can only swap position 3 with itself.
        const std::uint32_t r = random.below(n - i) + i;
        std::swap(m_order[i], m_order[r]);
    }
}

const std::string* ParticipantPool::entryAt(long long position) const {
    if (position < 0 || position >= static_cast<long long>(m_order.size())) {
        return nullptr;
    }
    const std::uint32_t index = m_order[static_cast<std::size_t>(position)];
    return index < m_entries.size() ? &m_entries[index] : nullptr;
}

std::vector<long long> ParticipantPool::winnerPositions(int count) const {
    std::vector<long long> positions;
    const long long p = m_cursor;
    if (count < 1 || !entryAt(p)) {
        return positions;
    }
    const long long m = std::min<long long>(count, static_cast<long long>(m_entries.size()));
    const long long last = static_cast<long long>(m_order.size()) - 1;
    const auto take = [&](long long q) {
        if (static_cast<long long>(positions.size()) < m && entryAt(q)) {
            positions.push_back(q);
        }
    };
    take(p);
    // The turn runs forward when count positions fit before the roll's end. With roll length 10
    // and count 3, cursor 7 takes 7, 8, 9, and cursor 8 takes 8, 7, 6.
    const bool forward = p <= static_cast<long long>(m_rollLength) - m;
    if (forward) {
        for (long long q = p + 1; q <= std::min(p + m - 1, last); ++q) {
            take(q);
        }
    } else {
        for (long long q = p - 1; q >= std::max(p - (m - 1), 0LL); --q) {
            take(q);
        }
    }
    // Where neither way holds enough names (a pool hardly larger than the
    // turn), the rest come from the other side of the cursor, so a turn gives
    // as many different people as it asks for while there are that many.
    if (forward) {
        for (long long q = p - 1; q >= 0 && static_cast<long long>(positions.size()) < m; --q) {
            take(q);
        }
    } else {
        // With 3 positions, cursor 1 and count 3, the backward pass takes 1 and 0, and this pass
        // adds 2.
        for (long long q = p + 1; q <= last && static_cast<long long>(positions.size()) < m; ++q) {
            take(q);
        }
    }
    return positions;
}

void ParticipantPool::removeIndices(const std::vector<std::uint32_t>& indices) {
    std::vector<bool> drawn(m_entries.size(), false);
    for (std::uint32_t index : indices) {
        // Indices past the pool are ignored, and a repeated index removes its entry once.
        if (index < drawn.size()) {
            drawn[index] = true;
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!drawn[i]) {
            if (kept != i) {
                m_entries[kept] = std::move(m_entries[i]);
            }
            ++kept;
        }
    }
    m_entries.resize(kept);
}

void ParticipantPool::advanceCursor() {
    if (m_rollLength > 0) {
        // The cursor wraps to 0 after rollLength − 1. A shuffled empty pool has roll length 0, so
        // the cursor stays where it is.
        m_cursor = static_cast<int>((static_cast<long long>(m_cursor) + 1) % m_rollLength);
    }
}
