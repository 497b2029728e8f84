#pragma once

#include "TempFolder.h"
#include "base/MessageIcon.h"
#include "settings/CLotteryApp.h"
#include "sheet/SheetContext.h"

#include <QImage>
#include <memory>
#include <string>
#include <vector>

// A show folder with the templates, the application's settings loaded from it,
// and a sheet context that records what the pages tell the show and the operator.
struct SheetFixture {
    // The style file's text; the template when empty.
    explicit SheetFixture(const std::string& styleFile = {});

    std::filesystem::path file(const char* utf8Name) const;
    std::string readFile(const char* utf8Name) const;
    // The value of a key in the style file, as GBK bytes.
    std::string styleValue(const char* section, const char* key) const;

    TempFolder folder;
    std::unique_ptr<CLotteryApp> app;
    SheetContext context;
    int repaints = 0;
    std::vector<QImage> backgrounds;
    std::vector<std::string> messages; // UTF-8
};
