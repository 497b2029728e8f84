#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <vector>

// A PNG picture decoded with libpng into 32-bit pixels: rows from top to
// bottom, each pixel as the bytes blue, green, red and a fourth byte that holds
// the alpha of pictures with transparency and 0 for opaque ones.
//
// Every colour type decodes to 8 bits per channel: palettes and gray below 8
// bits are expanded, a transparency chunk becomes alpha, and 16-bit samples are
// scaled (not cut) to 8 bits so 16-bit pictures keep their true colours.
//
// Decoding is bounded: a picture wider or taller than kMaxSide, or with more
// than kMaxPixels pixels, is refused before anything is allocated for it, so a
// small file that inflates to gigabytes (a decompression bomb) costs nothing.
class CPngImage {
public:
    static constexpr std::uint32_t kMaxSide = 16384;
    static constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 25; // about 33.5 million

    CPngImage() = default;
    virtual ~CPngImage() = default;

    // True only if the file starts with the 8 bytes of the PNG signature.
    static bool IsPng(const std::filesystem::path& path);

    // Decodes the file. On failure (not a PNG, damaged, truncated, over the
    // bounds) returns false and the object holds no picture.
    bool Load(const std::filesystem::path& path);

    bool isLoaded() const { return m_loaded; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // width × height × 4 bytes: blue, green, red, alpha-or-0.
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    // True when the picture carries transparency (gray+alpha, RGBA, or a
    // transparency chunk); the fourth byte is then its alpha.
    bool hasAlpha() const { return m_hasAlpha; }

    // The picture for painting: Format_ARGB32 when it has transparency,
    // otherwise Format_RGB32. A null image when nothing is loaded.
    QImage toQImage() const;

private:
    void clear();

    bool m_loaded = false;
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
    bool m_hasAlpha = false;
};
