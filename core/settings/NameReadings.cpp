/*
 * Turns the readings file into name-to-pinyin readings. Load checks that the file exists and can
 * be read, then calls Parse. Parse splits the bytes into lines, converts a UTF-8 file to GBK, and
 * passes each line with its number to addLine. addLine decodes the line into characters, checks
 * the name left of the equals sign, and splits the right side into syllables. Each line becomes
 * either a Reading or a BadLine with its reason. LongestAtStartOf then searches the kept readings.
 */
#include "settings/NameReadings.h"

#include "base/ErrorTexts.h"
#include "base/FileIo.h"
#include "base/Gbk.h"
#include "base/ListCodec.h"
#include "base/ListEncoding.h"
#include "settings/NameReadingsTexts.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// The two-letter initials come before z, c and s, and isSyllable stops at the first initial that
// fits, so "shan4" leaves the final "an" rather than "han".
constexpr std::string_view kInitials[] = {"zh", "ch", "sh", "b", "p", "m", "f", "d",
                                          "t",  "n",  "l",  "g", "k", "h", "j", "q",
                                          "x",  "r",  "z",  "c", "s", "y", "w"};
// The body left after the initial must equal one of these exactly; "v" stands for ü, as
// syllablesOf writes it.
constexpr std::string_view kFinals[] = {"a",   "o",    "e",    "ai",  "ei", "ao",   "ou",  "an",
                                        "en",  "ang",  "eng",  "ong", "er", "i",    "ia",  "ie",
                                        "iao", "iu",   "iou",  "ian", "in", "iang", "ing", "iong",
                                        "u",   "ua",   "uo",   "uai", "ui", "uei",  "uan", "un",
                                        "uen", "uang", "ueng", "v",   "ve", "ue",   "van", "vn"};

bool isBlank(std::uint32_t c) {
    // 0x3000 is the full-width (ideographic) space an input method types.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0x3000;
}

bool isHan(std::uint32_t c) {
    // CJK unified ideographs, Extension A, compatibility ideographs, the supplementary-plane
    // extensions, and 〇.
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3134F) || c == 0x3007;
}

struct Decoded {
    std::uint32_t code;
    // A view into the decoded text, so that string must outlive the Decoded values.
    std::string_view bytes;
};

// The characters of UTF-8 text; nothing when a byte is not UTF-8.
std::optional<std::vector<Decoded>> decode(std::string_view text) {
    std::vector<Decoded> out;
    while (!text.empty()) {
        const Gbk::Utf8Char c = Gbk::decodeUtf8Char(text);
        // A zero length or a replacement character both count as not UTF-8, so a real U+FFFD in
        // the text is refused as well.
        if (c.length == 0 || c.code == 0xFFFD) {
            return std::nullopt;
        }
        out.push_back({c.code, text.substr(0, c.length)});
        text.remove_prefix(c.length);
    }
    return out;
}

// A tone-numbered pinyin syllable: an initial (or none), a final, a tone 1 to 5.
bool isSyllable(std::string_view s) {
    // At least one letter and a tone digit from 1 to 5 (5 is the neutral tone).
    if (s.size() < 2 || s.back() < '1' || s.back() > '5') {
        return false;
    }
    std::string_view body = s.substr(0, s.size() - 1);
    for (std::string_view initial : kInitials) {
        // The initial must leave at least one letter for the final. Syllables with no initial,
        // such as "ai4", fall through to the finals as they stand.
        if (body.size() > initial.size() && body.substr(0, initial.size()) == initial) {
            body.remove_prefix(initial.size());
            break;
        }
    }
    return std::find(std::begin(kFinals), std::end(kFinals), body) != std::end(kFinals);
}

struct Syllables {
    std::vector<std::string> list;
    std::string bad; // the first piece that is no syllable, as written
};

// "shan4 wei3", "shan4wei3" and "ｓｈａｎ４ ｗｅｉ３" alike: full-width letters
// and digits are those of an input method left on, "ü" may be written "v".
Syllables syllablesOf(const std::vector<Decoded>& right) {
    Syllables out;
    std::string current;
    std::string written;
    // Closes the current piece. Only the first bad piece is kept, in its original bytes
    // (full-width or not) for the message; later pieces are dropped once one is bad.
    auto end = [&] {
        if (!current.empty() && out.bad.empty()) {
            if (isSyllable(current)) {
                out.list.push_back(current);
            } else {
                out.bad = written;
            }
        }
        current.clear();
        written.clear();
    };
    for (const Decoded& d : right) {
        std::uint32_t c = d.code;
        if (isBlank(c)) {
            end();
            continue;
        }
        if (c >= 0xFF01 && c <= 0xFF5E) {
            // Full-width ASCII maps onto ASCII: 'ｓ' (0xFF53) minus 0xFEE0 gives 's' (0x73).
            c -= 0xFEE0;
        }
        if (c >= 'A' && c <= 'Z') {
            c += 'a' - 'A';
        }
        if (c == 0xFC || c == 0xDC) { // ü, Ü
            c = 'v';
        }
        written += d.bytes;
        if (c < 0x80 && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            current += char(c);
            if (c >= '0' && c <= '9') {
                // A lone digit makes a piece such as "4" that fails the size check and is
                // reported.
                end(); // a tone ends its syllable: "shan4wei3"
            }
        } else {
            // No final contains '?', so the piece can never pass isSyllable.
            current += '?'; // nothing of pinyin: the whole piece is reported
        }
    }
    // Flushes the last piece, which has no blank or tone after it.
    end();
    return out;
}

