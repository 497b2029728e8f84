#include "CLotteryApp.h"
#include "FileIo.h"
#include "QtShell.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName("Zanfor");
    CLotteryApp app(FileIo::GetProgramFolder());
    QtShell shell;
    app.InitInstance(shell);
    return 0;
}
