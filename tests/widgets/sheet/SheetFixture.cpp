/*
 * Builds a draw test bed in a temporary folder. It writes the style and prize ini files, creates
 * the app and loads its display settings, and then builds a DrawCycle from the app's folder and
 * prize table. The context callbacks are redirected so that tests can count repaints and collect
 * backgrounds and messages.
 */
#include "SheetFixture.h"

#include "base/Gbk.h"
#include "settings/ProfileAccess.h"
#include "settings/Templates.h"

namespace {

// An empty styleFile uses the template. The app is handed back through the reference so the
// initializer list can fill it before the draw is built.
CLotteryApp& makeApp(std::unique_ptr<CLotteryApp>& app, const TempFolder& folder,
                     const std::string& styleFile) {
    WriteBytes(folder / "zanvor.ini", styleFile.empty() ? Templates::StyleTemplate() : styleFile);
    WriteBytes(folder / "lottery.ini", Templates::PrizeTemplate());
    app = std::make_unique<CLotteryApp>(folder.path());
    app->LoadDisplaySettings();
    return *app;
}

} // namespace

SheetFixture::SheetFixture(const std::string& styleFile)
    : app(nullptr), draw(makeDraw(makeApp(app, folder, styleFile))), context(*app, *draw) {
    draw->setMinimumRollMs(0);
    context.repaintShow = [this] { ++repaints; };
    context.showBackground = [this](const QImage& picture) { backgrounds.push_back(picture); };
    // Only the text is kept, converted from GBK to UTF-8; the title and icon are dropped.
    context.showMessage = [this](const std::string& text, const std::string&, MessageIcon) {
        messages.push_back(Gbk::toUtf8(text));
    };
}

std::unique_ptr<DrawCycle> SheetFixture::makeDraw(CLotteryApp& application) {
    return std::make_unique<DrawCycle>(application.folder(), application.prizeTable(), drawHost,
                                       random, clock);
}

// Returns whether LoadParticipants succeeded.
bool SheetFixture::startDraw() {
    return draw->LoadParticipants();
}

std::filesystem::path SheetFixture::file(const char* utf8Name) const {
    return folder / utf8Name;
}

std::string SheetFixture::readFile(const char* utf8Name) const {
    return ReadBytes(file(utf8Name));
}

// Reads back the style file written by makeApp.
std::string SheetFixture::styleValue(const char* section, const char* key) const {
    return ProfileAccess::ReadProfileValue(folder / "zanvor.ini", section, key);
}
