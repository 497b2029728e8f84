/*
 * Keeps a copy of the participant list's bytes when a show begins, plus a small INI record holding
 * the start time, the list's name and the SHA-256 of those bytes, and loads both back. KeepAtStart
 * decides whether to keep anything: a non-empty winners file means the show is underway and
 * nothing is written. Take writes the copy before the record, so a failed copy leaves no record.
 * Load needs the record and then the copy, and returns nothing if either is missing.
 */
#include "draw/ShowSnapshot.h"

#include "base/Clock.h"
#include "draw/CLineFile.h"
#include "settings/ProfileAccess.h"

#include <sodium.h>

namespace fs = std::filesystem;

namespace ShowSnapshot {

const char kListCopyName[] = "zanfor-start-list.txt";
const char kRecordName[] = "zanfor-start.ini";

namespace {
const char kSection[] = "SHOW";
} // namespace

// Each digest byte becomes two lowercase hex digits, high nibble first, so the text is always 64
// characters: byte 0xA5 gives "a5".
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

FileIo::Result Take(const fs::path& folder, const std::string& listFileName,
                    std::string_view listBytes, const std::string& started) {
    if (FileIo::Result copied = FileIo::ReplaceFile(folder / kListCopyName, listBytes); !copied) {
        return copied;
    }
    // Every line ends in CRLF. LISTFILE is stored as the name passed in, not the path the bytes
    // were read from.
    const std::string record = std::string("[") + kSection + "]\r\nSTARTED=" + started +
                               "\r\nLISTFILE=" + listFileName +
                               "\r\nSHA256=" + Sha256Hex(listBytes) + "\r\n";
    return FileIo::ReplaceFile(folder / kRecordName, record);
}

AtStart KeepAtStart(const fs::path& folder, const fs::path& listFile,
                    const std::string& listFileName, const fs::path& winnersFile,
                    const Clock& clock) {
    std::error_code ec;
    // The !ec test is needed because file_size reports an error as a huge size, which alone would
    // pass "> 0". A winners file that is empty, or whose size cannot be read, therefore does not
    // block the snapshot.
    const bool hasWinners =
        fs::exists(winnersFile, ec) && fs::file_size(winnersFile, ec) > 0 && !ec;
    if (hasWinners) {
        return {AtStart::Outcome::ShowUnderway, {}};
    }
    std::string bytes;
    if (!FileIo::FileExists(listFile) ||
        !FileIo::ReadFile(listFile, bytes, CLineFile::kMaxFileBytes) || bytes.empty()) {
        return {AtStart::Outcome::NoList, {}};
    }
    const std::tm now = clock.localNow();
    char stamp[32];
    // The stamp is fourteen digits, year through second, with no separators.
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &now);
    if (FileIo::Result r = Take(folder, listFileName, bytes, stamp); !r) {
        return {AtStart::Outcome::Failed, r.error};
    }
    return {AtStart::Outcome::Kept, {}};
}

std::optional<Snapshot> Load(const fs::path& folder) {
    const fs::path recordFile = folder / kRecordName;
    if (!FileIo::FileExists(recordFile)) {
        return std::nullopt;
    }
    Snapshot s;
    s.record.started = ProfileAccess::ReadProfileValue(recordFile, kSection, "STARTED");
    s.record.listFile = ProfileAccess::ReadProfileValue(recordFile, kSection, "LISTFILE");
    s.record.sha256 = ProfileAccess::ReadProfileValue(recordFile, kSection, "SHA256");
    // A record whose list copy cannot be read counts as no snapshot at all.
    if (!FileIo::ReadFile(folder / kListCopyName, s.listBytes, CLineFile::kMaxFileBytes)) {
        return std::nullopt;
    }
    return s;
}

} // namespace ShowSnapshot
