#pragma once

#include "base/Result.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The file-system edge of the core: every file the show reads or writes goes
// through these, so that "nothing is lost" is kept in one place.
namespace FileIo {

// What an errno of a file operation means for the operator. Every failure of
// these functions carries its kind, and as its text the file and the
// platform's own words for it (UTF-8).
ErrorKind KindOfErrno(int err);

// The folder of the running executable (/proc/self/exe on Linux,
// GetModuleFileNameW on Windows).
std::filesystem::path GetProgramFolder();

// The command line's arguments as paths, index for index with argv. On Windows
// they come from the wide command line, so a folder named in any language
// arrives whole (argv holds them in the system's code page).
std::vector<std::filesystem::path> CommandLinePaths(int argc, char* argv[]);

// std::fopen for a path of any language: on Windows the file is opened through
// its wide (UTF-16) name, so a name outside the system's code page still opens.
std::FILE* OpenStdioFile(const std::filesystem::path& path, const char* mode);

// The path as a C library that takes narrow names can open it. On Windows
// that is the short (8.3) form in the system's code page, which holds no
// character the code page lacks; "" when the path has no such form.
std::string NarrowPathForCLibrary(const std::filesystem::path& path);

// True when something (a file or a folder) exists at the path.
bool FileExists(const std::filesystem::path& path);

// A file of the program folder named by a setting: the GBK name is converted to
// the file-system encoding and a backslash of the original platform becomes '/'.
std::filesystem::path InFolder(const std::filesystem::path& folder, std::string_view gbkName);

// The path as GBK text, for messages shown to the operator.
std::string ToGbkText(const std::filesystem::path& path);

// Replaces the file with exactly these bytes: a temporary file in the same
// folder is written, flushed and synced, then renamed over the old one, and the
// folder is synced. A crash at any instant leaves the old file or the new one.
Result<> ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

// The temporary file ReplaceFile writes before renaming it over `path`; a crash
// in between can leave it behind.
std::filesystem::path ReplaceTempPath(const std::filesystem::path& path);

// Appends the bytes (creating the file when missing) and syncs them to disk
// before returning.
Result<> AppendFile(const std::filesystem::path& path, std::string_view bytes);

// Cuts the file back to `size` bytes when it is longer, then appends the bytes
// (creating the file when missing) and syncs them to disk. Whatever an earlier,
// interrupted try of the same append left behind is cut away first, so
// repeating the call leaves the same file.
Result<> AppendFileFrom(const std::filesystem::path& path, std::uint64_t size,
                        std::string_view bytes);

// Reads the whole file. Fails on a missing file, a folder, a read error, or a
// file larger than `maxBytes`, so a runaway file can never take unbounded memory.
Result<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes);

// Deletes a file; a missing file counts as success.
Result<> RemoveFile(const std::filesystem::path& path);

// Makes the creations, renames and deletions in the folder survive a power cut.
void SyncFolder(const std::filesystem::path& folder);

// True when a file can be created in the folder.
bool FolderIsWritable(const std::filesystem::path& folder);

} // namespace FileIo

namespace FileIo {

// What an append must know of the file as it is: its size, and whether its
// last line is open (does not end in "\n").
struct FileEnd {
    std::uint64_t size = 0;
    bool openLine = false;
};

// The end of a file about to be appended to. A file that does not exist yet,
// in a folder that does, ends at 0. Anything else that keeps the end from
// being read (a missing folder, a file that cannot be read) is a failure,
// never a size of 0: an append journalled from a wrong size would cut the
// file back to it.
Result<FileEnd> ReadEnd(const std::filesystem::path& path);

} // namespace FileIo
