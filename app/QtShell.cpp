#include "QtShell.h"

#include "CLotteryDlg.h"
#include "MessageBoxes.h"

QtShell::QtShell(RandomGenerator& random, const Clock& clock, SoundPlayer& sound)
    : m_random(random), m_clock(clock), m_sound(sound) {}

void QtShell::showMessage(const std::string& text, const std::string& caption, MessageIcon icon) {
    MessageBoxes::Show(nullptr, text, caption, icon);
}

void QtShell::showSplash(int displayMs) {
    // The splash closes by itself; start-up goes straight on to the main window.
    m_splash.ShowSplash(nullptr, QString(), displayMs);
}

void QtShell::runMainWindow(CLotteryApp& app) {
    CLotteryDlg dlg(app, m_random, m_clock, m_sound);
    dlg.DoModal();
}
