/*
 * Takes and reloads the start-of-show snapshot. KeepAtStart stops once the winners file has bytes;
 * otherwise it decodes the list with ListCodec and stamps the start from the Clock. It then notes
 * run logs already stamped at or after that time and calls Take, which writes the list copy and
 * then the record holding the copy's SHA-256. Load reads both back, and countsRunLog uses STARTED
 * and EARLIERLOGS to tell this show's run logs from older ones.
 */
#include "settings/ShowSnapshot.h"

#include "base/Clock.h"
#include "base/FileIo.h"
#include "base/ListCodec.h"
#include "settings/ProfileAccess.h"
#include "settings/ShowFolder.h"

#include <algorithm>
#include <sodium.h>

namespace fs = std::filesystem;

namespace ShowSnapshot {

const char kListCopyName[] = "zanfor-start-list.txt";
const char kRecordName[] = "zanfor-start.ini";

namespace {
const char kSection[] = "SHOW";
} // namespace

// Hashes with libsodium and writes each of the 32 digest bytes as two hex digits, high nibble
// first; a byte 0x3f becomes "3f", giving 64 characters in all.
std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : digest) {
        text.push_back(hex[b >> 4]);
        text.push_back(hex[b & 15]);
    }
    return text;
}

// Every stamp has 14 digits, so comparing strings orders them as the times they encode. A log
// counts when stamped at or after STARTED and not listed as already present at the start.
bool Record::countsRunLog(const std::string& stamp) const {
    return stamp >= started &&
           std::find(earlierLogs.begin(), earlierLogs.end(), stamp) == earlierLogs.end();
}

RunLogPlace RunLogPlaceOf(const ShowFolder& folder) {
    // The name the draw would give a run log, less its stamp and ".txt":
    // whatever WINNERFILE holds (a folder, a backslash), the place is the
    // draw's own.
    const std::string stamp(14, '0');
    const fs::path sample = folder.runLogFile(stamp);
    const std::string name = sample.filename().u8string();
    const std::size_t stampAndSuffix = stamp.size() + 4;
    return {sample.parent_path(),
            name.size() >= stampAndSuffix ? name.substr(0, name.size() - stampAndSuffix) : ""};
}

std::vector<RunLog> RunLogs(const RunLogPlace& place) {
    const std::string& prefix = place.namePrefix;
    std::vector<RunLog> logs;
    std::error_code ec;
    // With the error_code overload, a missing or unreadable folder gives no entries instead of
    // throwing.
    for (const fs::directory_entry& item : fs::directory_iterator(place.folder, ec)) {
        const std::string name = item.path().filename().u8string();
        // Only names of exactly prefix, 14 characters and ".txt" are taken, and then only when all
        // 14 are digits. Sorting by the fixed-width stamp puts the logs in time order.
        if (name.size() != prefix.size() + 14 + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".txt") != 0) {
            continue;
        }
        std::string stamp = name.substr(prefix.size(), 14);
        if (std::all_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            logs.push_back({std::move(stamp), item.path()});
        }
    }
    std::sort(logs.begin(), logs.end(),
              [](const RunLog& a, const RunLog& b) { return a.stamp < b.stamp; });
    return logs;
}

Result<> Take(const fs::path& folder, std::string_view listBytes, const Record& record) {
    if (Result<> removed = FileIo::RemoveFile(folder / kRecordName); !removed) {
        return removed;
    }
    if (Result<> copied = FileIo::ReplaceFile(folder / kListCopyName, listBytes); !copied) {
        return copied;
    }
    // Stamps are joined with commas and no trailing comma; an empty list writes an empty value,
    // which Load reads back as no stamps.
    std::string earlier;
    for (const std::string& stamp : record.earlierLogs) {
        earlier += (earlier.empty() ? "" : ",") + stamp;
    }
    const std::string text = std::string("[") + kSection + "]\r\nSTARTED=" + record.started +
                             "\r\nLISTFILE=" + record.listFile +
                             "\r\nSHA256=" + Sha256Hex(listBytes) + "\r\nEARLIERLOGS=" + earlier +
                             "\r\n";
    return FileIo::ReplaceFile(folder / kRecordName, text);
}

