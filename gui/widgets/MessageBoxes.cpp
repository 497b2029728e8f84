#include "widgets/MessageBoxes.h"

#include "base/Gbk.h"
#include "platform/QtText.h"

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

int run(QWidget* parent, const std::string& text, const std::string& caption, MessageIcon icon,
        QMessageBox::StandardButtons buttons) {
    std::fprintf(stderr, "zanfor: %s: %s\n", Gbk::toUtf8(caption).c_str(),
                 Gbk::toUtf8(text).c_str());
    std::fflush(stderr);
    QMessageBox box(boxIcon(icon), QtText::fromGbk(caption), QtText::fromGbk(text), buttons,
                    parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec();
}

} // namespace

namespace MessageBoxes {

void Show(QWidget* parent, const std::string& text, const std::string& caption, MessageIcon icon) {
    run(parent, text, caption, icon, QMessageBox::Ok);
}

bool AskYesNo(QWidget* parent, const std::string& text, const std::string& caption) {
    return run(parent, text, caption, MessageIcon::Question,
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace MessageBoxes
