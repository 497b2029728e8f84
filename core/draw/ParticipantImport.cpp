#include "draw/ParticipantImport.h"

#include "base/Gbk.h"

namespace ParticipantImport {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Length of the UTF-8 sequence starting at `i`, or 0 when it is not valid
// (overlong forms, surrogates and values above U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (c < 0x80) {
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        low = c == 0xE0 ? 0xA0 : 0x80;
        high = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        low = c == 0xF0 ? 0x90 : 0x80;
        high = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > s.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// A non-empty line and its number in the source.
struct NumberedLine {
    int number;
    std::string_view text;
};

std::vector<NumberedLine> splitLines(std::string_view text) {
    std::vector<NumberedLine> lines;
    std::size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        ++number;
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            lines.push_back({number, line});
        }
        start = next;
    }
    return lines;
}

// UTF-8 lines to GBK. The whole text is converted at once (one converter for
// a list of any length); only when something did not survive is each line
// checked, to name the ones GBK cannot hold.
Lines fromUtf8Lines(const std::vector<NumberedLine>& utf8Lines) {
    std::string joined;
    for (const NumberedLine& line : utf8Lines) {
        joined.append(line.text);
        joined.push_back('\n');
    }
    const std::string gbk = Gbk::fromUtf8(joined);
    Lines result;
    if (Gbk::toUtf8(gbk) == joined) {
        for (const NumberedLine& line : splitLines(gbk)) {
            result.lines.emplace_back(line.text);
        }
        return result;
    }
    for (const NumberedLine& line : utf8Lines) {
        std::string converted = Gbk::fromUtf8(line.text);
        if (Gbk::toUtf8(converted) == line.text) {
            result.lines.push_back(std::move(converted));
        } else {
            result.unconvertible.push_back({line.number, std::string(line.text)});
        }
    }
    return result;
}

} // namespace

bool IsUtf8(std::string_view bytes) {
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        return true;
    }
    bool nonAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes, i);
        if (length == 0) {
            return false;
        }
        nonAscii = nonAscii || length > 1;
        i += length;
    }
    return nonAscii;
}

Lines FromText(std::string_view bytes) {
    if (IsUtf8(bytes)) {
        if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
            bytes.remove_prefix(kUtf8Bom.size());
        }
        return fromUtf8Lines(splitLines(bytes));
    }
    Lines result;
    for (const NumberedLine& line : splitLines(bytes)) {
        result.lines.emplace_back(line.text);
    }
    return result;
}

Lines FromRows(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> joinedRows;
    std::vector<int> numbers;
    joinedRows.reserve(rows.size());
    int number = 0;
    for (const std::vector<std::string>& row : rows) {
        ++number;
        std::string joined;
        for (const std::string& cell : row) {
            // A line break inside a cell would split one participant in two.
            std::string flat;
            for (char c : cell) {
                flat.push_back(c == '\r' || c == '\n' || c == '\t' ? ' ' : c);
            }
            const auto first = flat.find_first_not_of(' ');
            if (first == std::string::npos) {
                continue;
            }
            flat = flat.substr(first, flat.find_last_not_of(' ') - first + 1);
            if (!joined.empty()) {
                joined.push_back(' ');
            }
            joined += flat;
        }
        if (!joined.empty()) {
            joinedRows.push_back(std::move(joined));
            numbers.push_back(number);
        }
    }
    std::vector<NumberedLine> lines;
    lines.reserve(joinedRows.size());
    for (std::size_t i = 0; i < joinedRows.size(); ++i) {
        lines.push_back({numbers[i], joinedRows[i]});
    }
    return fromUtf8Lines(lines);
}

} // namespace ParticipantImport
