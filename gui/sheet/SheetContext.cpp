#include "sheet/SheetContext.h"

#include "widgets/MessageBoxes.h"

#include <QApplication>

SheetContext::SheetContext(CLotteryApp& application)
    : app(application),
      showMessage([](const std::string& text, const std::string& caption, MessageIcon icon) {
          MessageBoxes::Show(QApplication::activeModalWidget(), text, caption, icon);
      }) {}
