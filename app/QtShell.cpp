#include "QtShell.h"

#include "CLotteryDlg.h"
#include "QtText.h"

#include <QMessageBox>

void QtShell::showMessage(const std::string& text, const std::string& caption, MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::Warning,
                    QtText::fromGbk(caption), QtText::fromGbk(text), QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

void QtShell::showSplash(int /*displayMs*/) {}

void QtShell::runMainWindow(CLotteryApp& app) {
    CLotteryDlg dlg(app);
    dlg.DoModal();
}
