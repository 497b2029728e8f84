#pragma once

#include "base/Gbk.h"

#include <string>
#include <string_view>

// One prize of the prize table.
struct PrizeRecord {
    static constexpr std::size_t kMaxNameBytes = 51;
    static constexpr std::size_t kMaxImageBytes = 255;

    int totalCount = 0;  // winners still to draw
    int perCount = 0;    // winners drawn in one turn
    std::string name;    // GBK, at most kMaxNameBytes
    int drawnCount = 0;  // winners drawn so far; the next one is number drawnCount + 1
    std::string image;   // file under prize/, GBK, at most kMaxImageBytes; empty: no picture

    // Names and image files longer than their fields are cut at a character
    // boundary, never leaving half a GBK character.
    void setName(std::string_view text) {
        name = std::string(Gbk::cutAtCharBoundary(text, kMaxNameBytes));
    }
    void setImage(std::string_view text) {
        image = std::string(Gbk::cutAtCharBoundary(text, kMaxImageBytes));
    }

    bool operator==(const PrizeRecord& o) const {
        return totalCount == o.totalCount && perCount == o.perCount && name == o.name &&
               drawnCount == o.drawnCount && image == o.image;
    }
};
