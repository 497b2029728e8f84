/*
 * Implements each DrawHost call by appending a short text to events and updating the matching
 * field, so a test can check both the order of calls and the state they leave. Event strings embed
 * arguments, such as "startPhaseTimer 10000", and saw and count match them whole. Two optional
 * hooks let a test run code while a message box would be open, or when the data-changed notice
 * arrives.
 */
#include "RecordingHost.h"

#include <algorithm>

void RecordingHost::showMessage(const std::string& text, const std::string& caption,
                                MessageIcon icon) {
    events.push_back("message");
    messages.push_back({text, caption, icon});
    // The hook runs after the message is stored, so it finds it in messages.back() and can inspect
    // or change state while the box would be open.
    if (whileMessageOpen) {
        whileMessageOpen(messages.back());
    }
}

bool RecordingHost::askYesNo(const std::string& text, const std::string& caption) {
    events.push_back("ask");
    questions.push_back({text, caption, MessageIcon::Question});
    // The question is logged like a message with the Question icon. The answer is whatever the
    // test put in answerYes, and no hook runs.
    return answerYes;
}

void RecordingHost::playSound(const std::string& fileName, bool loop) {
    events.push_back("sound " + fileName + (loop ? " loop" : " once"));
}

void RecordingHost::startRollTimer() {
    events.push_back("startRollTimer");
    rollTimerRunning = true;
}

void RecordingHost::stopRollTimer() {
    events.push_back("stopRollTimer");
    rollTimerRunning = false;
}

void RecordingHost::startPhaseTimer(int milliseconds) {
    events.push_back("startPhaseTimer " + std::to_string(milliseconds));
    // stopPhaseTimer resets this to 0, so a non-zero value both marks a running timer and gives
    // its last length.
    phaseTimerMs = milliseconds;
}

void RecordingHost::stopPhaseTimer() {
    events.push_back("stopPhaseTimer");
    phaseTimerMs = 0;
}

void RecordingHost::invalidatePrompt() {
    events.push_back("invalidatePrompt");
}

void RecordingHost::invalidateListRows(int rowCount) {
    events.push_back("invalidateRows " + std::to_string(rowCount));
}

void RecordingHost::setPrizePictureVisible(bool visible) {
    events.push_back(std::string("pictureVisible ") + (visible ? "1" : "0"));
    pictureVisible = visible;
}

void RecordingHost::showPrizePicture(const std::filesystem::path& pngFile) {
    events.push_back("showPicture");
    pictures.push_back(pngFile);
}

void RecordingHost::setScrollerLines(const std::vector<std::string>& lines) {
    events.push_back("scrollerLines");
    // Lines are replaced, not added to, so only the last set shown is kept.
    scrollerLines = lines;
}

void RecordingHost::setScrollerStep(int pixels) {
    events.push_back("scrollerStep " + std::to_string(pixels));
    scrollerStep = pixels;
}

void RecordingHost::setScrollerVisible(bool visible) {
    events.push_back(std::string("scrollerVisible ") + (visible ? "1" : "0"));
    scrollerVisible = visible;
}

void RecordingHost::startScrollerTimer() {
    events.push_back("startScroller");
    scrollerTimerRunning = true;
}

void RecordingHost::stopScrollerTimer() {
    events.push_back("stopScroller");
    scrollerTimerRunning = false;
}

void RecordingHost::announce(const std::string& text) {
    events.push_back("announce");
    announcements.push_back(text);
}

void RecordingHost::pause(int milliseconds) {
    events.push_back("pause " + std::to_string(milliseconds));
}

void RecordingHost::announceWinners(const std::vector<std::string>& entries) {
    events.push_back("announceWinners");
    announcedWinners.push_back(entries);
}

void RecordingHost::closeMainWindow() {
    events.push_back("close");
    closed = true;
}

void RecordingHost::showDataChanged() {
    events.push_back("showDataChanged");
    // The hook is optional; an empty std::function is simply skipped.
    if (onShowDataChanged) {
        onShowDataChanged();
    }
}

// Only the logs are cleared. Timer flags, scroller lines and step, picture visibility and closed
// keep their values, as a window's state would.
void RecordingHost::clearEvents() {
    events.clear();
    messages.clear();
    questions.clear();
    announcements.clear();
    announcedWinners.clear();
    pictures.clear();
}

bool RecordingHost::saw(const std::string& event) const {
    return count(event) > 0;
}

int RecordingHost::count(const std::string& event) const {
    // Whole strings are compared, so count("sound drum.wav loop") skips "sound drum.wav once", and
    // saw("pause") does not match "pause 3000".
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}
