/*
 * Turns the bytes of a picked list file into UTF-8 text, rows of cells or GBK participant lines.
 * DecodeText tests the encoding in a fixed order: a UTF-16 mark, UTF-16 without a mark, control
 * characters, a UTF-8 mark, plain UTF-8, then GBK. TextRows splits the decoded text into trimmed
 * rows under a row limit. FromUtf8Lines, FromText and FromRows all reach GBK through
 * fromUtf8Lines, which converts every line at once and checks lines one by one only when the round
 * trip fails. Refusals carry a GBK reason from ImportTexts.
 */
#include "draw/ParticipantImport.h"

#include "base/Gbk.h"
#include "draw/ImportTexts.h"

#include <algorithm>
#include <optional>

namespace ParticipantImport {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Length of the UTF-8 sequence starting at `i`, or 0 when it is not valid
// (overlong forms, surrogates and values above U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    // Bytes are read as unsigned so the range tests below compare values from 0 to 255.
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
        // After 0xE0 the second byte must be at least 0xA0 (no overlong forms); after 0xED at most
        // 0x9F, which keeps out the surrogates D800 to DFFF.
        low = c == 0xE0 ? 0xA0 : 0x80;
        high = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        // After 0xF0 the second byte must be at least 0x90 (no overlong forms); after 0xF4 at most
        // 0x8F, which keeps values at or below U+10FFFF. Lead bytes above 0xF4 fall to the else.
        low = c == 0xF0 ? 0x90 : 0x80;
        high = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the text gives 0 instead of
    // reading past it.
    if (i + length > s.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    // The third and fourth bytes, where present, need only be continuation bytes 0x80 to 0xBF.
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

// Calls `use` with each non-empty line (LF or CR LF ends) and its number;
// stops when it returns false.
template <typename Use> void forEachLine(std::string_view text, Use use) {
    std::size_t start = 0;
    int number = 0;
    while (start < text.size()) {
        // Every line is counted, empty ones too, so numbers match the source although empty lines
        // are not passed on; a last line without LF still counts.
        ++number;
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        // Only one CR right before the LF is removed; a CR elsewhere stays in the line, and a line
        // of a lone CR becomes empty and is skipped.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty() && !use(NumberedLine{number, line})) {
            return;
        }
        start = next;
    }
}

std::vector<NumberedLine> splitLines(std::string_view text) {
    std::vector<NumberedLine> lines;
    forEachLine(text, [&](NumberedLine line) {
        lines.push_back(line);
        return true;
    });
    return lines;
}

// UTF-8 lines to GBK. The whole text is converted at once (one converter for
// a list of any length); only when something did not survive is each line
// checked, to name the ones GBK cannot hold.
Lines fromUtf8Lines(const std::vector<NumberedLine>& utf8Lines) {
    // Each line gets an LF, so the joined text can be split back into the same lines after
    // conversion; empty lines would be lost by that split.
    std::string joined;
    for (const NumberedLine& line : utf8Lines) {
        joined.append(line.text);
        joined.push_back('\n');
    }
    const std::string gbk = Gbk::fromUtf8(joined);
    Lines result;
    // If converting back gives the same bytes, nothing was dropped or replaced. GBK's second bytes
    // are never LF, so the split finds only the added line ends.
    if (Gbk::toUtf8(gbk) == joined) {
        for (const NumberedLine& line : splitLines(gbk)) {
            result.lines.emplace_back(line.text);
        }
        return result;
    }
    // Otherwise each line is converted and checked alone; a line that fails is set apart with its
    // source number and UTF-8 text, and the others keep their order.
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

void appendUtf8(std::string& out, char32_t c) {
    // The thresholds pick the byte count: U+4E2D is below 0x10000 and becomes the three bytes E4
    // B8 AD.
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// UTF-16 code units to UTF-8; nothing when a unit is cut off or a surrogate
// is unpaired (a damaged or not UTF-16 file).
Result<std::string> fromUtf16(std::string_view bytes, bool bigEndian) {
    // The mark is already cut off by the caller, so an odd count means a unit is cut off.
    if (bytes.size() % 2 != 0) {
        return Result<std::string>::failure(ImportTexts::Utf16Damaged());
    }
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        // Big endian takes the first byte as the high one; bytes 41 00 give 0x0041 when little
        // endian.
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. The i + 3 test makes sure the next unit exists.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // A surrogate left here is unpaired, a lone low one or a high one without a low after it,
        // and the whole text is refused.
        if (c >= 0xD800 && c <= 0xDFFF) {
            return Result<std::string>::failure(ImportTexts::Utf16Damaged());
        }
        appendUtf8(out, c);
    }
    return out;
}

// UTF-16 written without a byte-order mark: Latin text has a NUL in every
// other byte. Which half holds the NULs tells the byte order.
std::optional<bool> bigEndianWithoutMark(std::string_view bytes) {
    // Fewer than two bytes or an odd count can never be UTF-16 units.
    if (bytes.size() < 2 || bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    std::size_t evenNuls = 0;
    std::size_t oddNuls = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0') {
            // In little endian ASCII the NULs fall on odd offsets ("A" is 41 00); in big endian on
            // even ones.
            ++(i % 2 == 0 ? evenNuls : oddNuls);
        }
    }
    const std::size_t units = bytes.size() / 2;
    // One side must hold no NUL and the other at least one NUL per two units: 10 units with 5 odd
    // NULs and no even NUL read as little endian; NULs on both sides give no answer.
    if (evenNuls == 0 && oddNuls * 2 >= units) {
        return false;
    }
    if (oddNuls == 0 && evenNuls * 2 >= units) {
        return true;
    }
    return std::nullopt;
}

// A control character other than tab, line ends and form feed: no list holds
// one, a binary file nearly always does.
bool hasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Tab, LF, CR and form feed pass; all other bytes below 0x20, NUL included, and DEL count
        // as control characters.
        return (u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || u == 0x7F;
    });
}