AtStart KeepAtStart(const ShowFolder& folder, const Clock& clock) {
    const fs::path winnersFile = folder.winnersFile();
    const fs::path listFile = folder.listFile();
    std::error_code ec;
    // file_size reports an error as the largest size, which is above zero, so the !ec test keeps a
    // failed size read from counting as recorded winners.
    const bool hasWinners =
        fs::exists(winnersFile, ec) && fs::file_size(winnersFile, ec) > 0 && !ec;
    if (hasWinners) {
        return {AtStart::Outcome::ShowUnderway, {}};
    }
    // A failed read, including a list over kMaxListBytes, is reported as NoList just like a
    // missing file.
    if (!FileIo::FileExists(listFile)) {
        return {AtStart::Outcome::NoList, {}};
    }
    const Result<std::string> bytes = FileIo::ReadFile(listFile, kMaxListBytes);
    if (!bytes) {
        return {AtStart::Outcome::NoList, {}};
    }
    // The participants the draw will see, in the bytes it writes them in: a
    // list saved as UTF-8 is rewritten in GBK after the first turn, and blank
    // lines name nobody.
    const std::optional<ListCodec::Participants> participants = ListCodec::FromBytes(bytes.value());
    if (!participants || participants->entries.empty()) {
        return {AtStart::Outcome::NoList, {}};
    }
    // For a four-digit year the format gives 14 digits, the same width as the run log stamps it is
    // compared with.
    const std::tm now = clock.localNow();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &now);
    Record record;
    record.started = stamp;
    record.listFile = folder.listFileName();
    // Logs stamped at or after this start, for example one from the same second, already exist
    // now. Listing them keeps countsRunLog from crediting them to this show.
    for (const RunLog& log : RunLogs(RunLogPlaceOf(folder))) {
        if (log.stamp >= record.started) {
            record.earlierLogs.push_back(log.stamp);
        }
    }
    // The copy is the decoded entries re-encoded by TextModeBytes, not the list file's raw bytes,
    // so the hash covers what the draw reads.
    if (Result<> r = Take(folder.path(), ListCodec::TextModeBytes(participants->entries), record);
        !r) {
        return {AtStart::Outcome::Failed, r.error()};
    }
    return {AtStart::Outcome::Kept, {}};
}

// Keys missing from the record read as empty strings; only a missing record file or an unreadable
// copy yields nothing.
std::optional<Snapshot> Load(const fs::path& folder) {
    const fs::path recordFile = folder / kRecordName;
    if (!FileIo::FileExists(recordFile)) {
        return std::nullopt;
    }
    Snapshot s;
    s.record.started = ProfileAccess::ReadProfileValue(recordFile, kSection, "STARTED");
    s.record.listFile = ProfileAccess::ReadProfileValue(recordFile, kSection, "LISTFILE");
    s.record.sha256 = ProfileAccess::ReadProfileValue(recordFile, kSection, "SHA256");
    const std::string earlier =
        ProfileAccess::ReadProfileValue(recordFile, kSection, "EARLIERLOGS");
    // "a,b" splits into "a" and "b"; a trailing comma adds no empty stamp, but a leading one does.
    for (std::size_t start = 0; start < earlier.size();) {
        std::size_t comma = earlier.find(',', start);
        comma = comma == std::string::npos ? earlier.size() : comma;
        s.record.earlierLogs.push_back(earlier.substr(start, comma - start));
        start = comma + 1;
    }
    // A copy that is missing or larger than kMaxListBytes voids the snapshot even when the record
    // is present.
    Result<std::string> copy = FileIo::ReadFile(folder / kListCopyName, kMaxListBytes);
    if (!copy) {
        return std::nullopt;
    }
    s.listBytes = std::move(copy).value();
    return s;
}

} // namespace ShowSnapshot
