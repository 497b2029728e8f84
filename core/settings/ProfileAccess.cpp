#include "settings/ProfileAccess.h"

#include "settings/ProfileDocument.h"


namespace ProfileAccess {

std::optional<ProfileDocument> Load(const std::filesystem::path& file) {
    std::string bytes;
    if (!FileIo::ReadFile(file, bytes, kMaxFileBytes)) {
        return std::nullopt;
    }
    return ProfileDocument(bytes);
}

std::string ReadProfileValue(const std::filesystem::path& file, std::string_view section,
                             std::string_view key) {
    std::optional<ProfileDocument> doc = Load(file);
    return doc ? doc->value(section, key) : std::string();
}

FileIo::Result WriteProfileValue(const std::filesystem::path& file, std::string_view section,
                                 std::string_view key, std::string_view value) {
    return WriteProfileValues(file, section, {{key, value}});
}

FileIo::Result WriteProfileValues(const std::filesystem::path& file, std::string_view section,
                                  const std::vector<KeyValue>& values) {
    std::string bytes;
    if (FileIo::FileExists(file)) {
        FileIo::Result read = FileIo::ReadFile(file, bytes, kMaxFileBytes);
        if (!read) {
            return read; // never rewrite a file we could not read whole
        }
    }
    ProfileDocument doc(bytes);
    for (const auto& [key, value] : values) {
        doc.setValue(section, key, value);
    }
    return FileIo::ReplaceFile(file, doc.bytes());
}

FileIo::Result WriteTemplateFile(const std::filesystem::path& file, std::string_view text) {
    return FileIo::ReplaceFile(file, text);
}

} // namespace ProfileAccess
