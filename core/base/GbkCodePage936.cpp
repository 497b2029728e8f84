// GBK conversion through Windows' code page 936, character by character, so
// that what cannot be converted is replaced exactly as in the Linux build:
// '?' for a character GBK cannot hold, U+FFFD for a broken GBK byte.
#include "base/Gbk.h"

#include <cstdint>
#include <windows.h>

namespace {

constexpr UINT kCodePage = 936;

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The GBK bytes of one character, or "?" when GBK has none. Code page 936
// also maps the euro sign to the single byte 0x80, which GBK (and the Linux
// build) does not: a single byte from 0x80 on counts as no mapping.
void appendGbk(std::string& out, std::uint32_t code) {
    wchar_t wide[2];
    int wideLength = 1;
    if (code >= 0x10000) {
        wide[0] = static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
        wide[1] = static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        wideLength = 2;
    } else {
        wide[0] = static_cast<wchar_t>(code);
    }
    char bytes[8];
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, wideLength, bytes,
                                      sizeof bytes, nullptr, &usedDefault);
    const bool single = n == 1 && static_cast<unsigned char>(bytes[0]) >= 0x80;
    if (n <= 0 || usedDefault || single) {
        out.push_back('?');
        return;
    }
    out.append(bytes, static_cast<std::size_t>(n));
}

} // namespace

namespace Gbk {

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        const Utf8Char d = decodeUtf8Char(utf8.substr(i));
        if (d.length == 0) {
            // A broken sequence becomes one '?', together with the
            // continuation bytes that belong to it.
            out.push_back('?');
            std::size_t n = 1;
            while (i + n < utf8.size() && n < 4 &&
                   (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) {
                ++n;
            }
            i += n;
            continue;
        }
        appendGbk(out, d.code);
        i += d.length;
    }
    return out;
}

std::string toUtf8(std::string_view gbk) {
    std::string out;
    out.reserve(gbk.size() * 3 / 2 + 8);
    std::size_t i = 0;
    while (i < gbk.size()) {
        const unsigned char c = static_cast<unsigned char>(gbk[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        if (isLeadByte(c) && i + 1 < gbk.size()) {
            wchar_t wide[2];
            const int n =
                MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, gbk.data() + i, 2, wide, 2);
            if (n == 1) {
                appendUtf8(out, static_cast<std::uint16_t>(wide[0]));
                i += 2;
                continue;
            }
        }
        out.append("\xEF\xBF\xBD");
        ++i;
    }
    return out;
}

} // namespace Gbk
