#pragma once

#include "base/MessageIcon.h"
#include "base/Result.h"
#include "widgets/SheetPlacement.h"

#include <QImage>
#include <functional>
#include <string>

class CLotteryApp;
class DrawRequests;

// What the pages work on: the application's live settings, the running draw
// (which makes every change of the list and the prize table, or refuses it),
// and how to tell the show behind the sheet that the looks changed. The sheet
// never sees the show's window itself; app/ fills these in.
struct SheetContext {
    using MessageFn =
        std::function<void(const std::string& text, const std::string& caption, MessageIcon)>;

    SheetContext(CLotteryApp& application, DrawRequests& drawRequests);

    CLotteryApp& app;
    // Imports, the prize table's Apply and prize pictures go through the draw.
    DrawRequests& draw;
    // The show repaints with the live settings.
    std::function<void()> repaintShow = [] {};
    // What of the show must stay in view while the sheet is open (screen
    // coordinates); by default nothing, and the sheet opens over its parent.
    std::function<SheetPlacement::Show()> showInView;
    // The show goes to the screen the live settings name now.
    std::function<void()> moveShow = [] {};
    // The show takes a new background picture.
    std::function<void(const QImage&)> showBackground = [](const QImage&) {};
    // Tells the operator something (GBK texts); by default a message box over
    // the sheet.
    MessageFn showMessage;
    // Says a text (GBK) in the show's own voice, or says why it cannot now.
    // Unset where there is no show to speak: the pages say so.
    std::function<Result<>(const std::string& gbkText)> speak;
};
