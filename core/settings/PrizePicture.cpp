/*
 * Maps the IMAGE name of a prize to a file under prize/ of the program folder. relativeName joins
 * the name under prize/ and normalises it, then refuses any result that no longer names a file
 * inside that folder. File and LeavesFolder both build on relativeName.
 */
#include "settings/PrizePicture.h"

#include "base/FileIo.h"

namespace fs = std::filesystem;

namespace PrizePicture {

const char kFolder[] = "prize";

namespace {

// The name below prize/, normalised; nothing when it does not stay there.
std::optional<fs::path> relativeName(std::string_view gbkImage) {
    if (gbkImage.empty()) {
        return std::nullopt;
    }
    // Normalising folds any ".." into the path, so an escape shows in the first part: "..\\x.png"
    // becomes plain x.png.
    const fs::path inPrizes = FileIo::InFolder(kFolder, gbkImage).lexically_normal();
    auto part = inPrizes.begin();
    // The first part must still be prize, and something must follow it. "a\\.." normalises to
    // prize alone and is refused.
    if (part == inPrizes.end() || *part != kFolder || ++part == inPrizes.end() ||
        !inPrizes.has_filename()) {
        return std::nullopt;
    }
    return inPrizes;
}

} // namespace

std::optional<fs::path> File(const fs::path& programFolder, std::string_view gbkImage) {
    const std::optional<fs::path> name = relativeName(gbkImage);
    if (!name) {
        return std::nullopt;
    }
    return programFolder / *name;
}

bool LeavesFolder(std::string_view gbkImage) {
    // An empty name is no picture, not an escape, so it is not reported.
    return !gbkImage.empty() && !relativeName(gbkImage);
}

} // namespace PrizePicture