std::string joined(const std::vector<std::string>& syllables) {
    std::string out;
    for (const std::string& s : syllables) {
        out += out.empty() ? "" : " ";
        out += s;
    }
    return out;
}

std::string_view withoutLineEnd(std::string_view line) {
    // Strips every trailing CR and LF, so a CRLF line end goes whole.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

} // namespace

NameReadings NameReadings::Parse(std::string_view bytes) {
    NameReadings out;
    out.m_fileFound = true;
    std::vector<std::string> lines = ListCodec::SplitEntries(bytes);
    switch (ListEncoding::Detect(lines)) {
    case ListEncoding::Kind::NotText:
        // Lines of GBK text among the damage are still readings: each other
        // line says what is wrong with it.
        break;
    case ListEncoding::Kind::Utf8:
        ListEncoding::ConvertUtf8ToGbk(lines);
        break;
    case ListEncoding::Kind::Gbk:
        break;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines are numbered from 1 and keep their numbers even when skipped, so a message points
        // at the line in the file.
        out.addLine(int(i + 1), withoutLineEnd(lines[i]));
    }
    return out;
}

NameReadings NameReadings::Load(const std::filesystem::path& file) {
    if (!FileIo::FileExists(file)) {
        // No file: no readings, and fileFound stays false.
        return NameReadings();
    }
    Result<std::string> bytes = FileIo::ReadFile(file, kMaxFileBytes);
    if (!bytes) {
        NameReadings out;
        out.m_fileFound = true;
        out.m_fileProblem = NameReadingsTexts::FileUnreadable(ErrorTexts::Reason(bytes));
        return out;
    }
    return Parse(bytes.value());
}

void NameReadings::addLine(int number, std::string_view gbkLine) {
    auto bad = [&](std::string reason) {
        m_badLines.push_back({number, std::string(gbkLine), std::move(reason)});
    };
    // The limit is checked on the GBK bytes, before any conversion.
    if (gbkLine.size() > kMaxLineBytes) {
        bad(NameReadingsTexts::LineTooLong(kMaxLineBytes));
        return;
    }
    // The characters point into `utf8`, which lives as long as they do.
    const std::string utf8 = Gbk::isGbkText(gbkLine) ? Gbk::toUtf8(gbkLine) : std::string();
    // A line that is not GBK, or whose UTF-8 form will not decode, gets NotText. This also catches
    // the undamaged-looking lines of a NotText file.
    const std::optional<std::vector<Decoded>> characters =
        Gbk::isGbkText(gbkLine) ? decode(utf8) : std::nullopt;
    if (!characters) {
        bad(NameReadingsTexts::NotText());
        return;
    }
    const auto first = std::find_if(characters->begin(), characters->end(),
                                    [](const Decoded& d) { return !isBlank(d.code); });
    if (first == characters->end() || first->code == '#') {
        return; // a blank line or a remark
    }
    // Only the first equals sign splits the line; a later one lands on the right side as '?' and
    // is reported as not pinyin.
    const auto equals = std::find_if(characters->begin(), characters->end(), [](const Decoded& d) {
        return d.code == '=' || d.code == 0xFF1D; // = or its full-width form
    });
    if (equals == characters->end()) {
        bad(NameReadingsTexts::NoEquals());
        return;
    }

    std::string name;
    std::size_t nameLength = 0;
    for (auto c = characters->begin(); c != equals; ++c) {
        if (isBlank(c->code)) {
            continue; // "王　伟" as a padded list shows it is 王伟
        }
        if (!isHan(c->code)) {
            bad(NameReadingsTexts::NameNotChinese());
            return;
        }
        name += c->bytes;
        // Counts characters, not bytes, so it can be compared with the number of syllables.
        ++nameLength;
    }
    if (name.empty()) {
        bad(NameReadingsTexts::NoName());
        return;
    }

    const Syllables syllables = syllablesOf({equals + 1, characters->end()});
    if (!syllables.bad.empty()) {
        bad(NameReadingsTexts::NotPinyin(Gbk::fromUtf8(syllables.bad)));
        return;
    }
    if (syllables.list.empty()) {
        bad(NameReadingsTexts::NoReading());
        return;
    }
    // For example, 单伟=shan4 gives 2 characters and 1 syllable and is refused.
    if (syllables.list.size() != nameLength) {
        bad(NameReadingsTexts::CountsDiffer(nameLength, syllables.list.size()));
        return;
    }
    // The first reading of a name wins; a repeat points back to the earlier line.
    const auto earlier = std::find_if(m_readings.begin(), m_readings.end(),
                                      [&](const Reading& r) { return r.name == name; });
    if (earlier != m_readings.end()) {
        bad(NameReadingsTexts::Repeated(earlier->line));
        return;
    }
    m_readings.push_back({std::move(name), joined(syllables.list), number});
}

const NameReadings::Reading* NameReadings::LongestAtStartOf(std::string_view utf8Name) const {
    const Reading* best = nullptr;
    for (const Reading& r : m_readings) {
        // A byte-prefix test on UTF-8. For the name 单伟明, with readings 单 and 单伟, it picks 单伟. Of
        // two names of equal length, the first stays, since only a strictly longer name replaces
        // it.
        if (utf8Name.substr(0, r.name.size()) == r.name &&
            (!best || r.name.size() > best->name.size())) {
            best = &r;
        }
    }
    return best;
}
