#pragma once

#include "draw/DrawHost.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A DrawHost that answers questions as told and records every call, both as a
// readable event list (in order) and as the state a window would be in.
class RecordingHost : public DrawHost {
public:
    struct Message {
        std::string text; // GBK
        std::string caption;
        MessageIcon icon;
    };

    void showMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override;
    bool askYesNo(const std::string& text, const std::string& caption) override;
    void playSound(const std::string& fileName, bool loop) override;
    void startRollTimer() override;
    void stopRollTimer() override;
    void startPhaseTimer(int milliseconds) override;
    void stopPhaseTimer() override;
    void invalidatePrompt() override;
    void invalidateListRows(int rowCount) override;
    void setPrizePictureVisible(bool visible) override;
    void showPrizePicture(const std::filesystem::path& pngFile) override;
    void setScrollerLines(const std::vector<std::string>& lines) override;
    void setScrollerStep(int pixels) override;
    void setScrollerVisible(bool visible) override;
    void startScrollerTimer() override;
    void stopScrollerTimer() override;
    void announce(const std::string& text) override;
    void pause(int milliseconds) override;
    void announceWinners(const std::vector<std::string>& entries) override;
    void closeMainWindow() override;
    void showDataChanged() override;

    // Forgets the calls seen so far, keeping the state.
    void clearEvents();
    bool saw(const std::string& event) const;
    int count(const std::string& event) const;

    // Set by the test.
    bool answerYes = false;
    // Called inside showMessage, while the box would be open.
    std::function<void(const Message&)> whileMessageOpen;
    // Called by showDataChanged, as the window tells an open settings sheet.
    std::function<void()> onShowDataChanged;

    // Every call, in order: "message", "ask", "sound drum.wav loop", "sound gong.wav once",
    // "startRollTimer", "stopRollTimer",
    // "startPhaseTimer 10000", "stopPhaseTimer", "invalidatePrompt", "invalidateRows 6",
    // "pictureVisible 1", "showPicture", "scrollerLines", "scrollerStep 2",
    // "scrollerVisible 1", "startScroller", "stopScroller", "announce", "pause 3000", "announceWinners", "close",
    // "showDataChanged".
    std::vector<std::string> events;
    std::vector<Message> messages;
    std::vector<Message> questions;
    std::vector<std::string> announcements;
    std::vector<std::vector<std::string>> announcedWinners; // the list lines of each call
    std::vector<std::filesystem::path> pictures;

    bool rollTimerRunning = false;
    int phaseTimerMs = 0; // the draw's phase timer as last started; 0 when stopped
    bool scrollerVisible = false;
    bool scrollerTimerRunning = false;
    bool pictureVisible = true;
    bool closed = false;
    int scrollerStep = 0;
    std::vector<std::string> scrollerLines;
};
