#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

// The UI edge of the core's values: the core keeps GBK bytes and colours as
// 0x00BBGGRR, Qt shows QStrings and QColors.
namespace QtText {
QString fromGbk(std::string_view gbk);
std::string toGbk(const QString& text);

QColor colorFromRef(std::uint32_t colorRef);
std::uint32_t colorRef(const QColor& color);
} // namespace QtText
