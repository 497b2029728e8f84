/*
 * Qt start-up shell: it keeps references to the random generator, clock and sound player for the
 * show window that runMainWindow builds, and owns the splash, which that window's layout signal
 * raises.
 */
#pragma once

#include "settings/CLotteryApp.h"
#include "widgets/CSplashScreen.h"

class Clock;
class RandomGenerator;
class SoundPlayer;

// The Qt side of start-up: message boxes, the splash, the main window.
class QtShell : public CLotteryApp::Shell {
public:
    QtShell(RandomGenerator& random, const Clock& clock, SoundPlayer& sound);

    void showMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override;
    void showSplash(int displayMs) override;
    bool runMainWindow(CLotteryApp& app) override;

private:
    RandomGenerator& m_random;
    const Clock& m_clock;
    SoundPlayer& m_sound;
    CSplashScreen m_splash;
};
