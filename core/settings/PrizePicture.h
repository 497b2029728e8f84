#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// The picture of a prize: IMAGE of its section names a file in the folder
// prize/ of the program folder.
namespace PrizePicture {

extern const char kFolder[]; // "prize"

// The file the GBK name stands for. Nothing for an empty name, and nothing for
// a name that climbs out of prize/ ("..\\x.png"): settings never reach other
// files, and a wrong picture is worse than none.
std::optional<std::filesystem::path> File(const std::filesystem::path& programFolder,
                                          std::string_view gbkImage);

// True for a name that is not empty and yet names no file of prize/.
bool LeavesFolder(std::string_view gbkImage);

} // namespace PrizePicture
