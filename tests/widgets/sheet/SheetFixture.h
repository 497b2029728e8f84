#pragma once

#include "FakeClock.h"
#include "RecordingHost.h"
#include "TempFolder.h"
#include "base/MessageIcon.h"
#include "base/RandomGenerator.h"
#include "draw/DrawCycle.h"
#include "settings/CLotteryApp.h"
#include "sheet/SheetContext.h"

#include <QImage>
#include <memory>
#include <string>
#include <vector>

// A show folder with the templates, the application's settings loaded from it,
// the draw on it (its host recording, its participants not read until
// startDraw), and a sheet context that records what the pages tell the show
// and the operator.
struct SheetFixture {
    // The style file's text; the template when empty.
    explicit SheetFixture(const std::string& styleFile = {});

    std::filesystem::path file(const char* utf8Name) const;
    std::string readFile(const char* utf8Name) const;
    // The value of a key in the style file, as GBK bytes.
    std::string styleValue(const char* section, const char* key) const;

    // Reads the participant list into the draw, as the show's start does.
    bool startDraw();
    std::unique_ptr<DrawCycle> makeDraw(CLotteryApp& application);

    TempFolder folder;
    std::unique_ptr<CLotteryApp> app;
    RecordingHost drawHost;
    RandomGenerator random;
    FakeClock clock{2014, 12, 31, 20, 30, 0};
    std::unique_ptr<DrawCycle> draw;
    SheetContext context;
    int repaints = 0;
    std::vector<QImage> backgrounds;
    std::vector<std::string> messages; // UTF-8
};
