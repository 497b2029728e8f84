/*
 * Turns list-file bytes into participant entries and back. FromBytes counts lines first and
 * refuses oversized input before any splitting. SplitEntries cuts lines, keeping "\n" and folding
 * CR LF. FromEntries hands the entries to ListEncoding for detection and UTF-8 conversion, then
 * drops blank lines. TextModeBytes and ToTextMode write lines back with CR LF.
 */
#include "base/ListCodec.h"

#include <algorithm>
#include <cstring>

namespace ListCodec {

namespace {

// A line that holds nothing but blanks (spaces, tabs, the full-width space
// of GBK) names nobody: it must never take a prize place.
bool isBlankLine(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
            continue;
        }
        // Only the pair A1 A1 counts as a blank; a lone A1 or A1 followed by another byte makes
        // the line non-blank.
        if (c == 0xA1 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) == 0xA1) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

// For "a\nb" the output is "a\r\nb"; a text with no "\n" is copied unchanged.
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

} // namespace

// "a\nb" gives 2, "a\n" gives 1, and empty bytes give 0.
std::size_t CountLines(std::string_view bytes) {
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

std::vector<std::string> SplitEntries(std::string_view bytes) {
    std::vector<std::string> lines;
    lines.reserve(CountLines(bytes));
    std::string_view rest(bytes);
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        const bool ended = nl != std::string_view::npos;
        // Only a CR right before the LF is removed, so a CR at the end of an unterminated last
        // line stays in the entry.
        if (ended && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1); // CR LF reads as one "\n"
        }
        std::string& entry = lines.emplace_back(line);
        if (ended) {
            entry.push_back('\n');
        }
    }
    return lines;
}

Participants FromEntries(std::vector<std::string> entries) {
    Participants p;
    p.entries = std::move(entries);
    // Detection sees the entries before blank lines are dropped.
    p.encoding = ListEncoding::Detect(p.entries);
    if (p.encoding == ListEncoding::Kind::Utf8) {
        p.namesGbkCannotHold = ListEncoding::ConvertUtf8ToGbk(p.entries);
    }
    // Blank lines go only after the conversion: a UTF-8 full-width space is
    // a blank once it is GBK, and the encoding is told from every line.
    p.entries.erase(std::remove_if(p.entries.begin(), p.entries.end(), isBlankLine),
                    p.entries.end());
    return p;
}

std::optional<Participants> FromBytes(std::string_view bytes) {
    if (CountLines(bytes) > kMaxLines) {
        return std::nullopt;
    }
    return FromEntries(SplitEntries(bytes));
}

std::string NameOf(std::string_view entry) {
    if (!entry.empty() && entry.back() == '\n') {
        entry.remove_suffix(1);
    }
    return std::string(entry);
}

std::string TextModeBytes(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) {
        // The two extra bytes per line only size the reservation; a line with inner "\n"s grows
        // past it without harm.
        size += line.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const std::string& line : lines) {
        // An empty element writes nothing, while an entry "\n" still writes an empty CR LF line.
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

std::string ToTextMode(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    appendTextMode(out, text);
    return out;
}

} // namespace ListCodec
