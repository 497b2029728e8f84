#pragma once

#include <QImage>
#include <QString>
#include <cstddef>
#include <filesystem>
#include <functional>

class QPainter;
class QRect;
class QWidget;

// A JPG, BMP or GIF picture (or any other format Qt's image readers take), for
// the background of the show. It renders stretched into any rectangle, the
// aspect ratio not kept.
//
// Problems are reported to the operator through an error reporter, by default
// a message box with the caption "CPicture Error" and a stop icon; tests give a
// reporter that records the texts instead.
//
// Costs are bounded: files above kMaxFileBytes are refused, and a picture of
// more than kMaxDecodedPixels pixels is decoded reduced to that many pixels
// (it is only ever shown stretched to a screen), while width() and height()
// still report its full size.
class CPicture {
public:
    using ErrorReporter = std::function<void(const QString& text)>;

    static constexpr std::size_t kMaxFileBytes = std::size_t{128} * 1024 * 1024;
    static constexpr qint64 kMaxDecodedPixels = qint64{1} << 24; // 16.7 million

    static inline const QString kErrorCaption = QStringLiteral("CPicture Error");
    static inline const QString kNoMemoryText = QStringLiteral("Can not allocate enough memory\t");
    static inline const QString kNoInterfaceText =
        QStringLiteral("IPicture interface is not supported\t");

    // A reporter showing each text in a modal message box owned by `parent`
    // (which may be null, or go away before the box is needed).
    static ErrorReporter messageBoxReporter(QWidget* parent);

    explicit CPicture(ErrorReporter reporter = messageBoxReporter(nullptr));
    virtual ~CPicture() = default;

    void setErrorReporter(ErrorReporter reporter) { m_reporter = std::move(reporter); }

    // Reads and decodes the file. On any failure the reason is reported,
    // false is returned and no picture is held.
    bool Load(const std::filesystem::path& path);
    // Decodes a picture held in memory, with the same rules as Load.
    bool LoadFromBuffer(const char* bytes, std::size_t length);
    // Draws the picture stretched into `rect` with smooth filtering. False,
    // drawing nothing, when no picture is held or the painter is not active.
    bool Render(QPainter& painter, const QRect& rect) const;
    // Drops the picture; every size becomes 0.
    void Free();

    bool isLoaded() const { return !m_image.isNull(); }
    // The picture's size in pixels (upright, as shown).
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The number of bytes the picture was read from.
    int byteSize() const { return m_byteSize; }

    // The decoded picture, for callers that keep their own scaled copy (the
    // show draws the background every frame; stretching it once per window
    // size instead of per frame saves most of a frame's cost).
    const QImage& image() const { return m_image; }
    // The picture stretched to `size` with smooth filtering; null when empty.
    QImage scaled(const QSize& size) const;

private:
    bool decode(const char* bytes, std::size_t length, const QString& name);
    void report(const QString& text) const;

    ErrorReporter m_reporter;
    QImage m_image;
    int m_height = 0;
    int m_byteSize = 0;
    int m_width = 0;
};
