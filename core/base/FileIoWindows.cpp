// The file-system edge on Windows. Every name goes through its wide (UTF-16)
// form, so the show works in a folder of any language whatever the system's
// code page; data reaches the disk with FlushFileBuffers and a replacement
// takes the old file's place in one write-through move.
#include "base/FileIo.h"

#include <cerrno>
#include <optional>
#include <string>
#include <windows.h>
#include <shellapi.h>

// windows.h renames ReplaceFile to ReplaceFileW; ours is FileIo::ReplaceFile.
#undef ReplaceFile

namespace fs = std::filesystem;

namespace FileIo {
namespace {

// The platform's words for an error, in UTF-8, without the line end Windows
// puts after them.
std::string systemText(DWORD error) {
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its address
    // through buffer, which must then be freed with LocalFree.
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring wide = n > 0 && buffer ? std::wstring(buffer, n) : std::wstring();
    if (buffer) {
        LocalFree(buffer);
    }
    // Strips trailing CR, LF, spaces and full stops so the text fits after ": " inside a bracketed
    // reason; "Access is denied.\r\n" becomes "Access is denied".
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ' ||
                             wide.back() == L'.')) {
        wide.pop_back();
    }
    // With no system text for the code, its number serves as the detail.
    if (wide.empty()) {
        return "Windows error " + std::to_string(error);
    }
    // The first call only measures the UTF-8 size, and the second converts into a string of
    // exactly that size.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

// Windows counterpart of KindOfErrno for GetLastError codes; sharing and lock violations mean
// another program holds the file, so they read as AccessDenied.
ErrorKind kindOfError(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return ErrorKind::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return ErrorKind::AccessDenied;
    case ERROR_WRITE_PROTECT:
        return ErrorKind::ReadOnly;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ErrorKind::NoSpace;
    case ERROR_FILE_TOO_LARGE:
        return ErrorKind::TooLarge;
    case ERROR_DIRECTORY:
        return ErrorKind::NotAFile;
    default:
        return ErrorKind::Io;
    }
}

Result<> failure(const fs::path& path, DWORD error) {
    // Same detail shape as on POSIX: the UTF-8 path, ": ", then the system's text.
    return Result<>::failure(kindOfError(error), path.u8string() + ": " + systemText(error));
}

// The errors this file reports itself, in the errno terms the other platform uses.
Result<> failureOfErrno(const fs::path& path, int err) {
    // Only EISDIR and EFBIG get their own words; any other errno reads as a generic I/O error, but
    // the kind still comes from KindOfErrno.
    const char* text = err == EISDIR  ? "Is a directory"
                       : err == EFBIG ? "File too large"
                                      : "I/O error";
    return Result<>::failure(KindOfErrno(err), path.u8string() + ": " + text);
}

// Closes the handle when the scope ends, whatever way it ends.
class Handle {
public:
    // Takes ownership of h; INVALID_HANDLE_VALUE, which CreateFileW returns on failure, marks the
    // empty state.
    explicit Handle(HANDLE h) : m_h(h) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return m_h != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_h; }
    // Closing an empty handle counts as success, and afterwards the handle is empty, so the
    // destructor never closes twice. Calling close explicitly lets a caller see a CloseHandle
    // failure that the destructor would discard.
    bool close() {
        const bool ok = !valid() || CloseHandle(m_h);
        m_h = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE m_h;
};

bool isFolder(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // A path whose attributes can't be read, such as a missing one, counts as not a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool writeAll(HANDLE h, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // WriteFile takes a 32-bit DWORD count, so data is written in chunks of at most 2^30
        // bytes: 3.5 GiB goes as 1, 1, 1 and 0.5 GiB.
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(h, p, chunk, &written, nullptr)) {
            return false;
        }
        // WriteFile may write less than the chunk, so the loop continues from wherever it stopped.
        p += written;
        left -= written;
    }
    return true;
}

