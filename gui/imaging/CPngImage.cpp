#include "imaging/CPngImage.h"

#include "base/FileIo.h"

#include <cstdio>
#include <memory>
#include <new>
#include <png.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSignatureBytes = 8;
// Signature, IHDR length and type, then the width and height of the picture.
constexpr std::size_t kHeaderBytes = 24;
// Ancillary chunks (ICC profiles, compressed text) may not inflate beyond this.
constexpr png_alloc_size_t kMaxChunkBytes = 8 * 1024 * 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The pixels of one decode, moved into the image only when all went well.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool hasAlpha = false;
};

// A damaged picture is an ordinary event here (it shows the previous picture
// instead), so libpng's messages stay off the console.
[[noreturn]] void abandonDecode(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// Checks the signature and the picture size in the IHDR chunk, which a valid
// PNG must start with, then rewinds the file for libpng. Checking the size up
// front keeps libpng from allocating the rows of an absurd picture.
bool headerWithinBounds(std::FILE* file) {
    unsigned char header[kHeaderBytes];
    const std::size_t got = std::fread(header, 1, kHeaderBytes, file);
    if (got < kHeaderBytes || png_sig_cmp(header, 0, kSignatureBytes) != 0) {
        return false;
    }
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
        return false;
    }
    const std::uint64_t width = bigEndian32(header + 16);
    const std::uint64_t height = bigEndian32(header + 20);
    if (width > CPngImage::kMaxSide || height > CPngImage::kMaxSide ||
        width * height > CPngImage::kMaxPixels) {
        return false;
    }
    return std::fseek(file, 0, SEEK_SET) == 0;
}

// libpng reports errors by jumping back here; nothing in this function needs
// unwinding, so the jump is safe. Returns false when libpng gave up.
bool readWholeImage(png_structp png, png_infop info, std::FILE* file) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_set_user_limits(png, CPngImage::kMaxSide, CPngImage::kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    // Text, time stamps and the like are never shown, and libpng reads a text
    // chunk after the pixels into a buffer of the length its header claims
    // (two gigabytes in a damaged 300-byte file) before finding the file
    // ends: such chunks are skipped unread.
    static constexpr png_byte kIgnoredChunks[] = {'t', 'E', 'X', 't', '\0', 'z', 'T', 'X', 't', '\0',
                                                  'i', 'T', 'X', 't', '\0', 't', 'I', 'M', 'E', '\0',
                                                  's', 'P', 'L', 'T', '\0', 'e', 'X', 'I', 'f', '\0'};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks,
                                sizeof kIgnoredChunks / 5);
    // EXPAND: palette to RGB, gray below 8 bits to 8 bits, tRNS to alpha.
    // SCALE_16: 16-bit samples to 8 bits with rounding, so every colour type
    // below arrives with one byte per channel.
    png_read_png(png, info, PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_SCALE_16, nullptr);
    return true;
}

// Converts libpng's rows (after the transforms) into blue, green, red, fourth
// byte. May throw std::bad_alloc.
bool convertRows(png_structp png, png_infop info, Decoded& out) {
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const png_byte colorType = png_get_color_type(png, info);
    const png_byte channels = png_get_channels(png, info);
    png_bytepp rows = png_get_rows(png, info);
    if (width == 0 || height == 0 || rows == nullptr || png_get_bit_depth(png, info) != 8 ||
        png_get_rowbytes(png, info) < std::size_t{width} * channels) {
        return false;
    }
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB_ALPHA:
        break;
    default:
        return false;
    }

    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    out.pixels.assign(std::size_t{width} * height * 4, 0);
    for (png_uint_32 y = 0; y < height; ++y) {
        const png_byte* src = rows[y];
        std::uint8_t* dst = out.pixels.data() + std::size_t{y} * width * 4;
        for (png_uint_32 x = 0; x < width; ++x, dst += 4) {
            switch (colorType) {
            case PNG_COLOR_TYPE_GRAY:
                dst[0] = dst[1] = dst[2] = src[x];
                dst[3] = 0;
                break;
            case PNG_COLOR_TYPE_RGB:
                dst[0] = src[3 * x + 2];
                dst[1] = src[3 * x + 1];
                dst[2] = src[3 * x];
                dst[3] = 0;
                break;
            case PNG_COLOR_TYPE_GRAY_ALPHA:
                dst[0] = dst[1] = dst[2] = src[2 * x];
                dst[3] = src[2 * x + 1];
                break;
            default: // PNG_COLOR_TYPE_RGB_ALPHA
                dst[0] = src[4 * x + 2];
                dst[1] = src[4 * x + 1];
                dst[2] = src[4 * x];
                dst[3] = src[4 * x + 3];
                break;
            }
        }
    }
    return true;
}

bool decode(std::FILE* file, Decoded& out) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, abandonDecode, ignoreWarning);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    bool ok = false;
    if (readWholeImage(png, info, file)) {
        try {
            ok = convertRows(png, info, out);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

} // namespace

bool CPngImage::IsPng(const fs::path& path) {
    FilePtr file(FileIo::OpenStdioFile(path, "rb"));
    if (!file) {
        return false;
    }
    unsigned char signature[kSignatureBytes];
    return std::fread(signature, 1, kSignatureBytes, file.get()) == kSignatureBytes &&
           png_sig_cmp(signature, 0, kSignatureBytes) == 0;
}

bool CPngImage::Load(const fs::path& path) {
    clear();
    FilePtr file(FileIo::OpenStdioFile(path, "rb"));
    if (!file || !headerWithinBounds(file.get())) {
        return false;
    }
    Decoded decoded;
    if (!decode(file.get(), decoded)) {
        return false;
    }
    m_width = decoded.width;
    m_height = decoded.height;
    m_pixels = std::move(decoded.pixels);
    m_hasAlpha = decoded.hasAlpha;
    m_loaded = true;
    return true;
}

QImage CPngImage::toQImage() const {
    if (!m_loaded) {
        return {};
    }
    QImage image(m_width, m_height, m_hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    const std::uint8_t* src = m_pixels.data();
    for (int y = 0; y < m_height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < m_width; ++x, src += 4) {
            line[x] = qRgba(src[2], src[1], src[0], m_hasAlpha ? src[3] : 0xff);
        }
    }
    return image;
}

void CPngImage::clear() {
    m_loaded = false;
    m_width = 0;
    m_height = 0;
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_hasAlpha = false;
}
