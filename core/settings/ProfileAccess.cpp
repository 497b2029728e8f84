/*
 * Thin functions over FileIo and ProfileDocument. Reads go through Load, which caps the file at
 * kMaxFileBytes and turns any read failure into no document, so a missing or oversized file reads
 * as empty values. Writes parse the current bytes, change keys in place and hand the whole text to
 * FileIo::ReplaceFile.
 */
#include "settings/ProfileAccess.h"

#include "settings/ProfileDocument.h"

namespace ProfileAccess {

std::optional<ProfileDocument> Load(const std::filesystem::path& file) {
    const Result<std::string> bytes = FileIo::ReadFile(file, kMaxFileBytes);
    if (!bytes) {
        return std::nullopt;
    }
    return ProfileDocument(bytes.value());
}

std::string ReadProfileValue(const std::filesystem::path& file, std::string_view section,
                             std::string_view key) {
    std::optional<ProfileDocument> doc = Load(file);
    return doc ? doc->value(section, key) : std::string();
}

Result<> WriteProfileValue(const std::filesystem::path& file, std::string_view section,
                                 std::string_view key, std::string_view value) {
    return WriteProfileValues(file, section, {{key, value}});
}

Result<> WriteProfileValues(const std::filesystem::path& file, std::string_view section,
                                  const std::vector<KeyValue>& values) {
    std::string bytes;
    // A missing file starts from no bytes, so the section and keys are added with CR LF ends. An
    // existing file that cannot be read whole, including one over the size cap, stops the write
    // instead.
    if (FileIo::FileExists(file)) {
        Result<std::string> read = FileIo::ReadFile(file, kMaxFileBytes);
        if (!read) {
            return Result<>::failure(read.error()); // never rewrite a file we could not read whole
        }
        bytes = std::move(read).value();
    }
    ProfileDocument doc(bytes);
    for (const auto& [key, value] : values) {
        doc.setValue(section, key, value);
    }
    return FileIo::ReplaceFile(file, doc.bytes());
}

Result<> WriteTemplateFile(const std::filesystem::path& file, std::string_view text) {
    return FileIo::ReplaceFile(file, text);
}

} // namespace ProfileAccess
