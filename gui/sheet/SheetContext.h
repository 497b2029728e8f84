#pragma once

#include "base/MessageIcon.h"

#include <QImage>
#include <functional>
#include <string>

class CLotteryApp;

// What the pages work on: the application's live settings, and how to tell the
// show behind the sheet that they changed. The sheet never sees the show
// itself; app/ fills these in.
struct SheetContext {
    using MessageFn =
        std::function<void(const std::string& text, const std::string& caption, MessageIcon)>;

    explicit SheetContext(CLotteryApp& application);

    CLotteryApp& app;
    // The show repaints with the live settings.
    std::function<void()> repaintShow = [] {};
    // The show takes a new background picture.
    std::function<void(const QImage&)> showBackground = [](const QImage&) {};
    // Whether a draw is rolling now: a new list waits until it stops.
    std::function<bool()> rollRunning = [] { return false; };
    // The show draws from the participant list file as it is now; false when
    // it could not take it.
    std::function<bool()> takeNewList = [] { return true; };
    // Tells the operator something (GBK texts); by default a message box over
    // the sheet.
    MessageFn showMessage;
};
