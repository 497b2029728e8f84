#pragma once

// Public interface of the draw cycle, fixed so the main window can be built
// against it while the cycle is written. Implementation: DrawCycle.cpp.

#include <cstdint>
#include <string>
#include <vector>

class CLotteryApp;
class Clock;
class DrawHost;
class RandomGenerator;

class DrawCycle {
public:
    DrawCycle(CLotteryApp& app, DrawHost& host, RandomGenerator& random, const Clock& clock);
    ~DrawCycle();

    // Start-up: reads the participant list and builds the first draw order.
    // False when the program must end (the host's main window was closed).
    bool LoadParticipants();

    void OnDraw(bool announce);
    void OnExtraDraw();
    void RollTick();

    // What the window paints.
    const std::string& promptText() const;          // GBK
    void setPromptText(std::string text);           // "准备开始抽奖" at start-up
    const std::vector<std::string>& shownNames() const; // GBK, row 0 first
    int listRowCount() const;                       // rows the list area invalidates

    // State, for the window and for tests.
    bool rolling() const;
    bool extraRolling() const;
    bool resultsShown() const;
    const std::vector<std::string>& pool() const;
    const std::vector<std::uint32_t>& drawOrder() const;
    int rollCursor() const;
    void setRollCursor(int position); // tests stop the roll at a chosen position
    int rollLength() const;
    int extraDrawCount() const;
    const std::string& currentPrizeName() const;
};
