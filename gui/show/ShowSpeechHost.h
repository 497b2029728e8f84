#pragma once

#include "base/MessageIcon.h"

#include <string>

// What the show's voice asks of the window that shows the draw: message
// boxes, the pauses of its spoken steps, the roll's frames and the footer
// line. The main window implements it; tests implement it without a window.
class ShowSpeechHost {
public:
    virtual ~ShowSpeechHost() = default;

    virtual void showMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) = 0;
    // At least this long, and until what was said has been heard; the show
    // keeps painting and rolling meanwhile, keys wait for its end.
    virtual void pause(int milliseconds) = 0;
    // The roll's frames: held while a listening's result is fetched.
    virtual void startRollTimer() = 0;
    virtual void stopRollTimer() = 0;
    virtual bool rollTimerActive() const = 0;
    // Repaints the footer line, where the voice text is drawn.
    virtual void invalidateFooter() = 0;
};
