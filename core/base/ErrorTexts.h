#pragma once

#include "base/Result.h"

#include <cstddef>
#include <string>
#include <string_view>

// How a failure is told to the operator, as GBK bytes: a short phrase of the
// show's own for its kind, the platform's detail after it in brackets, e.g.
// "磁盘已满（/show/中奖结果.txt: No space left on device）". The one place where
// the kinds of ErrorKind become words.
namespace ErrorTexts {

// The longest reason told: a reason stands inside a sentence of a message box.
constexpr std::size_t kMaxReasonBytes = 255;

// The phrase of a kind; empty for Unspecified, whose text says it all.
const std::string& Phrase(ErrorKind kind);

// The phrase, then the detail (UTF-8, the platform's words) in brackets, the
// detail shortened at a word with "…" so that the whole stays within
// kMaxReasonBytes. Unspecified: the detail alone, shortened alike.
std::string Reason(ErrorKind kind, std::string_view utf8Detail);

template <typename T> std::string Reason(const Result<T>& failed) {
    return Reason(failed.kind(), failed.error());
}

// A file of more lines than the show reads (GBK).
std::string TooManyLines(std::size_t maxLines);

} // namespace ErrorTexts
