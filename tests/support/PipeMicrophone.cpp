#include "PipeMicrophone.h"

#include <QProcess>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Builds a test microphone on a PulseAudio server with pactl. The constructor loads a pipe source
// reading the given fifo and makes it the default source. A thread then writes a ramp of 16-bit
// samples into the fifo until the destructor sets m_stop and unloads the module.
// EndPrivateSoundServer finds the server process behind PULSE_SERVER's unix socket by its peer
// credentials, kills it, and waits until it is gone or a zombie.
PipeMicrophone::PipeMicrophone(const std::filesystem::path& fifo) {
    QProcess pactl;
    pactl.start("pactl", {"load-module", "module-pipe-source", "source_name=zmic",
                          "file=" + QString::fromStdString(fifo.string()), "format=s16le",
                          "rate=16000", "channels=1"});
    pactl.waitForFinished();
    // pactl prints the new module's index; an empty result is what loaded() reports as a failed
    // load.
    m_module = QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
    QProcess::execute("pactl", {"set-default-source", "zmic"});
    m_feeder = std::thread([this, fifo] {
        // A server that goes away leaves the pipe without a reader: the
        // write fails (EPIPE) instead of ending the test with SIGPIPE.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        // Opening a fifo for writing blocks until a reader opens it, so the wait happens in this
        // thread rather than in the constructor.
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        std::int16_t value = 0;
        // Each block holds 320 samples, or 640 bytes. The counter wraps from 32767 to −32768, so
        // the ramp repeats every 65536 samples.
        std::int16_t block[320];
        while (fd >= 0 && !m_stop) {
            for (auto& s : block)
                s = value++;
            if (::write(fd, block, sizeof block) < 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10)); // about real time
        }
        if (fd >= 0)
            ::close(fd);
    });
}

PipeMicrophone::~PipeMicrophone() {
    // The flag ends the loop at its next check. Unloading the module closes the reading end, so a
    // write waiting on a full pipe returns an error instead of blocking the join.
    m_stop = true;
    QProcess::execute("pactl", {"unload-module", m_module});
    m_feeder.join();
}

bool EndPrivateSoundServer() {
    const QByteArray server = qgetenv("PULSE_SERVER");
    // Only a socket whose path carries the with-pulse marker is accepted, so a server on any other
    // socket is left alone.
    if (!server.startsWith("unix:") || !server.contains("/zanfor-pulse.")) {
        return false;
    }
    // Drops the five-character "unix:" prefix to leave the socket path.
    const QByteArray path = server.mid(5);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    ucred peer{};
    socklen_t size = sizeof peer;
    // SO_PEERCRED reports the pid of the process that accepted the connection, which is the server
    // itself.
    const bool found = fd >= 0 &&
                       ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.pid > 0;
    if (fd >= 0) {
        ::close(fd);
    }
    if (!found || ::kill(peer.pid, SIGKILL) != 0) {
        return false;
    }
    // Gone once its process is (a zombie of with-pulse until reaped there).
    for (int i = 0; i < 500; ++i) {
        std::ifstream stat("/proc/" + std::to_string(peer.pid) + "/stat");
        std::string pid, name, state;
        // The third field of /proc/<pid>/stat is the process state. An unreadable file means the
        // process was reaped, and "Z" means it died and awaits its parent. The loop waits at most
        // 500 × 10 ms = 5 s.
        if (!(stat >> pid >> name >> state) || state == "Z") {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
