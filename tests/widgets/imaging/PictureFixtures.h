#pragma once

#include <QByteArray>
#include <filesystem>

// Small picture files written by the tests themselves, so every fixture shows
// in the test source exactly which bytes it holds.
namespace PictureFixtures {

// A PNG as libpng writes it. `rows` holds the packed sample bytes of all rows
// one after the other, 16-bit samples big-endian as in the file.
struct PngSpec {
    int width = 0;
    int height = 0;
    int colorType = 0; // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    QByteArray rows;
    QByteArray palette;       // RGB triples, for palette pictures
    QByteArray paletteAlpha;  // tRNS alpha of the first palette entries
    int transparentGray = -1; // tRNS gray value of gray pictures
};

// Writes the PNG; returns false (and fails the test at the caller) when libpng
// refuses the description.
bool writePng(const std::filesystem::path& path, const PngSpec& spec);

// The bytes of a GIF (89a, one frame, global colour table of 4 entries) of
// `width` × `height` pixels whose colour indices are `indices`, row by row.
QByteArray gifBytes(int width, int height, const QByteArray& rgbPalette4,
                    const QByteArray& indices);

} // namespace PictureFixtures
