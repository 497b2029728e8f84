// The file-system edge on POSIX systems: open/write/fsync/rename.
#include "base/FileIo.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace FileIo {
namespace {

// The platform's own words (the file and strerror) are the detail; the kind
// lets the operator be told in the show's words what went wrong.
Result<> failure(const fs::path& path, int err) {
    // The detail begins with the UTF-8 path so the operator sees which file failed; err must be
    // captured by the caller before any other call can overwrite errno.
    return Result<>::failure(KindOfErrno(err), path.u8string() + ": " + std::strerror(err));
}

// write may store fewer bytes than asked, so the loop advances by what each call reports; EINTR
// retries, and any other error returns false with errno left set for the caller.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Shared body of AppendFile and AppendFileFrom: no cutTo means a plain append, a cutTo means the
// file is first truncated to that length when it is longer.
Result<> appendSynced(const fs::path& path, std::string_view bytes,
                      std::optional<std::uint64_t> cutTo) {
    // Checked before open, because O_CREAT makes the file exist; only a newly created file needs
    // its folder synced.
    const bool existed = FileExists(path);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return failure(path, errno);
    }
    struct stat st;
    // The cut happens only when fstat succeeds, the file is regular and longer than cutTo. For
    // example, size 120 with cutTo 100 truncates to 100 and O_APPEND then writes from 100, while
    // size 80 with cutTo 100 just appends at 80.
    if (cutTo && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uint64_t>(st.st_size) > *cutTo &&
        ::ftruncate(fd, static_cast<off_t>(*cutTo)) != 0) {
        const int err = errno;
        ::close(fd);
        return failure(path, err);
    }
    // fsync before returning is what makes the append durable; errno is copied before close, which
    // may change it.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return failure(path, err);
    }
    ::close(fd);
    if (!existed) {
        SyncFolder(path.parent_path());
    }
    return {};
}

} // namespace

// Syncing the folder makes a rename itself survive a power cut.
void SyncFolder(const fs::path& folder) {
    // An empty parent path means the current directory. Open and fsync failures are ignored, since
    // the function has no way to report them.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

fs::path GetProgramFolder() {
    std::error_code ec;
    // /proc/self/exe links to the running executable; when it can't be read, the current directory
    // stands in, or an empty path if that fails too.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return fs::current_path(ec);
    }
    return exe.parent_path();
}

std::FILE* OpenStdioFile(const fs::path& path, const char* mode) {
    // POSIX names are byte strings, so the native form opens directly.
    return std::fopen(path.c_str(), mode);
}

std::vector<fs::path> CommandLinePaths(int argc, char* argv[]) {
    // Each argv entry becomes a path of the same bytes.
    return std::vector<fs::path>(argv, argv + argc);
}

std::string NarrowPathForCLibrary(const fs::path& path) {
    return path.string();
}

bool FileExists(const fs::path& path) {
    struct stat st;
    // stat follows symlinks, so a dangling link counts as missing, and so does any other stat
    // failure.
    return ::stat(path.c_str(), &st) == 0;
}

Result<> ReplaceFile(const fs::path& path, std::string_view bytes) {
    const fs::path folder = path.parent_path();
    const fs::path temp = ReplaceTempPath(path);
    // O_TRUNC empties a temp file left behind by an earlier crash, so its stale bytes never mix
    // into the new content.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return failure(path, errno);
    }
    // Any failure after the temp exists unlinks it; the reported error names the target path, not
    // the temp.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return failure(path, err);
    }
    // close can report a deferred write error, so its result is checked before the rename commits
    // the content.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return failure(path, err);
    }
    // rename replaces the target in one step within a file system, so readers see either the old
    // file or the new one.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return failure(path, err);
    }
    // Without syncing the folder, a power cut could bring back the old directory entry after the
    // rename.
    SyncFolder(folder);
    return {};
}

Result<> AppendFile(const fs::path& path, std::string_view bytes) {
    return appendSynced(path, bytes, std::nullopt);
}

Result<> AppendFileFrom(const fs::path& path, std::uint64_t size, std::string_view bytes) {
    return appendSynced(path, bytes, size);
}

Result<std::string> ReadFile(const fs::path& path, std::size_t maxBytes) {
    // Carries the kind and text of a Result<> failure over into a Result<std::string>.
    const auto fail = [](const fs::path& file, int err) {
        return Result<std::string>::failureOf(failure(file, err));
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return fail(path, errno);
    }
    struct stat st;
    // A folder or other non-regular file fails as EISDIR (NotAFile), and so does a failed fstat.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(path, EISDIR);
    }
    // Checked before any allocation: a 2 GB file with maxBytes of 1 MB fails as EFBIG (TooLarge)
    // without reading a byte.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(path, EFBIG);
    }
    std::string bytes;
    // Sized from fstat, so a file that grows meanwhile is read only up to this size.
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // A read error is not the end of the file: half a list must never
            // pass for the whole one.
            const int err = errno;
            ::close(fd);
            return fail(path, err);
        }
        if (n == 0) {
            break; // the file shrank meanwhile: keep what was there
        }
        got += static_cast<size_t>(n);
    }
    // Trims the buffer to the bytes actually read when the file shrank.
    bytes.resize(got);
    ::close(fd);
    return bytes;
}

Result<> RemoveFile(const fs::path& path) {
    // ENOENT counts as success, so removing an already missing file is harmless.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return failure(path, errno);
    }
    return {};
}

bool FolderIsWritable(const fs::path& folder) {
    // Creating a file is the only test that also sees read-only mounts and ACLs.
    const fs::path probe = folder / (".write-test-" + std::to_string(::getpid()));
    // O_EXCL fails on an existing name, so an unrelated file is never truncated or unlinked; such
    // a clash reads as not writable.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace FileIo

namespace FileIo {

Result<FileEnd> ReadEnd(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        std::error_code ec;
        const fs::path folder = path.parent_path();
        // A missing file in an existing folder is the only open failure that yields size 0 with
        // openLine false; a missing folder stays a failure.
        if (err == ENOENT && fs::is_directory(folder.empty() ? fs::path(".") : folder, ec)) {
            return FileEnd{};
        }
        return Result<FileEnd>::failureOf(failure(path, err));
    }
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        // If fstat succeeded the file is not regular, hence EISDIR; otherwise fstat's own errno.
        const int err = statted ? EISDIR : errno;
        ::close(fd);
        return Result<FileEnd>::failureOf(failure(path, err));
    }
    FileEnd end;
    end.size = static_cast<std::uint64_t>(st.st_size);
    if (st.st_size > 0) {
        char last = '\n';
        // pread takes the last byte at offset size − 1 without moving the file position.
        if (::pread(fd, &last, 1, st.st_size - 1) != 1) {
            const int err = errno;
            ::close(fd);
            // When errno is 0, EIO is used so the failure never carries a zero error.
            return Result<FileEnd>::failureOf(failure(path, err ? err : EIO));
        }
        // For example "ab\ncd" ends in 'd', so openLine is true; "ab\n" gives false.
        end.openLine = last != '\n';
    }
    ::close(fd);
    return end;
}

} // namespace FileIo
