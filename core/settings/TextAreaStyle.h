#pragma once

#include <cstdint>
#include <string>

// Font, colour and rectangle of one of the three text areas of the show.
struct TextAreaStyle {
    std::string fontName;    // face name, GBK
    int fontSize = 0;        // character cell height in pixels
    std::uint32_t color = 0; // 0x00BBGGRR
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0; // in the list area: the height of one row

    bool operator==(const TextAreaStyle& o) const {
        return fontName == o.fontName && fontSize == o.fontSize && color == o.color &&
               left == o.left && top == o.top && width == o.width && height == o.height;
    }
};