std::vector<std::string> csvCells(std::string_view line) {
    // Starts with one empty cell, so an empty line gives one cell and "a," gives two, the second
    // empty.
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote and commas are text: "a,""b""",c
            // gives a,"b" and c. A quote in the middle of a cell switches quoting without being
            // kept.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back().push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back().push_back(c);
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else {
            cells.back().push_back(c);
        }
    }
    return cells;
}

std::vector<std::string> tabCells(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // With npos as the length substr takes the rest of the line; a line without tabs is one
        // cell, and a tab, tab, b gives three cells, the middle one empty.
        cells.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) {
            return cells;
        }
        start = tab + 1;
    }
}

} // namespace

std::string_view TrimBlanks(std::string_view text) {
    static constexpr std::string_view kBlanks[] = {
        " ", "\t", "\r", "\n", "\f", "\xC2\xA0", "\xE3\x80\x80", "\xEF\xBB\xBF"};
    // Passes repeat until one cuts nothing, so mixed runs, a space then an ideographic space then
    // a tab, are all removed from both ends.
    for (bool cut = true; cut && !text.empty();) {
        cut = false;
        for (std::string_view blank : kBlanks) {
            if (text.substr(0, blank.size()) == blank) {
                text.remove_prefix(blank.size());
                cut = true;
            }
            // The size test keeps the subtraction from wrapping when the text is shorter than the
            // blank.
            if (text.size() >= blank.size() && text.substr(text.size() - blank.size()) == blank) {
                text.remove_suffix(blank.size());
                cut = true;
            }
        }
    }
    return text;
}

Lines FromUtf8Lines(const std::vector<NumberedText>& lines) {
    std::vector<NumberedLine> views;
    views.reserve(lines.size());
    for (const NumberedText& line : lines) {
        views.push_back({line.line, line.text});
    }
    return fromUtf8Lines(views);
}

