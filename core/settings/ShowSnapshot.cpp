#include "settings/ShowSnapshot.h"

#include "base/Clock.h"
#include "settings/ProfileAccess.h"

#include <sodium.h>

namespace fs = std::filesystem;

namespace ShowSnapshot {

const char kListCopyName[] = "zanfor-start-list.txt";
const char kRecordName[] = "zanfor-start.ini";

namespace {
const char kSection[] = "SHOW";
} // namespace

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

Result<> Take(const fs::path& folder, const std::string& listFileName, std::string_view listBytes,
              const std::string& started) {
    if (Result<> copied = FileIo::ReplaceFile(folder / kListCopyName, listBytes); !copied) {
        return copied;
    }
    const std::string record = std::string("[") + kSection + "]\r\nSTARTED=" + started +
                               "\r\nLISTFILE=" + listFileName +
                               "\r\nSHA256=" + Sha256Hex(listBytes) + "\r\n";
    return FileIo::ReplaceFile(folder / kRecordName, record);
}

AtStart KeepAtStart(const fs::path& folder, const fs::path& listFile,
                    const std::string& listFileName, const fs::path& winnersFile,
                    const Clock& clock) {
    std::error_code ec;
    const bool hasWinners =
        fs::exists(winnersFile, ec) && fs::file_size(winnersFile, ec) > 0 && !ec;
    if (hasWinners) {
        return {AtStart::Outcome::ShowUnderway, {}};
    }
    if (!FileIo::FileExists(listFile)) {
        return {AtStart::Outcome::NoList, {}};
    }
    const Result<std::string> bytes = FileIo::ReadFile(listFile, kMaxListBytes);
    if (!bytes || bytes.value().empty()) {
        return {AtStart::Outcome::NoList, {}};
    }
    const std::tm now = clock.localNow();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &now);
    if (Result<> r = Take(folder, listFileName, bytes.value(), stamp); !r) {
        return {AtStart::Outcome::Failed, r.error()};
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
    Result<std::string> copy = FileIo::ReadFile(folder / kListCopyName, kMaxListBytes);
    if (!copy) {
        return std::nullopt;
    }
    s.listBytes = std::move(copy).value();
    return s;
}

} // namespace ShowSnapshot
