/*
 * Tells a list's encoding from its lines and converts UTF-8 lists to GBK. Detect checks for a
 * byte-order mark first, then tests every line as UTF-8, ASCII and GBK. ConvertUtf8ToGbk strips
 * the mark, converts each line, and converts it back to find the lines that lost characters.
 */
#include "base/ListEncoding.h"

#include "base/Gbk.h"

#include <algorithm>
#include <string_view>

namespace ListEncoding {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool startsWithBom(const std::vector<std::string>& lines) {
    return !lines.empty() && std::string_view(lines.front()).substr(0, kBom.size()) == kBom;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

// An empty list or pure ASCII falls through to the GBK test, so ASCII with a stray control byte is
// NotText.
Kind Detect(const std::vector<std::string>& lines) {
    if (startsWithBom(lines)) {
        return Kind::Utf8;
    }
    bool utf8 = true;
    bool ascii = true;
    bool gbk = true;
    for (const std::string& line : lines) {
        utf8 = utf8 && Gbk::isValidUtf8(line);
        ascii = ascii && isAscii(line);
        gbk = gbk && Gbk::isGbkText(line);
    }
    // Chinese text in UTF-8 hardly ever reads as valid UTF-8 by chance when it
    // is GBK, so valid UTF-8 with non-ASCII bytes is taken for UTF-8.
    if (utf8 && !ascii) {
        return Kind::Utf8;
    }
    return gbk ? Kind::Gbk : Kind::NotText;
}

std::vector<std::string> ConvertUtf8ToGbk(std::vector<std::string>& lines) {
    if (startsWithBom(lines)) {
        lines.front().erase(0, kBom.size());
    }
    std::vector<std::string> lost;
    for (std::string& line : lines) {
        std::string gbk = Gbk::fromUtf8(line);
        // A character replaced by '?' no longer round-trips, but a '?' already in the UTF-8 line
        // does, so only real losses are reported.
        if (Gbk::toUtf8(gbk) != line) {
            std::string name = gbk;
            name.erase(std::remove(name.begin(), name.end(), '\n'), name.end());
            lost.push_back(std::move(name));
        }
        line = std::move(gbk);
    }
    return lost;
}

} // namespace ListEncoding
