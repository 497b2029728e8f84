/*
 * Loads and saves the prize table. load fills m_records from numbered sections NO1 to NOn of a
 * profile document. serialize builds a new document from those records through a callback that may
 * change or drop each one. tableText stores them unchanged, while progressText applies a finished
 * turn to the first prize. save and saveProgress replace the whole file with that text.
 */
#include "settings/PrizeTable.h"

#include "settings/ProfileAccess.h"
#include "settings/ProfileDocument.h"
#include "settings/ValueSyntax.h"

#include <algorithm>
#include <optional>

using ValueSyntax::ClampToInt;
using ValueSyntax::FormatInt;
using ValueSyntax::ParseInt;

namespace {

const char kSystem[] = "SYSTEM";

std::string sectionName(std::size_t k) { return "NO" + std::to_string(k); }

} // namespace

PrizeTable::PrizeTable(std::filesystem::path file) : m_file(std::move(file)) {}

void PrizeTable::load() {
    // Resets the table first, so a missing file leaves it empty rather than stale.
    m_totalRemaining = 0;
    m_records.clear();
    if (!FileIo::FileExists(m_file)) {
        return;
    }
    // A file that cannot be loaded is read as an empty document.
    const ProfileDocument doc = ProfileAccess::Load(m_file).value_or(ProfileDocument());
    const int count = std::min(ParseInt(doc.value(kSystem, "COUNT")), kMaxCount);
    const std::string maxPerCount = doc.value(kSystem, "MAXPERCOUNT");
    // An empty MAXPERCOUNT means 6; any value is clamped to 0 through kMaxListRows.
    m_listRowCount = std::clamp(ParseInt(maxPerCount.empty() ? "6" : maxPerCount), 0, kMaxListRows);

    // Summed in long long and clamped afterwards, so many large counts cannot overflow int.
    long long total = 0;
    for (int k = 1; k <= count; ++k) {
        const std::string section = sectionName(static_cast<std::size_t>(k));
        PrizeRecord record;
        record.setName(doc.value(section, "NAME"));
        record.totalCount = ParseInt(doc.value(section, "TOTALCOUNT"));
        record.perCount = ParseInt(doc.value(section, "PERCOUNT"));
        record.drawnCount = ParseInt(doc.value(section, "CURINDEX"));
        record.setImage(doc.value(section, "IMAGE"));
        total += record.totalCount;
        if (k == count) {
            m_lastPrizeName = record.name;
        }
        m_records.push_back(std::move(record));
    }
    m_totalRemaining = ClampToInt(total);
}

template <typename StoreRecord>
std::string PrizeTable::serialize(StoreRecord storeRecord) const {
    // Built from nothing, as if the old file were deleted and every key written
    // one after another: no old section, comment or stray line survives.
    ProfileDocument doc;
    // Set first so that [SYSTEM] comes before the prize sections, then set again once the number
    // stored is known.
    doc.setValue(kSystem, "COUNT", "0"); // the count of sections stored, once known
    doc.setValue(kSystem, "MAXPERCOUNT", "6");
    std::size_t stored = 0;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const PrizeRecord& r = m_records[i];
        long long total = r.totalCount;
        long long drawn = r.drawnCount;
        // The callback may change total and drawn for this record, or return false to leave it
        // out.
        if (!storeRecord(i, total, drawn)) {
            continue;
        }
        // Kept records are numbered again from NO1, so a dropped prize leaves no gap.
        const std::string section = sectionName(++stored);
        doc.setValue(section, "NAME", r.name);
        doc.setValue(section, "TOTALCOUNT", FormatInt(ClampToInt(total)));
        doc.setValue(section, "PERCOUNT", FormatInt(r.perCount));
        doc.setValue(section, "CURINDEX", FormatInt(ClampToInt(drawn)));
        doc.setValue(section, "IMAGE", r.image);
    }
    doc.setValue(kSystem, "COUNT", FormatInt(static_cast<long long>(stored)));
    return doc.bytes();
}

std::string PrizeTable::tableText() const {
    return serialize([](std::size_t, long long&, long long&) { return true; });
}

std::string PrizeTable::progressText(int given, int drawnCount) const {
    // Index 0 is the prize just drawn; every later prize is stored with drawn reset to 0.
    return serialize([&](std::size_t index, long long& total, long long& drawn) {
        if (index != 0) {
            drawn = 0;
            return true;
        }
        total -= given;
        drawn = drawnCount;
        // For example, total 5 with 2 given stores 3 and drawnCount. Total 2 with 2 given leaves
        // 0, so the prize is dropped and the next one becomes NO1.
        return total >= 1; // a prize with no place left leaves the table
    });
}

// Writes the whole table as it stands, replacing the file.
Result<> PrizeTable::save() const { return FileIo::ReplaceFile(m_file, tableText()); }

Result<> PrizeTable::saveProgress(int given, int drawnCount) const {
    return FileIo::ReplaceFile(m_file, progressText(given, drawnCount));
}
