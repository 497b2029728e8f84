/*
 * Builds every path the show uses from the program folder. GBK names are joined through
 * FileIo::InFolder, and names taken from the style file are fetched through StyleFile on each call
 * rather than kept.
 */
#include "settings/ShowFolder.h"

#include "base/FileIo.h"
#include "base/Gbk.h"
#include "settings/StyleFile.h"

namespace fs = std::filesystem;

ShowFolder::ShowFolder(fs::path folder) : m_folder(std::move(folder)) {}

fs::path ShowFolder::file(std::string_view gbkName) const {
    return FileIo::InFolder(m_folder, gbkName);
}

fs::path ShowFolder::styleFile() const { return m_folder / "zanvor.ini"; }

fs::path ShowFolder::prizeFile() const { return m_folder / "lottery.ini"; }

std::string ShowFolder::listFileName() const { return StyleFile::ListFileName(styleFile()); }

fs::path ShowFolder::listFile() const { return file(listFileName()); }

fs::path ShowFolder::winnersFile() const {
    return file(StyleFile::WinnerFileBase(styleFile()) + ".txt");
}

fs::path ShowFolder::runLogFile(const std::string& stamp) const {
    return file(StyleFile::WinnerFileBase(styleFile()) + "_" + stamp + ".txt");
}

fs::path ShowFolder::backgroundPicture() const {
    return file(Gbk::fromUtf8("image/抽奖背景.jpg"));
}

fs::path ShowFolder::readingsFile() const {
    return file(Gbk::fromUtf8("读音.txt"));
}

// The image is joined under a relative "prize" folder and normalised, so ".." parts fold away
// before the check. It is accepted only when the first part is still "prize", something follows
// it, and it ends in a file name. For example, "../x.png" becomes "prize/../x.png", which
// normalises to "x.png" and is refused.
std::optional<fs::path> ShowFolder::prizePicture(std::string_view gbkImage) const {
    if (gbkImage.empty()) {
        return std::nullopt;
    }
    const fs::path inPrizes = FileIo::InFolder("prize", gbkImage).lexically_normal();
    auto part = inPrizes.begin();
    if (part == inPrizes.end() || *part != "prize" || ++part == inPrizes.end() ||
        !inPrizes.has_filename()) {
        return std::nullopt;
    }
    return m_folder / inPrizes;
}
