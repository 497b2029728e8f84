// The single-instance guard as an flock in the runtime folder (Linux).
#include "TempFolder.h"
#include "base/SingleInstanceGuard.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Result = SingleInstanceGuard::Result;

// Each test gets its own runtime folder, so tests running side by side never
// see each other's lock.
class SingleInstanceGuardTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_RUNTIME_DIR", m_runtime.path().c_str(), 1); }
    void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }
    TempFolder m_runtime;
};

} // namespace

TEST_F(SingleInstanceGuardTest, LockFileLivesInTheRuntimeFolder) {
    SingleInstanceGuard guard("zanfor");
    EXPECT_EQ(guard.lockFilePath(), (m_runtime / "zanfor.lock").string());
}

TEST_F(SingleInstanceGuardTest, SecondGuardInTheSameProcessIsRefused) {
    // flock belongs to the open file description, so a second guard with its
    // own descriptor conflicts even within one process.
    SingleInstanceGuard first("zanfor");
    ASSERT_EQ(first.acquire(), Result::Acquired);
    EXPECT_EQ(first.acquire(), Result::Acquired); // taking it again is harmless
    {
        SingleInstanceGuard second("zanfor");
        EXPECT_EQ(second.acquire(), Result::AlreadyRunning);
    }
    SingleInstanceGuard otherName("another-show");
    EXPECT_EQ(otherName.acquire(), Result::Acquired);
}

TEST_F(SingleInstanceGuardTest, ReleasedWhenTheGuardGoes) {
    {
        SingleInstanceGuard first("zanfor");
        ASSERT_EQ(first.acquire(), Result::Acquired);
    }
    SingleInstanceGuard next("zanfor");
    EXPECT_EQ(next.acquire(), Result::Acquired);
}

TEST_F(SingleInstanceGuardTest, ReleasedWhenTheHolderIsKilled) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(ready[0]);
        SingleInstanceGuard held("zanfor");
        const char state = held.acquire() == Result::Acquired ? 'A' : 'X';
        (void)!write(ready[1], &state, 1);
        for (;;) {
            pause();
        }
    }
    close(ready[1]);
    char state = 0;
    ASSERT_EQ(read(ready[0], &state, 1), 1); // blocks until the child holds the guard
    close(ready[0]);
    ASSERT_EQ(state, 'A');

    SingleInstanceGuard whileHeld("zanfor");
    EXPECT_EQ(whileHeld.acquire(), Result::AlreadyRunning);

    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    SingleInstanceGuard afterCrash("zanfor");
    EXPECT_EQ(afterCrash.acquire(), Result::Acquired);
}

TEST_F(SingleInstanceGuardTest, FallsBackToTmpWithoutARuntimeFolder) {
    unsetenv("XDG_RUNTIME_DIR");
    SingleInstanceGuard guard("zanfor-test-" + std::to_string(getpid()));
    EXPECT_EQ(guard.lockFilePath(), "/tmp/zanfor-test-" + std::to_string(getpid()) + "-" +
                                        std::to_string(getuid()) + ".lock");
    EXPECT_EQ(guard.acquire(), Result::Acquired);
    unlink(guard.lockFilePath().c_str());
}
