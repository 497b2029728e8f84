/*
 * Binds the application and the draw, and by default shows messages in a box over the currently
 * active modal window.
 */
#include "sheet/SheetContext.h"

#include "widgets/MessageBoxes.h"

#include <QApplication>

SheetContext::SheetContext(CLotteryApp& application, DrawRequests& drawRequests)
    : app(application), draw(drawRequests),
      showMessage([](const std::string& text, const std::string& caption, MessageIcon icon) {
          MessageBoxes::Show(QApplication::activeModalWidget(), text, caption, icon);
      }) {}
