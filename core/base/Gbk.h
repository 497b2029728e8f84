#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Conversion between the GBK (code page 936) bytes the show keeps its texts in
// and the UTF-8 that Qt and the Linux file system speak. Conversion never fails:
// what cannot be converted is replaced, so a damaged name is shown damaged
// rather than lost, and the original bytes are what gets written back.
namespace Gbk {

// UTF-8 to GBK. A character GBK cannot hold, or an invalid UTF-8 byte, becomes '?'.
std::string fromUtf8(std::string_view utf8);

// GBK to UTF-8. An invalid or cut GBK sequence becomes U+FFFD for its first byte.
std::string toUtf8(std::string_view gbk);

// True when the byte starts a two-byte GBK character.
inline bool isLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// True when the bytes are well-formed UTF-8 (no overlong form, no surrogate).
bool isValidUtf8(std::string_view bytes);

// One UTF-8 character at the start of `in`: its code point and length, or a
// length of 0 when the bytes there are not a well-formed character (or `in`
// is empty).
struct Utf8Char {
    std::uint32_t code = 0;
    std::size_t length = 0;
};
Utf8Char decodeUtf8Char(std::string_view in);

// True when the bytes read as GBK text: every byte from 0x81 on starts a
// two-byte character with a valid second byte, and there is no control byte
// but tab, line ends and form feed.
bool isGbkText(std::string_view bytes);

// The longest prefix of `text` of at most `maxBytes` bytes that does not end
// in the middle of a two-byte character.
std::string_view cutAtCharBoundary(std::string_view text, std::size_t maxBytes);

// "…" in GBK.
inline constexpr std::string_view kEllipsis = "\xA1\xAD";

// The text whole when it fits in `maxBytes`; otherwise its beginning, ended by
// "…", all within `maxBytes`. The cut falls between characters and, where the
// text has words of Latin letters and digits (a file name, the platform's
// English), between words, so that no word is shown half. A Chinese character
// is a word of its own. A first word longer than the room is cut at a
// character.
std::string shortenAtWord(std::string_view text, std::size_t maxBytes);

} // namespace Gbk