Result<std::string> DecodeText(std::string_view bytes) {
    // A UTF-16 mark decides before any other test; a decoding failure keeps its damaged reason,
    // and decoded text with control characters is still refused.
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        const bool bigEndian = bytes[0] == '\xFE';
        Result<std::string> text = fromUtf16(bytes.substr(2), bigEndian);
        if (text && hasControlCharacter(text.value())) {
            return Result<std::string>::failure(ImportTexts::NotText());
        }
        return text;
    }
    // UTF-16 without a mark is only a guess: if it fails to decode or yields control characters,
    // the bytes go on to the byte tests below.
    if (const std::optional<bool> bigEndian = bigEndianWithoutMark(bytes)) {
        Result<std::string> text = fromUtf16(bytes, *bigEndian);
        if (text && !hasControlCharacter(text.value())) {
            return text;
        }
    }
    // Tested on the raw bytes, where a NUL counts, so a binary file not taken as UTF-16 stops here
    // before any UTF-8 or GBK test.
    if (hasControlCharacter(bytes)) {
        return Result<std::string>::failure(ImportTexts::NotText());
    }
    // With a UTF-8 mark the rest must be valid UTF-8; no GBK reading is tried.
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        bytes.remove_prefix(kUtf8Bom.size());
        if (!Gbk::isValidUtf8(bytes)) {
            return Result<std::string>::failure(ImportTexts::Utf8Damaged());
        }
        return std::string(bytes);
    }
    // Valid UTF-8 is tried before GBK, so pure ASCII is returned unchanged.
    if (Gbk::isValidUtf8(bytes)) {
        return std::string(bytes);
    }
    if (Gbk::isGbkText(bytes)) {
        return Gbk::toUtf8(bytes);
    }
    return Result<std::string>::failure(ImportTexts::NotText());
}

Result<std::vector<TextRow>> TextRows(std::string_view utf8, bool csv) {
    std::vector<TextRow> rows;
    bool tooMany = false;
    forEachLine(utf8, [&](NumberedLine line) {
        // Lines of blanks only are skipped before the limit test, so they neither count toward
        // kMaxRows nor get a row.
        if (TrimBlanks(line.text).empty()) {
            return true;
        }
        // The test comes before adding: with kMaxRows rows stored, one more non-blank line stops
        // the walk, and the whole result is refused rather than cut short.
        if (rows.size() == kMaxRows) {
            tooMany = true;
            return false;
        }
        // Cells are trimmed after splitting, so a CSV cell written as space, quote, a, quote,
        // space gives a.
        std::vector<std::string> cells = csv ? csvCells(line.text) : tabCells(line.text);
        for (std::string& cell : cells) {
            cell = std::string(TrimBlanks(cell));
        }
        rows.push_back({line.number, std::move(cells)});
        return true;
    });
    if (tooMany) {
        return Result<std::vector<TextRow>>::failure(ImportTexts::TooManyRows(kMaxRows));
    }
    return rows;
}

bool IsUtf8(std::string_view bytes) {
    // A mark alone decides; otherwise every sequence must be valid and at least one longer than a
    // byte, so pure ASCII gives false.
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
        // The mark is cut before splitting so it does not stick to the first line.
        if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
            bytes.remove_prefix(kUtf8Bom.size());
        }
        return fromUtf8Lines(splitLines(bytes));
    }
    // Bytes that are not UTF-8 are taken as GBK already and split as they are; nothing is reported
    // as unconvertible.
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
        // Rows are counted even when empty, so a reported row number matches its place in the
        // source rows.
        ++number;
        std::string joined;
        for (const std::string& cell : row) {
            // A line break inside a cell would split one participant in two.
            std::string flat;
            // Line breaks and tabs become blanks; then only ASCII spaces are trimmed from both
            // ends, and a cell left empty adds nothing.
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
    // The views point into joinedRows, which is not changed after this point and outlives the
    // conversion below.
    for (std::size_t i = 0; i < joinedRows.size(); ++i) {
        lines.push_back({numbers[i], joinedRows[i]});
    }
    return fromUtf8Lines(lines);
}

} // namespace ParticipantImport
