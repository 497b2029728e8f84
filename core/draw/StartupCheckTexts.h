#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the start-up check tells the operator, as GBK bytes: each problem with
// what to do about it. Values from the settings are GBK and shown as they are.
namespace StartupCheckTexts {

const std::string& Caption(); // 警告
// The whole message: the problems numbered, then whether the show goes on.
std::string Message(const std::vector<std::string>& problems, bool refuse);

std::string ListNameLeavesFolder(const std::string& value);
std::string WinnerNameLeavesFolder(const std::string& value);
std::string WinnerFolderMissing(const std::filesystem::path& folder);
const std::string& PrizeFileWithoutSystem();
std::string CountBeyondSections(long long count, long long present);
// COUNT empty or missing; COUNT no whole number of prizes (`readAs` is what the show reads).
const std::string& CountMissing();
std::string CountNotUsable(const std::string& value, long long readAs);
// TOTALCOUNT and PERCOUNT as written in the file.
std::string PrizeUnusable(long long section, const std::string& name, const std::string& total,
                          const std::string& perTurn);
std::string PoolSmallerThanPrizes(long long poolSize, long long totalRemaining);
std::string PrizePictureLeavesFolder(long long section, const std::string& image);
std::string ListIsUtf8(const std::filesystem::path& list);
std::string NamesGbkCannotHold(const std::vector<std::string>& names);
std::string ListIsNotText(const std::filesystem::path& list);
std::string SoundUnusable(const std::filesystem::path& sound);
std::string AnnounceUnknown(const std::string& value);
std::string ClickerUnknown(const std::string& value);
// SCREEN names no screen connected now: the show goes on the primary screen.
std::string ScreenNotConnected(const std::string& value, const std::string& shownOn);
std::string FillScreenUnknown(const std::string& value);

} // namespace StartupCheckTexts
