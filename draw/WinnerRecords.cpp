#include "WinnerRecords.h"

#include "CLotteryApp.h"
#include "Clock.h"
#include "FileIo.h"
#include "StyleFile.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string formatTime(const std::tm& time, const char* pattern) {
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, pattern, &time);
    return std::string(buffer, n);
}

// A last line cut short (by a crash in the middle of a write, or by a hand
// edit) must not swallow the next record: the next record then starts on a
// line of its own, and the cut line stays as it was.
bool endsInOpenLine(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool open = false;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        char last = '\n';
        open = ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n';
    }
    ::close(fd);
    return open;
}

void appendLine(std::string& out, const std::string& text) {
    out += text;
    if (text.empty() || text.back() != '\n') {
        out.push_back('\n');
    }
}

} // namespace

WinnerRecords::WinnerRecords(CLotteryApp& app, const Clock& clock) : m_app(app), m_clock(clock) {}

fs::path WinnerRecords::winnersFile() const {
    return m_app.winnersFilePath();
}

int WinnerRecords::AppendWinners(const std::vector<std::string>& texts) {
    const fs::path file = winnersFile();
    std::string bytes;
    if (endsInOpenLine(file)) {
        bytes.push_back('\n');
    }
    for (const std::string& text : texts) {
        appendLine(bytes, text);
    }
    return FileIo::FileExists(file) ? m_file.Append(file, bytes) : m_file.WriteNew(file, bytes);
}

int WinnerRecords::AppendRunLog(const std::vector<std::string>& texts) {
    if (texts.empty()) {
        return 1;
    }
    fs::path file = m_runLogFile;
    if (m_sequence == 0) {
        // The run log is named after the first winner of the run.
        const std::string stamp = formatTime(m_clock.localNow(), "%Y%m%d%H%M%S");
        file = m_app.programFile(StyleFile::WinnerFileBase(m_app.styleFilePath()) + "_" + stamp +
                                 ".txt");
    }
    std::string text;
    if (endsInOpenLine(file)) {
        text.push_back('\n');
    }
    int sequence = m_sequence;
    for (const std::string& line : texts) {
        const std::string time = formatTime(m_clock.localNow(), "%Y-%m-%d %H:%M:%S");
        appendLine(text, std::to_string(sequence) + ": " + time + " " + line);
        ++sequence;
    }
    if (!m_file.Append(file, CLineFile::ToTextMode(text))) {
        return 0;
    }
    m_runLogFile = file;
    m_sequence = sequence;
    return 1;
}

std::vector<std::string> WinnerRecords::LoadWinnersForScroller() {
    std::vector<std::string> lines;
    m_file.ReadLines(winnersFile(), lines);
    return lines;
}
