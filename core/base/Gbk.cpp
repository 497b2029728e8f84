/*
 * Decodes UTF-8 one character at a time with strict checks, tests whole byte strings for
 * well-formed UTF-8 or GBK-looking text, and shortens GBK text to a byte budget. decodeUtf8Char is
 * the building block of isValidUtf8. cutAtCharBoundary and shortenAtWord step through text the
 * same way: two bytes for a lead byte that has a byte after it, one byte otherwise. Because of
 * this, a cut never falls inside a character. shortenAtWord uses cutAtCharBoundary when even the
 * ellipsis does not fit.
 */
#include "base/Gbk.h"

#include <cstdint>

namespace Gbk {

// The lead byte gives the length and its payload bits, and each continuation byte adds six bits;
// E4 B8 AD gives 0x4, then 0x138, then 0x4E2D, with length 3.
Utf8Char decodeUtf8Char(std::string_view in) {
    if (in.empty()) {
        return {};
    }
    const unsigned char c = static_cast<unsigned char>(in[0]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
        return {c, 1};
    } else if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        code = c & 0x07;
    } else {
        return {};
    }
    if (length > in.size()) {
        return {};
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char t = static_cast<unsigned char>(in[k]);
        if ((t & 0xC0) != 0x80) {
            return {};
        }
        code = (code << 6) | (t & 0x3F);
    }
    // For example, E0 80 80 decodes to 0, below 0x800, and is refused; F4 90 80 80 passes the
    // lead-byte range but goes above 0x10FFFF and is refused on the next line.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return {};
    }
    return {code, length};
}

// Empty input counts as valid, and the first bad character ends the walk.
bool isValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Char c = decodeUtf8Char(bytes.substr(i));
        if (c.length == 0) {
            return false;
        }
        i += c.length;
    }
    return true;
}

bool isGbkText(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // A lone byte 0x80 passes, since it is neither a control byte, 0xFF nor a lead byte.
        if (c < 0x20) {
            if (c != '\t' && c != '\n' && c != '\r' && c != '\f') {
                return false;
            }
        } else if (c == 0xFF) {
            return false;
        } else if (isLeadByte(c)) {
            // A lead byte at the very end reads its missing second byte as 0, which fails the
            // test, so a cut character makes the text non-GBK.
            const unsigned char t =
                i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
            if (t < 0x40 || t == 0x7F || t == 0xFF) {
                return false;
            }
            // The second byte is skipped so it is not judged again as a character of its own.
            ++i;
        }
    }
    return true;
}

// For "A" followed by D6 D0 with maxBytes 2, the walk takes "A", then sees that the pair would
// reach byte 3, and returns just "A"; a lead byte at the last position of the text counts as one
// byte.
std::string_view cutAtCharBoundary(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t i = 0;
    while (i < maxBytes) {
        const bool pair = isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
        const std::size_t step = pair ? 2 : 1;
        if (i + step > maxBytes) {
            break;
        }
        i += step;
    }
    return text.substr(0, i);
}

namespace {

bool isWordByte(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

} // namespace

std::string shortenAtWord(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return std::string(text);
    }
    // No room for the ellipsis: the result is a plain cut with no ellipsis.
    if (maxBytes < kEllipsis.size()) {
        return std::string(cutAtCharBoundary(text, maxBytes));
    }
    const std::size_t room = maxBytes - kEllipsis.size();
    // Walk the characters from the start (a second byte of a GBK character
    // can look like a Latin letter), remembering where the last word began.
    std::size_t end = 0;
    std::size_t wordStart = 0;
    bool inWord = false;
    while (end < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[end]);
        const std::size_t step = isLeadByte(c) && end + 1 < text.size() ? 2 : 1;
        if (end + step > room) {
            break;
        }
        // Only single Latin letters, digits and '_' form words, so a two-byte character both ends
        // a word and stands alone.
        const bool word = step == 1 && isWordByte(c);
        if (word && !inWord) {
            wordStart = end;
        }
        inWord = word;
        end += step;
    }
    // The character after the cut goes on the word before it: go back to the
    // word's beginning, unless the word is all there is.
    const bool nextIsWord = isWordByte(static_cast<unsigned char>(text[end]));
    // For "abc defgh" with maxBytes 8, room is 6 and the walk stops at end 6 inside "defgh"; the
    // next byte 'f' continues the word, so end goes back to 4. If wordStart is 0, the partial word
    // is kept, so the result is never the ellipsis alone.
    if (inWord && nextIsWord && wordStart > 0) {
        end = wordStart;
    }
    // Trailing blanks are trimmed so the ellipsis follows the last word directly: "abc " becomes
    // "abc" plus the ellipsis, five bytes.
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    std::string out(text.substr(0, end));
    out += kEllipsis;
    return out;
}

} // namespace Gbk
