#pragma once

#include "base/MessageIcon.h"

#include <string>

// What listening for voice commands asks of the show around it: the
// microphone, message boxes, the show's voice and pauses, the roll timer and
// the footer line. The draw itself is reached through SpokenCommands.
class VoiceHost {
public:
    virtual ~VoiceHost() = default;

    // The microphone: 16 kHz 16-bit mono in 4096-byte chunks, each handed to
    // VoiceCommands::OnWimData on the window's thread, in order. False, with
    // the reason (GBK), when there is no microphone to open.
    virtual bool openCapture(std::string& reason) = 0;
    // Stops capturing: the chunks still under way come back through OnWimData,
    // then VoiceCommands::OnWimClose follows. A microphone lost while
    // capturing (unplugged, the sound server gone) is told by
    // VoiceCommands::OnWimLost instead.
    virtual void resetCapture() = 0;
    // Releases the device; called from OnWimData once capturing has stopped.
    virtual void closeCapture() = 0;

    virtual void beep() = 0;
    virtual void showMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) = 0;

    // Speaks a GBK text, after what is still being said (it plays while the
    // show goes on).
    virtual void announce(const std::string& text) = 0;
    // True while an announcement is heard: the microphone would hear the show.
    virtual bool announcementPlaying() const = 0;
    // Waits at least this long, and until what was said has been heard; the
    // show keeps painting and rolling meanwhile.
    virtual void pause(int milliseconds) = 0;

    virtual void stopRollTimer() = 0;
    // Restarts the roll timer when a roll is still running and it is stopped.
    virtual void resumeRollTimer() = 0;
    // Repaints the footer line, where the voice text is drawn.
    virtual void invalidateFooter() = 0;
};
