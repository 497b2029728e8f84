#include "draw/ParticipantList.h"

#include "draw/CLineFile.h"
#include "settings/ShowFolder.h"

#include <algorithm>
#include <string_view>
#include <sys/stat.h>

namespace {

// A line that holds nothing but blanks (spaces, tabs, the full-width space
// of GBK) names nobody: it must never take a prize place.
bool isBlankLine(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            continue;
        }
        if (c == 0xA1 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) == 0xA1) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

ParticipantList::ParticipantList(const ShowFolder& folder) : m_folder(folder) {}

std::filesystem::path ParticipantList::file() const { return m_folder.listFile(); }

ParticipantList::Contents ParticipantList::Load() const {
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
    Result<CLineFile::Lines> entries = CLineFile::ReadEntries(c.file);
    if (!entries) {
        c.status = Status::Unreadable;
        c.error = entries.error();
        return c;
    }
    c.entries = std::move(entries).value();
    c.encoding = ListEncoding::Detect(c.entries);
    if (c.encoding == ListEncoding::Kind::Utf8) {
        c.namesGbkCannotHold = ListEncoding::ConvertUtf8ToGbk(c.entries);
    }
    c.entries.erase(std::remove_if(c.entries.begin(), c.entries.end(), isBlankLine),
                    c.entries.end());
    // Nothing but blank lines is an empty list (or the file was emptied
    // between the two looks).
    c.status = c.entries.empty() ? Status::Empty : Status::Loaded;
    return c;
}

TurnJournal::Write ParticipantList::Replacement(const std::vector<std::string>& entries) const {
    return TurnJournal::Write::replace(file(), CLineFile::TextModeBytes(entries));
}
