#include "QtShell.h"
#include "base/Clock.h"
#include "base/FileIo.h"
#include "base/Gbk.h"
#include "base/ParentConsole.h"
#include "base/RandomGenerator.h"
#include "draw/CheckTexts.h"
#include "draw/ShowCheck.h"
#include "platform/FontSetup.h"
#include "platform/SoundPlayer.h"
#include "platform/UiLanguage.h"
#include "settings/CLotteryApp.h"
#include "settings/ShowFolder.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// zanfor --check [folder]: whether the show in the folder (the program folder
// unless one is given) is whole. No window: it runs where there is no display.
// Exit status 0 when whole, 1 with the differences listed.
int runCheck(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "%s\n",
                     Gbk::toUtf8(CheckTexts::NotAFolder(FileIo::ToGbkText(folder))).c_str());
        return 1;
    }
    const ShowCheck::Report report =
        ShowCheck::Reconcile(ShowCheck::Read(ShowCheck::PathsOf(ShowFolder(folder))));
    std::fputs(Gbk::toUtf8(report.text()).c_str(), stdout);
    return report.whole() ? 0 : 1;
}

constexpr char kUsage[] = "usage: zanfor [--folder SHOW-FOLDER] [--check [SHOW-FOLDER]]\n";

// The show folder: the executable's own, as it has always been, unless
// --folder names another (the installed program keeps its shows in the
// operator's home). The option is taken out of the arguments Qt sees, and
// out of their paths.
std::filesystem::path takeFolderOption(int& argc, char* argv[],
                                       std::vector<std::filesystem::path>& paths) {
    if (argc >= 3 && std::strcmp(argv[1], "--folder") == 0) {
        const std::filesystem::path folder = std::filesystem::absolute(paths[2]);
        for (int i = 3; i <= argc; ++i) {
            argv[i - 2] = argv[i]; // argv[argc] is the terminating null
        }
        paths.erase(paths.begin() + 1, paths.begin() + 3);
        argc -= 2;
        return folder;
    }
    return FileIo::GetProgramFolder();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "--folder") == 0) {
        ParentConsole::attach();
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<std::filesystem::path> paths = FileIo::CommandLinePaths(argc, argv);
    const std::filesystem::path folder = takeFolderOption(argc, argv, paths);
    if (argc >= 2 && std::strcmp(argv[1], "--check") == 0) {
        ParentConsole::attach();
        if (argc > 3) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        return runCheck(argc == 3 ? paths[2] : folder);
    }

    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zanfor"));
    FontSetup::installSubstitutions();
    FontSetup::installUiFont();
    UiLanguage::installChinese(qtApp); // says so itself when it cannot

    // The classic draw's generator, never seeded (DRAWMODE=CLASSIC); the fair
    // draw, the default, keys itself from the system.
    RandomGenerator random;
    SystemClock clock;
    SoundPlayer sound;
    CLotteryApp app(folder);
    QtShell shell(random, clock, sound);
    // A show that start-up refused to run ends with a failure status, so a
    // script or a launcher can tell.
    return app.InitInstance(shell) ? 0 : 1;
}
