// The single-instance guard as a named mutex (Windows).
#include "base/SingleInstanceGuard.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace {

using Result = SingleInstanceGuard::Result;

// A name of this test run's own, so that a show running on the machine and
// tests running side by side never meet.
std::string uniqueName(const char* what) {
    return std::string("zanfor-test-") + what + "-" + std::to_string(GetCurrentProcessId());
}

} // namespace

TEST(SingleInstanceGuardWindows, TheMutexIsNamedAfterTheProgram) {
    SingleInstanceGuard guard("zanfor");
    EXPECT_EQ(guard.lockFilePath(), "zanfor");
}

TEST(SingleInstanceGuardWindows, SecondGuardIsRefusedWhileTheFirstHoldsIt) {
    const std::string name = uniqueName("second");
    SingleInstanceGuard first(name);
    ASSERT_EQ(first.acquire(), Result::Acquired);
    EXPECT_EQ(first.acquire(), Result::Acquired); // taking it again is harmless
    {
        SingleInstanceGuard second(name);
        EXPECT_EQ(second.acquire(), Result::AlreadyRunning);
    }
    SingleInstanceGuard otherName(uniqueName("other"));
    EXPECT_EQ(otherName.acquire(), Result::Acquired);
}

TEST(SingleInstanceGuardWindows, ReleasedWhenTheGuardGoes) {
    const std::string name = uniqueName("released");
    {
        SingleInstanceGuard first(name);
        ASSERT_EQ(first.acquire(), Result::Acquired);
    }
    SingleInstanceGuard next(name);
    EXPECT_EQ(next.acquire(), Result::Acquired);
}
