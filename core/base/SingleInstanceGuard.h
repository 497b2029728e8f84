#pragma once

#include <cstdint>
#include <string>

// Keeps a second copy of the show from starting. On Linux the guard is an
// exclusive flock on a lock file in the user's runtime folder; on Windows it is
// a named mutex. Either way the system releases it when the process ends in
// any way, so a crashed show never blocks the next one.
class SingleInstanceGuard {
public:
    enum class Result { Acquired, AlreadyRunning, Failed };

    explicit SingleInstanceGuard(std::string name);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // Takes the guard; it stays held until this object is destroyed.
    Result acquire();

    // Linux: $XDG_RUNTIME_DIR/<name>.lock, or /tmp/<name>-<uid>.lock without a
    // runtime folder. Windows: the mutex's name, <name>.
    std::string lockFilePath() const;

private:
    std::string m_name;
    // The open lock file (Linux) or mutex handle (Windows); -1 while not held.
    std::intptr_t m_handle = -1;
};
