#pragma once

#include "CLotteryApp.h"

// The Qt side of start-up: message boxes, the splash, the main window.
class QtShell : public CLotteryApp::Shell {
public:
    void showMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override;
    void showSplash(int displayMs) override;
    void runMainWindow(CLotteryApp& app) override;
};
