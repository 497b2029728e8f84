#pragma once

#include "base/Result.h"

#include <cstddef>
#include <filesystem>
#include <string>

// The texts start-up shows the operator, as GBK bytes.
namespace StartupTexts {

const std::string& Warning();               // 警告
const std::string& AlreadyRunning();        // "APP is running"
const std::string& AlreadyRunningCaption(); // the program's name

std::string LockNotCreated(const std::filesystem::path& lockFile);
// The show folder given with --folder does not exist.
std::string FolderMissing(const std::filesystem::path& folder);
std::string FolderNotWritable(const std::filesystem::path& folder);
std::string TurnNotFinished(const std::string& reason, const std::filesystem::path& journal);
// The list could not be kept at the show's start; the show goes on.
std::string ListNotKept(const std::string& reason);
std::string SettingsUnreadable(const std::filesystem::path& file, const std::string& reason);

// Start-up went on without these; each is one problem of the start-up message.
std::string StyleTemplateNotWritten(const std::filesystem::path& file, const Result<>& written);
// A missing sound could not be written from the program's own copy.
std::string SoundNotWritten(const std::filesystem::path& file, const Result<>& written);
// `finishedShow`: the prize file was there, every prize drawn; otherwise it was missing.
std::string PrizeTemplateNotWritten(const std::filesystem::path& file, bool finishedShow,
                                    const Result<>& written);
std::string OldWinnersNotRemoved(const std::filesystem::path& file, const Result<>& removed);

// Why a settings file cannot be read.
const std::string& NotARegularFile();
std::string FileTooLarge(std::size_t maxBytes);
const std::string& NoReadPermission();

} // namespace StartupTexts