// Other programs may read the show's files meanwhile (an editor, a viewer),
// and a file being replaced may be renamed over.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Unlike the POSIX form, this opens without append mode and moves the file pointer to the end
// itself.
Result<> appendSynced(const fs::path& path, std::string_view bytes,
                      std::optional<std::uint64_t> cutTo) {
    // Checked first so that a folder reads as NotAFile rather than the access-denied error
    // CreateFileW would give.
    if (isFolder(path)) {
        return failureOfErrno(path, EISDIR);
    }
    // OPEN_ALWAYS creates a missing file; no folder sync follows, since SyncFolder does nothing
    // here.
    Handle file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return failure(path, GetLastError());
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        return failure(path, GetLastError());
    }
    // end is where writing starts: the current size, or cutTo when a longer file is truncated.
    // Size 120 with cutTo 100 truncates and writes from 100; size 80 with cutTo 100 writes from
    // 80.
    LARGE_INTEGER end = size;
    if (cutTo && static_cast<std::uint64_t>(size.QuadPart) > *cutTo) {
        end.QuadPart = static_cast<LONGLONG>(*cutTo);
        if (!SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(file.get())) {
            return failure(path, GetLastError());
        }
    }
    // The pointer is set even without a cut, because a fresh handle starts at offset 0 and would
    // overwrite the start of the file.
    if (!SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) || !writeAll(file.get(), bytes) ||
        !FlushFileBuffers(file.get())) {
        return failure(path, GetLastError());
    }
    // Closing explicitly turns a CloseHandle failure into a reported error instead of one lost in
    // the destructor.
    if (!file.close()) {
        return failure(path, GetLastError());
    }
    return {};
}

} // namespace

// NTFS makes a write-through move durable itself: nothing to do for the folder.
void SyncFolder(const fs::path&) {}

fs::path GetProgramFolder() {
    // Starts with MAX_PATH wide characters; a result that fills the whole buffer may be truncated,
    // so the buffer doubles and the call repeats.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // No module name could be had: the current directory stands in, or an empty path if that
        // fails too.
        if (n == 0) {
            std::error_code ec;
            return fs::current_path(ec);
        }
        if (n < buffer.size()) {
            buffer.resize(n);
            return fs::path(buffer).parent_path();
        }
        buffer.resize(buffer.size() * 2); // a long path: try again with room
    }
}

std::FILE* OpenStdioFile(const fs::path& path, const char* mode) {
    // Widens each char of the mode directly, which keeps plain ASCII modes such as "rb" intact.
    std::wstring wideMode;
    for (const char* m = mode; *m; ++m) {
        wideMode.push_back(static_cast<wchar_t>(*m));
    }
    return _wfopen(path.c_str(), wideMode.c_str());
}

std::vector<fs::path> CommandLinePaths(int argc, char* argv[]) {
    int count = 0;
    // The wide list is used only when its count matches argc, so that paths stay index for index
    // with argv; otherwise the narrow argv is used.
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<fs::path> paths;
    if (wide && count == argc) {
        paths.assign(wide, wide + count);
    } else {
        paths.assign(argv, argv + argc);
    }
    // CommandLineToArgvW allocates the whole array as one block, freed with LocalFree.
    LocalFree(wide);
    return paths;
}

std::string NarrowPathForCLibrary(const fs::path& path) {
    const std::wstring wide = path.wstring();
    // The first try uses a buffer as long as the long name plus its terminator; when the short
    // form needs more, the returned size is larger than the buffer and the call repeats with that
    // size.
    std::wstring shortPath(wide.size() + 1, L'\0');
    DWORD n =
        GetShortPathNameW(wide.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
    if (n > shortPath.size()) {
        shortPath.resize(n);
        n = GetShortPathNameW(wide.c_str(), shortPath.data(), n);
    }
    // 0 means no short form exists for the path, for example because the file is missing; the
    // empty string reports that.
    if (n == 0) {
        return {};
    }
    shortPath.resize(n);
    // WC_NO_BEST_FIT_CHARS stops lookalike substitutions, and lost reports any character the code
    // page lacks, in which case the narrow name would not open the same file, so empty is
    // returned.
    BOOL lost = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, shortPath.data(),
                                         static_cast<int>(n), nullptr, 0, nullptr, &lost);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, shortPath.data(), static_cast<int>(n),
                        out.data(), size, nullptr, &lost);
    return lost ? std::string() : out;
}

