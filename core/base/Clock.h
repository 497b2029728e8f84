#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

// Local wall-clock time, behind an interface so the time stamps of the run
// log can be tested, and a steady clock for how long something has lasted.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::tm localNow() const = 0;
    // Milliseconds from an arbitrary start; never goes back.
    virtual std::int64_t steadyMs() const = 0;
};

class SystemClock : public Clock {
public:
    std::tm localNow() const override {
        std::time_t t = std::time(nullptr);
        std::tm local{};
#ifdef _WIN32
        localtime_s(&local, &t); // Windows' thread-safe form, arguments swapped
#else
        localtime_r(&t, &local);
#endif
        return local;
    }
    std::int64_t steadyMs() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};
