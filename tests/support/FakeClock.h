#pragma once

#include "base/Clock.h"

// A clock that shows the time the test sets and moves only when told.
class FakeClock : public Clock {
public:
    FakeClock(int year, int month, int day, int hour, int minute, int second) {
        m_now.tm_year = year - 1900;
        m_now.tm_mon = month - 1;
        m_now.tm_mday = day;
        m_now.tm_hour = hour;
        m_now.tm_min = minute;
        m_now.tm_sec = second;
        m_now.tm_isdst = -1;
    }

    std::tm localNow() const override { return m_now; }
    std::int64_t steadyMs() const override { return m_steadyMs; }

    void advanceSeconds(int seconds) {
        m_now.tm_sec += seconds;
        std::mktime(&m_now); // normalises the fields
        m_steadyMs += 1000LL * seconds;
    }
    // Only the steady clock moves: what happens within one second.
    void advanceMs(int milliseconds) { m_steadyMs += milliseconds; }

private:
    std::tm m_now{};
    std::int64_t m_steadyMs = 0;
};
