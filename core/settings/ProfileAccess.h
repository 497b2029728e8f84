#pragma once

#include "base/FileIo.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ProfileDocument;

// The access layer every settings reader and writer goes through.
namespace ProfileAccess {

// Settings files are small: a prize file of a thousand prizes with the longest
// names and pictures is under 400 KB. One larger than this is treated as
// unreadable (its keys read as missing) and is never rewritten, so a runaway
// file can neither exhaust memory nor be damaged by a key change. Held in
// memory line by line, the worst file of this size (only line ends) takes
// about 40 MB.
constexpr std::size_t kMaxFileBytes = 1024 * 1024;

// The file parsed, or nothing when it is missing, unreadable or too large.
std::optional<ProfileDocument> Load(const std::filesystem::path& file);

// The value of the key; empty when the file, section or key is missing.
std::string ReadProfileValue(const std::filesystem::path& file, std::string_view section,
                             std::string_view key);

// Sets one key, keeping every other line of the file as it was; the file is
// created when missing and replaced atomically.
Result<> WriteProfileValue(const std::filesystem::path& file, std::string_view section,
                                 std::string_view key, std::string_view value);

// Sets several keys of one section in one replacement of the file, with the
// same result as writing them one after another.
using KeyValue = std::pair<std::string_view, std::string_view>;
Result<> WriteProfileValues(const std::filesystem::path& file, std::string_view section,
                                  const std::vector<KeyValue>& values);

// Writes a whole file (a template), replacing an existing one atomically.
Result<> WriteTemplateFile(const std::filesystem::path& file, std::string_view text);

} // namespace ProfileAccess
