#include "draw/CLineFile.h"

#include "base/ErrorTexts.h"
#include "base/FileIo.h"

#include <cstring>

namespace {

std::size_t countLines(std::string_view bytes) {
    std::size_t lines = 0;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        ++lines;
        if (!nl) {
            break;
        }
        p = static_cast<const char*>(nl) + 1;
    }
    return lines;
}

void appendTextMode(std::string& out, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t nl = text.find('\n'); nl != std::string_view::npos;
         nl = text.find('\n', start)) {
        out.append(text.data() + start, nl - start);
        out.append("\r\n");
        start = nl + 1;
    }
    out.append(text.data() + start, text.size() - start);
}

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
    const std::size_t count = countLines(bytes);
    if (count > kMaxLines) {
        return Result<Lines>::failure(ErrorKind::TooLarge, ErrorTexts::TooManyLines(kMaxLines));
    }
    Lines lines;
    lines.reserve(count);
    std::string_view rest(bytes);
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        const bool ended = nl != std::string_view::npos;
        if (ended && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1); // CR LF reads as one "\n"
        }
        std::string& entry = lines.emplace_back(line);
        if (ended && ends == LineEnds::Keep) {
            entry.push_back('\n');
        }
    }
    return lines;
}

std::string CLineFile::TextModeBytes(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const std::string& line : lines) {
        if (line.empty()) {
            continue;
        }
        appendTextMode(out, line);
        if (line.back() != '\n') {
            out.append("\r\n");
        }
    }
    return out;
}

std::string CLineFile::ToTextMode(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    appendTextMode(out, text);
    return out;
}
