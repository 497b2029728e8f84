// The single-instance guard as an flock (Linux).
#include "base/SingleInstanceGuard.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Only the name is stored; nothing touches the file system until acquire().
SingleInstanceGuard::SingleInstanceGuard(std::string name) : m_name(std::move(name)) {}

SingleInstanceGuard::~SingleInstanceGuard() {
    if (m_handle >= 0) {
        ::close(static_cast<int>(m_handle));
    }
}

std::string SingleInstanceGuard::lockFilePath() const {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st;
    // The runtime folder is used only when it is set, non-empty and an existing directory;
    // otherwise the /tmp fallback carries the uid, so two users' shows never share a lock (name
    // "show", uid 1000 gives /tmp/show-1000.lock).
    if (runtime && *runtime && ::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) {
        return std::string(runtime) + "/" + m_name + ".lock";
    }
    return "/tmp/" + m_name + "-" + std::to_string(::getuid()) + ".lock";
}

SingleInstanceGuard::Result SingleInstanceGuard::acquire() {
    // A guard already held answers Acquired again without opening a second descriptor.
    if (m_handle >= 0) {
        return Result::Acquired;
    }
    const std::string path = lockFilePath();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Result::Failed;
    }
    // LOCK_NB returns at once: EWOULDBLOCK means another process holds the lock, any other error
    // is Failed. The descriptor stays open in m_handle, because closing it would release the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? Result::AlreadyRunning : Result::Failed;
    }
    m_handle = fd;
    return Result::Acquired;
}
