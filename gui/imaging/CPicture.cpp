#include "imaging/CPicture.h"

#include "base/FileIo.h"

#include <QBuffer>
#include <QImageReader>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <cmath>
#include <string>

namespace {

// The longest file error text a message box shows.
constexpr int kMaxFileErrorChars = 255;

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

bool exceedsAllocationLimit(const QSize& size) {
    const qint64 limitBytes = qint64{QImageReader::allocationLimit()} * 1024 * 1024;
    return limitBytes > 0 && pixelCount(size) * 4 > limitBytes;
}

} // namespace

CPicture::ErrorReporter CPicture::messageBoxReporter(QWidget* parent) {
    return [owner = QPointer<QWidget>(parent)](const QString& text) {
        QMessageBox box(QMessageBox::Critical, kErrorCaption, text, QMessageBox::Ok, owner.data());
        box.setWindowFlag(Qt::WindowStaysOnTopHint); // never hidden behind the full-screen show
        box.exec();
    };
}

CPicture::CPicture(ErrorReporter reporter) : m_reporter(std::move(reporter)) {}

bool CPicture::Load(const std::filesystem::path& path) {
    Free();
    std::string bytes;
    const FileIo::Result read = FileIo::ReadFile(path, bytes, kMaxFileBytes);
    if (!read) {
        report(QString::fromUtf8(read.error.data(), qsizetype(read.error.size()))
                   .left(kMaxFileErrorChars));
        return false;
    }
    return decode(bytes.data(), bytes.size(), QString::fromStdString(path.string()));
}

bool CPicture::LoadFromBuffer(const char* bytes, std::size_t length) {
    Free();
    if (length > kMaxFileBytes) {
        report(kNoMemoryText);
        return false;
    }
    return decode(bytes, length, QString());
}

bool CPicture::decode(const char* bytes, std::size_t length, const QString& name) {
    // Reads in place: the bytes stay the caller's for the whole call.
    QByteArray data = QByteArray::fromRawData(bytes, qsizetype(length));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Photos are often stored sideways with an orientation tag; show them upright.
    reader.setAutoTransform(true);

    if (!reader.canRead()) {
        report(readerMissingFor(data)
                   ? kNoInterfaceText
                   : QStringLiteral("%1 is not a picture that can be shown\t")
                         .arg(name.isEmpty() ? QStringLiteral("The data") : name));
        return false;
    }
    const QSize fullSize = reader.size();
    if (fullSize.isValid() && pixelCount(fullSize) > kMaxDecodedPixels) {
        reader.setScaledSize(reducedTo(fullSize, kMaxDecodedPixels));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        const bool tooLarge = fullSize.isValid() && (pixelCount(fullSize) > kMaxDecodedPixels ||
                                                     exceedsAllocationLimit(fullSize));
        report(tooLarge ? kNoMemoryText
                        : QStringLiteral("%1 is damaged and can not be shown\t")
                              .arg(name.isEmpty() ? QStringLiteral("The picture") : name));
        return false;
    }

    // The formats QPainter draws fastest.
    m_image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32);
    const QSize shownSize = fullSize.isValid() ? fullSize : image.size();
    m_width = shownSize.width();
    m_height = shownSize.height();
    m_byteSize = int(length);
    return true;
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

void CPicture::report(const QString& text) const {
    if (m_reporter) {
        m_reporter(text);
    }
}