bool FileExists(const fs::path& path) {
    // Readable attributes mean something exists; any failure reads as absent.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

Result<> ReplaceFile(const fs::path& path, std::string_view bytes) {
    const fs::path temp = ReplaceTempPath(path);
    // A folder at the target or temp name would otherwise surface only as access denied from
    // CreateFileW or MoveFileExW.
    if (isFolder(path) || isFolder(temp)) {
        return failureOfErrno(path, EISDIR); // Windows would only say "access denied"
    }
    {
        // Share mode 0 keeps others out of the temp while it is written; CREATE_ALWAYS empties a
        // temp left by an earlier crash; write-through sends each write to the disk.
        Handle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
        if (!file.valid()) {
            return failure(path, GetLastError());
        }
        // Write, flush to disk, then close with its result checked; any failure deletes the temp
        // and reports the target path.
        if (!writeAll(file.get(), bytes) || !FlushFileBuffers(file.get()) || !file.close()) {
            const DWORD error = GetLastError();
            DeleteFileW(temp.c_str());
            return failure(path, error);
        }
    }
    // One move replaces the old file; write-through returns only once the
    // move is on the disk.
    if (!MoveFileExW(temp.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // The error is fetched before DeleteFileW, which could overwrite the last error.
        const DWORD error = GetLastError();
        DeleteFileW(temp.c_str());
        return failure(path, error);
    }
    return {};
}

Result<> AppendFile(const fs::path& path, std::string_view bytes) {
    return appendSynced(path, bytes, std::nullopt);
}

Result<> AppendFileFrom(const fs::path& path, std::uint64_t size, std::string_view bytes) {
    return appendSynced(path, bytes, size);
}

Result<std::string> ReadFile(const fs::path& path, std::size_t maxBytes) {
    if (isFolder(path)) {
        return Result<std::string>::failureOf(failureOfErrno(path, EISDIR));
    }
    // kShareAll lets an editor or viewer hold the file open while the show reads it.
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return Result<std::string>::failureOf(failure(path, GetLastError()));
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        return Result<std::string>::failureOf(failure(path, GetLastError()));
    }
    // Checked before allocating, so maxBytes bounds the memory a read can take.
    if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
        return Result<std::string>::failureOf(failureOfErrno(path, EFBIG));
    }
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const std::size_t left = bytes.size() - got;
        // ReadFile's count is a DWORD too, so reads go in chunks of at most 2^30 bytes.
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD n = 0;
        if (!::ReadFile(file.get(), bytes.data() + got, chunk, &n, nullptr)) {
            // A read error is not the end of the file: half a list must never
            // pass for the whole one.
            return Result<std::string>::failureOf(failure(path, GetLastError()));
        }
        if (n == 0) {
            break; // the file shrank meanwhile: keep what was there
        }
        got += n;
    }
    bytes.resize(got);
    return bytes;
}

Result<> RemoveFile(const fs::path& path) {
    if (isFolder(path)) {
        return failureOfErrno(path, EISDIR); // Windows would only say "access denied"
    }
    if (!DeleteFileW(path.c_str())) {
        const DWORD error = GetLastError();
        // A missing file or a missing folder both count as success, so removing twice is harmless.
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            return failure(path, error);
        }
    }
    return {};
}

bool FolderIsWritable(const fs::path& folder) {
    // Creating a file is the only test that also sees read-only media and ACLs.
    const fs::path probe = folder / (".write-test-" + std::to_string(GetCurrentProcessId()));
    // CREATE_NEW fails on an existing name, leaving such a file untouched;
    // FILE_FLAG_DELETE_ON_CLOSE removes the probe when Handle closes it at return, so nothing is
    // left behind.
    Handle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return file.valid();
}

Result<FileEnd> ReadEnd(const fs::path& path) {
    if (isFolder(path)) {
        return Result<FileEnd>::failureOf(failureOfErrno(path, EISDIR));
    }
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        const fs::path folder = path.parent_path();
        // As on POSIX, only a missing file in an existing folder, or a bare name with no folder,
        // reads as size 0; any other open failure is reported.
        if (error == ERROR_FILE_NOT_FOUND && (folder.empty() || isFolder(folder))) {
            return FileEnd{};
        }
        return Result<FileEnd>::failureOf(failure(path, error));
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        return Result<FileEnd>::failureOf(failure(path, GetLastError()));
    }
    FileEnd end;
    end.size = static_cast<std::uint64_t>(size.QuadPart);
    if (end.size > 0) {
        LARGE_INTEGER last{};
        last.QuadPart = size.QuadPart - 1;
        char byte = '\n';
        DWORD n = 0;
        // Reads the single byte at size − 1: "a\nb" ends in 'b', so openLine is true, while "a\n"
        // gives false.
        if (!SetFilePointerEx(file.get(), last, nullptr, FILE_BEGIN) ||
            !::ReadFile(file.get(), &byte, 1, &n, nullptr) || n != 1) {
            return Result<FileEnd>::failureOf(failure(path, GetLastError()));
        }
        end.openLine = byte != '\n';
    }
    return end;
}

} // namespace FileIo
