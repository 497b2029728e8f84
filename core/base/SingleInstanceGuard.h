#pragma once

#include <string>

// Keeps a second copy of the show from starting. The guard is an exclusive
// flock on a lock file in the user's runtime folder: the kernel releases it
// when the process ends in any way, so a crashed show never blocks the next one.
class SingleInstanceGuard {
public:
    enum class Result { Acquired, AlreadyRunning, Failed };

    explicit SingleInstanceGuard(std::string name);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // Takes the guard; it stays held until this object is destroyed.
    Result acquire();

    // $XDG_RUNTIME_DIR/<name>.lock, or /tmp/<name>-<uid>.lock without a runtime folder.
    std::string lockFilePath() const;

private:
    std::string m_name;
    int m_fd = -1;
};
