/*
 * Writes the tests' picture fixtures from their description: a PNG through libpng, and a GIF
 * assembled byte by byte in memory. writePng checks that the row bytes fit the described size and
 * makes a writable copy with one pointer per row. It then lets writeAll set the header, palette
 * and transparency and write the rows inside libpng's error jump. The libpng structures are
 * destroyed before the file is closed, and success needs both the write and the close. gifBytes
 * lays out the GIF blocks in order and encodes the indices as an LZW stream whose code table never
 * grows.
 */
#include "PictureFixtures.h"

#include "base/FileIo.h"

#include <cstdio>
#include <png.h>
#include <vector>

namespace PictureFixtures {
namespace {

// Samples per pixel for each PNG colour type. Gray and palette pictures fall to the default of 1.
int channelsOf(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

// Nothing in here needs unwinding, so libpng may jump back to the setjmp.
bool writeAll(png_structp png, png_infop info, std::FILE* file, const PngSpec& spec,
              const std::vector<png_bytep>& rowPointers) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(spec.width),
                 static_cast<png_uint_32>(spec.height), spec.bitDepth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Only whole RGB triples become entries: 7 palette bytes give 2 entries and the seventh byte
    // is dropped.
    for (int i = 0; i + 2 < spec.palette.size(); i += 3) {
        palette.push_back({static_cast<png_byte>(spec.palette[i]),
                           static_cast<png_byte>(spec.palette[i + 1]),
                           static_cast<png_byte>(spec.palette[i + 2])});
    }
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    if (!spec.paletteAlpha.isEmpty()) {
        png_set_tRNS(png, info, reinterpret_cast<png_const_bytep>(spec.paletteAlpha.constData()),
                     static_cast<int>(spec.paletteAlpha.size()), nullptr);
    }
    // A negative value means no transparent gray, which is why the field defaults to -1.
    if (spec.transparentGray >= 0) {
        png_color_16 gray{};
        gray.gray = static_cast<png_uint_16>(spec.transparentGray);
        png_set_tRNS(png, info, nullptr, 0, &gray);
    }
    // The rows go out as they are (identity transform), so 16-bit samples must already be in file
    // order.
    png_set_rows(png, info, const_cast<png_bytepp>(rowPointers.data()));
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

} // namespace

bool writePng(const std::filesystem::path& path, const PngSpec& spec) {
    // Bits per row rounded up to whole bytes: width 5 at 1 bit per palette sample gives (5 + 7) /
    // 8 = 1 byte, and width 3 RGB at 16 bits gives 144 bits, which is 18 bytes.
    const int rowBytes = (spec.width * channelsOf(spec.colorType) * spec.bitDepth + 7) / 8;
    // Rows of the wrong total length are refused before any file is created.
    if (spec.rows.size() != qsizetype{rowBytes} * spec.height) {
        return false;
    }
    QByteArray rows = spec.rows; // libpng wants writable row pointers
    std::vector<png_bytep> rowPointers;
    for (int y = 0; y < spec.height; ++y) {
        rowPointers.push_back(reinterpret_cast<png_bytep>(rows.data()) + y * rowBytes);
    }
    std::FILE* file = FileIo::OpenStdioFile(path, "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // When either libpng structure could not be made, nothing is written and the result is false;
    // the file is still closed below.
    const bool ok = info != nullptr && writeAll(png, info, file, spec, rowPointers);
    png_destroy_write_struct(&png, &info);
    // fclose runs even when writing failed, so the file is never left open.
    return std::fclose(file) == 0 && ok;
}

QByteArray gifBytes(int width, int height, const QByteArray& rgbPalette4,
                    const QByteArray& indices) {
    auto le16 = [](QByteArray& out, int v) {
        out.append(static_cast<char>(v & 0xff));
        out.append(static_cast<char>((v >> 8) & 0xff));
    };
    QByteArray gif("GIF89a");
    le16(gif, width);
    le16(gif, height);
    gif.append('\x91'); // global colour table of 4 entries
    gif.append('\0');   // background colour index
    gif.append('\0');   // pixel aspect ratio
    gif.append(rgbPalette4.left(12).leftJustified(12, '\0'));
    gif.append('\x2c'); // image descriptor
    le16(gif, 0);
    le16(gif, 0);
    le16(gif, width);
    le16(gif, height);
    // Packed field of the image descriptor: no local colour table, not interlaced.
    gif.append('\0');

    // LZW with a minimum code size of 2: 3-bit codes, clear = 4, end = 5. A
    // clear code before every second literal keeps the code size at 3 bits,
    // so the stream needs no dictionary at all.
    constexpr int kClear = 4;
    constexpr int kEnd = 5;
    QByteArray packed;
    unsigned bitBuffer = 0;
    int bitCount = 0;
    auto put = [&](int code) {
        // Codes are packed least significant bit first, and each whole byte leaves as soon as 8
        // bits are waiting.
        bitBuffer |= static_cast<unsigned>(code) << bitCount;
        bitCount += 3;
        while (bitCount >= 8) {
            packed.append(static_cast<char>(bitBuffer & 0xff));
            bitBuffer >>= 8;
            bitCount -= 8;
        }
    };
    // For 15 indices this puts 8 clears, 15 literals and the end code: 24 codes of 3 bits, which
    // is exactly 9 bytes with no bits left over.
    for (int i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0) {
            put(kClear);
        }
        // Only the low two bits of an index are kept, since the table has 4 entries.
        put(indices[i] & 3);
    }
    put(kEnd);
    // A partly filled last byte is sent with its unused high bits zero.
    if (bitCount > 0) {
        packed.append(static_cast<char>(bitBuffer & 0xff));
    }
    // LZW minimum code size, the 2 the codes above are built on.
    gif.append('\x02');
    // The stream goes out in sub-blocks of at most 255 bytes, each after its length byte. The
    // zero-length block ends the image data, and 0x3b ends the file.
    for (int at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        gif.append(static_cast<char>(block.size()));
        gif.append(block);
    }
    gif.append('\0');
    gif.append('\x3b');
    return gif;
}

} // namespace PictureFixtures
