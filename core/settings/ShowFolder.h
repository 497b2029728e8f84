#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The program folder and every file of it the show uses. The names the style
// file gives (the participant list, the winners file) are read afresh at each
// call, so an edit of the style file takes effect at the next use, as it
// always has.
class ShowFolder {
public:
    explicit ShowFolder(std::filesystem::path folder);

    const std::filesystem::path& path() const { return m_folder; }

    // A file of the folder named by GBK text from the settings.
    std::filesystem::path file(std::string_view gbkName) const;

    std::filesystem::path styleFile() const; // zanvor.ini
    std::filesystem::path prizeFile() const; // lottery.ini

    // LOTTERYFILE, as GBK text and as a path.
    std::string listFileName() const;
    std::filesystem::path listFile() const;
    // WINNERFILE + ".txt".
    std::filesystem::path winnersFile() const;
    // WINNERFILE + "_" + stamp + ".txt": the log of one run.
    std::filesystem::path runLogFile(const std::string& stamp) const;

    std::filesystem::path backgroundPicture() const; // image/抽奖背景.jpg
    std::filesystem::path readingsFile() const;      // 读音.txt, the operator's readings of names
    // A prize's IMAGE, a file of the prize/ folder. Nothing for an empty
    // name, and nothing for a name that climbs out of prize/ ("..\\x.png"):
    // settings never reach other files, and a wrong picture is worse than none.
    std::optional<std::filesystem::path> prizePicture(std::string_view gbkImage) const;

private:
    std::filesystem::path m_folder;
};
