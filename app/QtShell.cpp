#include "QtShell.h"

#include "CLotteryDlg.h"
#include "Gbk.h"
#include "QtText.h"

#include <QMessageBox>

#include <cstdio>

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::Warning;
}

} // namespace

void QtShell::showMessage(const std::string& text, const std::string& caption, MessageIcon icon) {
    // What the operator is told also goes to standard error, so a start that
    // ends with a message leaves a trace where no one saw the box.
    std::fprintf(stderr, "zanfor: %s: %s\n", Gbk::toUtf8(caption).c_str(),
                 Gbk::toUtf8(text).c_str());
    std::fflush(stderr);
    QMessageBox box(boxIcon(icon), QtText::fromGbk(caption), QtText::fromGbk(text),
                    QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

void QtShell::showSplash(int /*displayMs*/) {}

void QtShell::runMainWindow(CLotteryApp& app) {
    CLotteryDlg dlg(app);
    dlg.DoModal();
}
