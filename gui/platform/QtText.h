#pragma once

#include "base/ErrorTexts.h"
#include "base/Result.h"

#include <QColor>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The UI edge of the core's values: the core keeps GBK bytes and colours as
// 0x00BBGGRR, Qt shows QStrings and QColors.
namespace QtText {
QString fromGbk(std::string_view gbk);
std::string toGbk(const QString& text);

// Why an operation failed, in the show's words (ErrorTexts::Reason): the
// phrase of its kind, then the platform's detail. For a Result whose text is
// the platform's (UTF-8), as FileIo's are.
template <typename T> QString reason(const Result<T>& failed) {
    return fromGbk(ErrorTexts::Reason(failed));
}

// A path a dialog or Qt gives: made from the text's UTF-16 (UTF-8 on Linux),
// never from the system's code page, so a folder named in any language opens
// on a Windows of any language.
std::filesystem::path toPath(const QString& path);

QColor colorFromRef(std::uint32_t colorRef);
std::uint32_t colorRef(const QColor& color);
} // namespace QtText
