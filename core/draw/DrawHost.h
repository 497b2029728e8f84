#pragma once

#include "base/MessageIcon.h"

#include <filesystem>
#include <string>
#include <vector>

// Everything the draw cycle asks of the window that shows it. The main window
// implements it with Qt; the tests implement it with a recording fake.
class DrawHost {
public:
    virtual ~DrawHost() = default;

    // A message box with an OK button ("提示" / "警告" captions come with the text).
    virtual void showMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) = 0;
    // A Yes/No question; true for Yes.
    virtual bool askYesNo(const std::string& text, const std::string& caption) = 0;

    // Plays a sound file of the program folder. Looping ("drum.wav") it is
    // the roll's sound: it waits while the show speaks. Once ("gong.wav") it
    // sounds at once and ends the looping one. Nothing cuts a spoken line.
    virtual void playSound(const std::string& fileName, bool loop) = 0;

    // The 10 ms roll timer; every tick calls DrawCycle::RollTick.
    virtual void startRollTimer() = 0;
    virtual void stopRollTimer() = 0;

    // The draw's one timer, whose meaning is the draw's phase: it cancels an
    // absent mark left without a key, and ends a roll whose stop was asked
    // too early. After this many milliseconds the host calls
    // DrawCycle::OnPhaseTimeout once. Starting it again restarts it.
    virtual void startPhaseTimer(int milliseconds) = 0;
    virtual void stopPhaseTimer() = 0;

    // Repaint requests: the prompt area, and list rows 0 … rowCount − 1.
    virtual void invalidatePrompt() = 0;
    virtual void invalidateListRows(int rowCount) = 0;

    // The prize picture control.
    virtual void setPrizePictureVisible(bool visible) = 0;
    virtual void showPrizePicture(const std::filesystem::path& pngFile) = 0;

    // The winners scroller.
    virtual void setScrollerLines(const std::vector<std::string>& lines) = 0;
    virtual void setScrollerStep(int pixels) = 0;
    virtual void setScrollerVisible(bool visible) = 0;
    virtual void startScrollerTimer() = 0; // 75 ms frames
    virtual void stopScrollerTimer() = 0;

    // Speaks a GBK text, after what is still being said, and returns while
    // it is heard.
    virtual void announce(const std::string& text) = 0;
    // The pause after an announcement: at least this long, and until what
    // was announced has been heard to its end, so the next step (the drum,
    // the next line) never cuts it.
    virtual void pause(int milliseconds) = 0;
    // Speaks "获奖人员名单如下：" after a turn. The winners' list lines (GBK)
    // come along for a host set to read their names after it.
    virtual void announceWinners(const std::vector<std::string>& entries) = 0;

    // Closes the main window, which ends the program.
    virtual void closeMainWindow() = 0;

    // The participant list or the prize table changed (a turn, an import, a
    // new prize table or picture): whatever shows them shows them anew.
    virtual void showDataChanged() = 0;
};
