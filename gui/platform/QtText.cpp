#include "platform/QtText.h"

#include "base/Gbk.h"

namespace QtText {

QString fromGbk(std::string_view gbk) {
    const std::string utf8 = Gbk::toUtf8(gbk);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toGbk(const QString& text) { return Gbk::fromUtf8(text.toUtf8().toStdString()); }

} // namespace QtText
