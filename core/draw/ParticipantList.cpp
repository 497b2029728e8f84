#include "draw/ParticipantList.h"

#include "base/FileIo.h"
#include "settings/CLotteryApp.h"
#include "settings/StyleFile.h"

#include <sys/stat.h>

ParticipantList::ParticipantList(CLotteryApp& app) : m_app(app) {}

std::filesystem::path ParticipantList::file() {
    m_app.m_lotteryFile = StyleFile::ListFileName(m_app.styleFilePath());
    return m_app.programFile(m_app.m_lotteryFile);
}

ParticipantList::Contents ParticipantList::Load() {
    Contents c;
    c.file = file();
    struct stat st;
    if (::stat(c.file.c_str(), &st) != 0) {
        c.status = Status::Missing;
        return c;
    }
    if (S_ISREG(st.st_mode) && st.st_size == 0) {
        c.status = Status::Empty;
        return c;
    }
    if (!m_file.ReadEntries(c.file, c.entries)) {
        c.status = Status::Unreadable;
        c.error = m_file.lastError();
        c.entries.clear();
        return c;
    }
    // The file may have been emptied between the two looks.
    c.status = c.entries.empty() ? Status::Empty : Status::Loaded;
    return c;
}

int ParticipantList::Save(const std::vector<std::string>& entries) {
    return m_file.WriteLines(file(), entries);
}

TurnJournal::Write ParticipantList::Replacement(const std::vector<std::string>& entries) {
    return TurnJournal::Write::replace(file(), CLineFile::TextModeBytes(entries));
}
