/*
 * Keeps one GBK phrase per ErrorKind as function-local statics, converted from UTF-8 once on the
 * first call to Phrase and returned by reference after that. Reason converts the platform's UTF-8
 * detail to GBK before measuring it, so every byte budget counts GBK bytes, and then wraps it in
 * converted brackets after the phrase. TooManyLines reuses the TooLarge phrase with the line limit
 * in the same bracket form.
 */
#include "base/ErrorTexts.h"

#include "base/Gbk.h"

namespace ErrorTexts {
namespace {

std::string g(const char* utf8) {
    return Gbk::fromUtf8(utf8);
}

} // namespace

const std::string& Phrase(ErrorKind kind) {
    // Unspecified maps to this empty string, and Reason tests for emptiness to choose the
    // detail-only form.
    static const std::string none;
    static const std::string notFound = g("文件或文件夹不存在");
    static const std::string accessDenied = g("没有访问权限");
    static const std::string readOnly = g("磁盘只读");
    static const std::string noSpace = g("磁盘已满");
    static const std::string tooLarge = g("文件过大");
    static const std::string notAFile = g("不是普通文件");
    static const std::string malformed = g("内容已损坏或格式不对");
    static const std::string io = g("读写出错");
    switch (kind) {
    case ErrorKind::Unspecified:
        return none;
    case ErrorKind::NotFound:
        return notFound;
    case ErrorKind::AccessDenied:
        return accessDenied;
    case ErrorKind::ReadOnly:
        return readOnly;
    case ErrorKind::NoSpace:
        return noSpace;
    case ErrorKind::TooLarge:
        return tooLarge;
    case ErrorKind::NotAFile:
        return notAFile;
    case ErrorKind::Malformed:
        return malformed;
    case ErrorKind::Io:
        return io;
    }
    // Reached only when kind matches none of the cases above, so such a value reads like Io.
    return io;
}

std::string Reason(ErrorKind kind, std::string_view utf8Detail) {
    const std::string detail = Gbk::fromUtf8(utf8Detail);
    const std::string& phrase = Phrase(kind);
    if (phrase.empty()) {
        return Gbk::shortenAtWord(detail, kMaxReasonBytes);
    }
    if (detail.empty()) {
        return phrase;
    }
    // The brackets go through GBK too, so their byte sizes come out of the budget. frame is the
    // phrase plus both brackets, and the detail gets the rest: with a 10-byte phrase and 2-byte
    // brackets, the detail may use 255 − 14 = 241 bytes.
    const std::string open = g("（");
    const std::string close = g("）");
    const std::size_t frame = phrase.size() + open.size() + close.size();
    return phrase + open + Gbk::shortenAtWord(detail, kMaxReasonBytes - frame) + close;
}

std::string TooManyLines(std::size_t maxLines) {
    return Phrase(ErrorKind::TooLarge) + g("（超过 ") + std::to_string(maxLines) + g(" 行）");
}

} // namespace ErrorTexts
