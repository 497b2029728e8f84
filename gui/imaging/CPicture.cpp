#include "imaging/CPicture.h"

#include "base/ErrorTexts.h"
#include "base/FileIo.h"
#include "base/Gbk.h"
#include "imaging/PictureTexts.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QRect>
#include <cmath>
#include <string>

namespace {

// The formats a background picture is expected in, by their first bytes.
// When one of them is not readable, the platform's picture support itself is
// missing, which deserves its own message.
const char* expectedFormatOf(const QByteArray& data) {
    if (data.startsWith("\xFF\xD8\xFF")) {
        return "jpeg";
    }
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a")) {
        return "gif";
    }
    if (data.startsWith("BM")) {
        return "bmp";
    }
    return nullptr;
}

bool readerMissingFor(const QByteArray& data) {
    const char* format = expectedFormatOf(data);
    return format != nullptr && !QImageReader::supportedImageFormats().contains(format);
}

qint64 pixelCount(const QSize& size) {
    return qint64{size.width()} * size.height();
}

// The size with the same proportions and at most `maxPixels` pixels.
QSize reducedTo(const QSize& size, qint64 maxPixels) {
    const double factor = std::sqrt(double(maxPixels) / double(pixelCount(size)));
    return {qMax(1, int(size.width() * factor)), qMax(1, int(size.height() * factor))};
}

Result<> failure(ErrorKind kind, const QString& text) {
    return Result<>::failure(kind, text.toStdString());
}

bool exceedsAllocationLimit(const QSize& size) {
    const qint64 limitBytes = qint64{QImageReader::allocationLimit()} * 1024 * 1024;
    return limitBytes > 0 && pixelCount(size) * 4 > limitBytes;
}

} // namespace

Result<> CPicture::Load(const std::filesystem::path& path) {
    Free();
    const Result<std::string> read = FileIo::ReadFile(path, kMaxFileBytes);
    if (!read) {
        // The reason is bounded and cut at a word: a message box shows it whole.
        const QString reason = QString::fromStdString(Gbk::toUtf8(ErrorTexts::Reason(read)));
        return failure(read.kind(), PictureTexts::Unreadable(reason));
    }
    const std::string& bytes = read.value();
    return decode(bytes.data(), bytes.size(), QString::fromStdString(path.u8string()));
}

Result<> CPicture::LoadFromBuffer(const char* bytes, std::size_t length) {
    Free();
    if (length > kMaxFileBytes) {
        return failure(ErrorKind::TooLarge, PictureTexts::kNoMemoryText);
    }
    return decode(bytes, length, QString());
}

Result<> CPicture::decode(const char* bytes, std::size_t length, const QString& name) {
    // Reads in place: the bytes stay the caller's for the whole call.
    QByteArray data = QByteArray::fromRawData(bytes, qsizetype(length));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Photos are often stored sideways with an orientation tag; show them upright.
    reader.setAutoTransform(true);

    if (!reader.canRead()) {
        return readerMissingFor(data)
                   ? failure(ErrorKind::Unspecified, PictureTexts::kNoInterfaceText)
                   : failure(ErrorKind::Malformed, PictureTexts::NotAPicture(name));
    }
    const QSize fullSize = reader.size();
    if (fullSize.isValid() && pixelCount(fullSize) > kMaxDecodedPixels) {
        reader.setScaledSize(reducedTo(fullSize, kMaxDecodedPixels));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        const bool tooLarge = fullSize.isValid() && (pixelCount(fullSize) > kMaxDecodedPixels ||
                                                     exceedsAllocationLimit(fullSize));
        return tooLarge ? failure(ErrorKind::TooLarge, PictureTexts::kNoMemoryText)
                        : failure(ErrorKind::Malformed, PictureTexts::Damaged(name));
    }

    // The formats QPainter draws fastest.
    m_image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
    // A header may claim an empty picture (a GIF's screen of width 0) and still
    // hold a frame: the frame's size is then the picture's.
    const QSize shownSize = fullSize.isEmpty() ? image.size() : fullSize;
    m_width = shownSize.width();
    m_height = shownSize.height();
    m_byteSize = int(length);
    return {};
}

bool CPicture::Render(QPainter& painter, const QRect& rect) const {
    if (!painter.isActive() || m_image.isNull()) {
        return false;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, m_image);
    painter.restore();
    return true;
}

void CPicture::Free() {
    m_image = QImage();
    m_height = 0;
    m_byteSize = 0;
    m_width = 0;
}

QImage CPicture::scaled(const QSize& size) const {
    if (m_image.isNull() || size.isEmpty()) {
        return {};
    }
    return m_image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
