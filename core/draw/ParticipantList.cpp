/*
 * Loads the participant list file into a Contents record and builds the write that replaces it.
 * Load first sorts the file by its status and size, then reads it through CLineFile and ListCodec.
 * Each call asks the folder for the file name afresh.
 */
#include "draw/ParticipantList.h"

#include "base/ListCodec.h"
#include "draw/CLineFile.h"
#include "settings/ShowFolder.h"

#include <system_error>

ParticipantList::ParticipantList(const ShowFolder& folder) : m_folder(folder) {}

std::filesystem::path ParticipantList::file() const {
    return m_folder.listFile();
}

ParticipantList::Contents ParticipantList::Load() const {
    Contents c;
    c.file = file();
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(c.file, ec);
    // A failed status lookup counts as Missing, not Unreadable.
    if (ec || !std::filesystem::exists(st)) {
        c.status = Status::Missing;
        return c;
    }
    // Only a regular file whose size reads as zero is Empty here; when the size lookup fails, the
    // read decides.
    if (std::filesystem::is_regular_file(st) && std::filesystem::file_size(c.file, ec) == 0 &&
        !ec) {
        c.status = Status::Empty;
        return c;
    }
    Result<CLineFile::Lines> entries = CLineFile::ReadEntries(c.file);
    if (!entries) {
        c.status = Status::Unreadable;
        c.error = entries.error();
        return c;
    }
    ListCodec::Participants participants = ListCodec::FromEntries(std::move(entries).value());
    c.entries = std::move(participants.entries);
    c.encoding = participants.encoding;
    c.namesGbkCannotHold = std::move(participants.namesGbkCannotHold);
    // Nothing but blank lines is an empty list (or the file was emptied
    // between the two looks).
    c.status = c.entries.empty() ? Status::Empty : Status::Loaded;
    return c;
}

TurnJournal::Write ParticipantList::Replacement(const std::vector<std::string>& entries) const {
    return TurnJournal::Write::replace(file(), CLineFile::TextModeBytes(entries));
}
