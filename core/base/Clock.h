#pragma once

#include <ctime>

// Local wall-clock time, behind an interface so the time stamps of the run
// log can be tested.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::tm localNow() const = 0;
};

class SystemClock : public Clock {
public:
    std::tm localNow() const override {
        std::time_t t = std::time(nullptr);
        std::tm local{};
        localtime_r(&t, &local);
        return local;
    }
};
