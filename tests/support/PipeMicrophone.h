#pragma once

#include <QString>
#include <atomic>
#include <filesystem>
#include <thread>

// A microphone on the private sound server of tests/support/with-pulse: a
// pipe source made the default source, fed by a thread with a counting ramp
// of samples (16 kHz mono), so every captured sample can be checked.
// (Unloading the source does not end a capture of it: the server moves the
// capture to another source. EndPrivateSoundServer() below does.)
class PipeMicrophone {
public:
    explicit PipeMicrophone(const std::filesystem::path& fifo);
    ~PipeMicrophone();
    PipeMicrophone(const PipeMicrophone&) = delete;
    PipeMicrophone& operator=(const PipeMicrophone&) = delete;

    bool loaded() const { return !m_module.isEmpty(); }

private:
    QString m_module;
    std::atomic<bool> m_stop{false};
    std::thread m_feeder;
};

// Ends the private sound server of tests/support/with-pulse (the process on
// the other end of PULSE_SERVER's socket, and only when that socket is one
// with-pulse made), as a sound server that crashes or is killed in the middle
// of a show. Nothing of sound works afterwards in this process: a test that
// calls it comes last. False when there is no such server.
bool EndPrivateSoundServer();
