#pragma once

#include "SheetFixture.h"
#include "TempFolder.h"
#include "sheet/CPpWinner.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The winners tab with its recording context, over a draw that has read the
// list "old", and a folder the operator's files are picked from.
struct WinnerPageRig {
    static constexpr char kList[] = "抽奖名单.txt";

    SheetFixture f;
    std::unique_ptr<CPpWinner> page;
    TempFolder picked;

    WinnerPageRig() {
        WriteBytes(f.file(kList), "old\r\n");
        f.startDraw();
        page = std::make_unique<CPpWinner>(f.context);
    }
    // What the draw draws from now.
    std::vector<std::string> pool() const { return f.draw->pool(); }
    std::filesystem::path pick(const char* name, const std::string& bytes) {
        WriteBytes(picked / name, bytes);
        return picked / name;
    }
};
