/*
 * Carries core values into Qt and back: GBK bytes through UTF-8 to QString, QString text to a
 * UTF-8 path, and 0x00BBGGRR colours to and from QColor.
 */
#include "platform/QtText.h"

#include "base/Gbk.h"

namespace QtText {

QString fromGbk(std::string_view gbk) {
    const std::string utf8 = Gbk::toUtf8(gbk);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toGbk(const QString& text) { return Gbk::fromUtf8(text.toUtf8().toStdString()); }

std::filesystem::path toPath(const QString& path) {
    return std::filesystem::u8path(path.toStdString());
}

QColor colorFromRef(std::uint32_t colorRef) {
    // For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33, and the top byte is
    // dropped.
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

std::uint32_t colorRef(const QColor& color) {
    return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) |
           (std::uint32_t(color.blue()) << 16);
}

} // namespace QtText
