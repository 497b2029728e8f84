#pragma once

#include <QString>
#include <string>
#include <string_view>

// The UI edge of the GBK texts: the core keeps bytes, Qt shows QStrings.
namespace QtText {
QString fromGbk(std::string_view gbk);
std::string toGbk(const QString& text);
} // namespace QtText
