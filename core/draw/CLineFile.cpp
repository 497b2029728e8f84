/*
 * Reads a whole show file under fixed size and line bounds, and splits it into text-mode entries,
 * with or without their line ends. Read failures keep their kind but take the show's own wording.
 * The write-side helpers simply forward to ListCodec.
 */
#include "draw/CLineFile.h"

#include "base/ErrorTexts.h"
#include "base/FileIo.h"
#include "base/Gbk.h"
#include "base/ListCodec.h"

namespace {

// Every reason ErrorTexts builds fits the error length this class promises.
static_assert(ErrorTexts::kMaxReasonBytes <= CLineFile::kMaxErrorBytes);

// The platform speaks UTF-8 (file names included); the show's texts are GBK.
Result<CLineFile::Lines> readFailure(const Result<std::string>& read) {
    return Result<CLineFile::Lines>::failure(read.kind(), ErrorTexts::Reason(read));
}

} // namespace

Result<CLineFile::Lines> CLineFile::ReadLines(const std::filesystem::path& path) {
    return read(path, LineEnds::Remove);
}

Result<CLineFile::Lines> CLineFile::ReadEntries(const std::filesystem::path& path) {
    return read(path, LineEnds::Keep);
}

Result<CLineFile::Lines> CLineFile::read(const std::filesystem::path& path, LineEnds ends) {
    const Result<std::string> file = FileIo::ReadFile(path, kMaxFileBytes);
    if (!file) {
        return readFailure(file);
    }
    const std::string& bytes = file.value();
    // Lines are counted before splitting, so an over-long file fails before any vector is built.
    if (ListCodec::CountLines(bytes) > kMaxLines) {
        return Result<Lines>::failure(ErrorKind::TooLarge, ErrorTexts::TooManyLines(kMaxLines));
    }
    Lines lines = ListCodec::SplitEntries(bytes);
    if (ends == LineEnds::Remove) {
        for (std::string& line : lines) {
            // Only the final "\n" is removed, so a blank entry "\n" becomes "".
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
            }
        }
    }
    return lines;
}

std::string CLineFile::TextModeBytes(const std::vector<std::string>& lines) {
    return ListCodec::TextModeBytes(lines);
}

std::string CLineFile::ToTextMode(std::string_view text) {
    return ListCodec::ToTextMode(text);
}
