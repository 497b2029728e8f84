#include "CLotteryApp.h"
#include "Clock.h"
#include "FileIo.h"
#include "FontSetup.h"
#include "QtShell.h"
#include "RandomGenerator.h"
#include "SoundPlayer.h"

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
    app.InitInstance(shell);
    return 0;
}
