#pragma once

#include "base/FileIo.h"
#include "settings/PrizeRecord.h"

#include <filesystem>
#include <string>
#include <vector>

// The prizes that still have winners to draw, in draw order, and the prize
// file lottery.ini that keeps them. The first record is the current prize.
class PrizeTable {
public:
    // More prize sections than any show has; a larger COUNT is read as this,
    // so an absurd value cannot make the table eat memory.
    static constexpr int kMaxCount = 1000;
    // The list area never has more rows than this.
    static constexpr int kMaxListRows = 1000;

    explicit PrizeTable(std::filesystem::path file);

    const std::filesystem::path& file() const { return m_file; }

    // Reloads the table from the file. A missing file leaves the table empty
    // and keeps the list-row count and last prize name.
    void load();

    // Rewrites the file from the table, each record with its own drawn count.
    Result<> save() const;

    // Rewrites the file after a turn of the current prize (the first record)
    // that gave `given` places and brought its drawn count to `drawnCount`:
    // its TOTALCOUNT falls by `given`, and a prize with no place left is no
    // longer stored; every other prize is stored with CURINDEX 0, as the file
    // has always been written after a turn. The prize is the first record,
    // never "the prize of that name": two prizes may share a name. The table
    // itself is unchanged until it is loaded again.
    Result<> saveProgress(int given, int drawnCount) const;

    // The file contents the two saves write.
    std::string tableText() const;
    std::string progressText(int given, int drawnCount) const;

    std::vector<PrizeRecord>& records() { return m_records; }
    const std::vector<PrizeRecord>& records() const { return m_records; }
    bool empty() const { return m_records.empty(); }

    int listRowCount() const { return m_listRowCount; }           // MAXPERCOUNT, 6 when empty
    int totalRemaining() const { return m_totalRemaining; }       // sum of TOTALCOUNT
    const std::string& lastPrizeName() const { return m_lastPrizeName; }

private:
    template <typename StoreRecord>
    std::string serialize(StoreRecord storeRecord) const;

    std::filesystem::path m_file;
    std::vector<PrizeRecord> m_records;
    int m_listRowCount = 0;
    int m_totalRemaining = 0;
    std::string m_lastPrizeName;
};
