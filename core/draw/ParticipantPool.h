#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ShuffleSource;

// The participants still in the draw and the order they roll in: the entries
// of the participant list (each with its "\n"), a random permutation of them
// (the draw order: position → entry index) and the roll cursor that walks the
// positions. The cursor keeps its place across reshuffles.
class ParticipantPool {
public:
    // Replaces the entries, as read from the list file; the cursor restarts
    // at 0. The draw order is left for shuffle() to rebuild.
    void assign(std::vector<std::string> entries);

    // A new random draw order of every entry (Fisher–Yates: step i swaps
    // position i with one drawn from i … n − 1); the roll length becomes the
    // pool size. The order is as fair as the source's below(n − i): the
    // classic source's rand() % (n − i) is not, FairShuffleSource is.
    void shuffle(ShuffleSource& random);

    // The entry at a position of the draw order, or null when the position is
    // outside the order or maps outside the pool.
    const std::string* entryAt(long long position) const;

    // The winners of a stop at the cursor: the cursor's position first, then
    // the next count − 1 positions, or the previous ones when fewer than count
    // positions remain before the end of the roll; where that way runs out,
    // the other way. min(count, pool size) different positions, each holding
    // an entry. The work is bounded by the pool size, however large count is.
    std::vector<long long> winnerPositions(int count) const;

    // Removes the entries at these pool indices, keeping the order of the rest.
    void removeIndices(const std::vector<std::uint32_t>& indices);

    // One step of the roll.
    void advanceCursor();

    const std::vector<std::string>& entries() const { return m_entries; }
    const std::vector<std::uint32_t>& order() const { return m_order; }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    int cursor() const { return m_cursor; }
    void setCursor(int position) { m_cursor = position; }
    int rollLength() const { return m_rollLength; }

private:
    std::vector<std::string> m_entries;
    std::vector<std::uint32_t> m_order;
    int m_cursor = 0;
    int m_rollLength = 1; // 1 until the list has been read
};
