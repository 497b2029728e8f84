#include "QtShell.h"
#include "base/Clock.h"
#include "base/FileIo.h"
#include "base/RandomGenerator.h"
#include "platform/FontSetup.h"
#include "platform/SoundPlayer.h"
#include "settings/CLotteryApp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zanfor"));
    FontSetup::installSubstitutions();

    RandomGenerator random; // the show's one generator, never seeded
    SystemClock clock;
    SoundPlayer sound;
    CLotteryApp app(FileIo::GetProgramFolder());
    QtShell shell(random, clock, sound);
    // A show that start-up refused to run ends with a failure status, so a
    // script or a launcher can tell.
    return app.InitInstance(shell) ? 0 : 1;
}
