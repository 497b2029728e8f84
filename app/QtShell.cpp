#include "QtShell.h"

#include "draw/DrawCycle.h"
#include "settings/NameReadingsTexts.h"
#include "sheet/SheetLauncher.h"
#include "show/CLotteryDlg.h"
#include "show/ShowSpeech.h"
#include "speech/SpeechTexts.h"
#include "widgets/MessageBoxes.h"

QtShell::QtShell(RandomGenerator& random, const Clock& clock, SoundPlayer& sound)
    : m_random(random), m_clock(clock), m_sound(sound) {}

void QtShell::showMessage(const std::string& text, const std::string& caption, MessageIcon icon) {
    MessageBoxes::Show(nullptr, text, caption, icon);
}

void QtShell::showSplash(int displayMs) {
    // The splash closes by itself; start-up goes straight on to the main window.
    m_splash.ShowSplash(nullptr, QString(), displayMs);
}

bool QtShell::runMainWindow(CLotteryApp& app) {
    // Alt+F4 in a start-up message ends the program before the show begins.
    if (MessageBoxes::EndRequested()) {
        return true;
    }
    CLotteryDlg dlg(app, m_random, m_clock, m_sound);
    // The show's window goes on top when it is laid out; the splash stays
    // above it for the rest of its time.
    QObject::connect(&dlg, &CLotteryDlg::laidOut, &m_splash, [this] {
        if (m_splash.isVisible()) {
            m_splash.raise();
        }
    });
    // The settings sheet edits the live settings the show paints from, and
    // tells the show to repaint; the two never see each other.
    // Changes of the list and the prize table are the draw's to make.
    SheetContext context(app, dlg.cycle());
    context.repaintShow = [&dlg] { dlg.applyLooks(); };
    context.showBackground = [&dlg](const QImage& picture) { dlg.setBackgroundPicture(picture); };
    context.showInView = [&dlg] { return dlg.showInView(); };
    context.moveShow = [&dlg] { dlg.placeOnChosenScreen(); };
    // The voice page reads a few names in the show's own voice, never over a
    // roll, whose drum it would cut; a failed synthesis is said, as the
    // show's speech status says it.
    context.speak = [&dlg](const std::string& gbkText) -> Result<> {
        if (dlg.cycle().anyRoll()) {
            return Result<>::failure(NameReadingsTexts::NotDuringARoll());
        }
        dlg.speech().Announce(gbkText);
        if (dlg.speech().statusText() != SpeechTexts::Synthesised()) {
            return Result<>::failure(dlg.speech().statusText());
        }
        return {};
    };
    SheetLauncher sheets(context, &dlg);
    QObject::connect(&dlg, &CLotteryDlg::showDataDidChange, &sheets,
                     &SheetLauncher::showDataChanged);
    // Queued: the hot key arrives inside the X11 event filter, which must
    // return before the sheet's own event loop starts.
    QObject::connect(&dlg, &CLotteryDlg::settingsRequested, &sheets, &SheetLauncher::open,
                     Qt::QueuedConnection);
    return dlg.DoModal() != CLotteryDlg::kShowRefused;
}
