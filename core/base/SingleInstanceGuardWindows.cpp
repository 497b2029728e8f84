// The single-instance guard as a named mutex (Windows): the first show creates
// it, a second one finds it already there. Windows destroys the mutex with the
// last handle, so a crashed show never blocks the next one.
#include "base/SingleInstanceGuard.h"

#include <windows.h>

SingleInstanceGuard::SingleInstanceGuard(std::string name) : m_name(std::move(name)) {}

SingleInstanceGuard::~SingleInstanceGuard() {
    if (m_handle != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    }
}

std::string SingleInstanceGuard::lockFilePath() const {
    return m_name;
}

SingleInstanceGuard::Result SingleInstanceGuard::acquire() {
    if (m_handle != -1) {
        return Result::Acquired;
    }
    const std::wstring name(m_name.begin(), m_name.end()); // our names are ASCII
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) {
        return Result::Failed;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return Result::AlreadyRunning;
    }
    m_handle = reinterpret_cast<std::intptr_t>(mutex);
    return Result::Acquired;
}
