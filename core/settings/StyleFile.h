#pragma once

#include "base/FileIo.h"
#include "settings/ShowLooks.h"
#include "settings/TextAreaStyle.h"

#include <filesystem>
#include <optional>
#include <string>

// The style file zanvor.ini: looks of the three text areas, the main title and
// the names of the participant list and winners files.
namespace StyleFile {

// Section names of the three text areas.
extern const char kMainTitleSection[]; // MAINTITLESTYLE
extern const char kPromptSection[];    // TITLESTYLE
extern const char kListSection[];      // LISTSTYLE

// The three styles and the main title, each missing or empty key taking its
// reader default; nothing when the file does not exist.
std::optional<ShowLooks> Load(const std::filesystem::path& file);

// LOTTERYFILE, "抽奖名单.txt" when empty. Read afresh at every call. Both file
// names are relative to the program folder; a value that would lead out of it
// (through "..") counts as empty.
std::string ListFileName(const std::filesystem::path& file);

// True for a file name that would lead out of the program folder (through "..").
bool LeavesProgramFolder(const std::string& gbkName);

// WINNERFILE, "中奖结果" when empty or leading out of the program folder.
// Read afresh at every call.
std::string WinnerFileBase(const std::filesystem::path& file);

// Writes the seven keys of a style in the order FONTCOLOR, FONTNAME, FONTSIZE,
// LEFT, TOP, WIDTH, HEIGHT, leaving every other line of the file as it was.
Result<> SaveStyle(const std::filesystem::path& file, const char* section,
                         const TextAreaStyle& style);

// Writes MAINTITLE of SYSTEM.
Result<> SaveMainTitle(const std::filesystem::path& file, const std::string& text);

} // namespace StyleFile
