#pragma once

#include "base/Result.h"

#include <QImage>
#include <QString>
#include <cstddef>
#include <filesystem>

class QPainter;
class QRect;

// A JPG, BMP or GIF picture (or any other format Qt's image readers take), for
// the background of the show. It renders stretched into any rectangle, the
// aspect ratio not kept.
//
// A picture that cannot be shown fails with the text the operator is told
// (PictureTexts, UTF-8); the window that asked shows it.
//
// Costs are bounded: files above kMaxFileBytes are refused, and a picture of
// more than kMaxDecodedPixels pixels is decoded reduced to that many pixels
// (it is only ever shown stretched to a screen), while width() and height()
// still report its full size.
class CPicture {
public:
    static constexpr std::size_t kMaxFileBytes = std::size_t{128} * 1024 * 1024;
    static constexpr qint64 kMaxDecodedPixels = qint64{1} << 24; // 16.7 million

    CPicture() = default;
    virtual ~CPicture() = default;

    // Reads and decodes the file. On any failure no picture is held.
    Result<> Load(const std::filesystem::path& path);
    // Decodes a picture held in memory, with the same rules as Load.
    Result<> LoadFromBuffer(const char* bytes, std::size_t length);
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
    Result<> decode(const char* bytes, std::size_t length, const QString& name);
    QImage m_image;
    int m_height = 0;
    int m_byteSize = 0;
    int m_width = 0;
};
