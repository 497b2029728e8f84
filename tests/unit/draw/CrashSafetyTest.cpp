#include "DrawRig.h"
#include "Gbk.h"
#include "ProfileAccess.h"
#include "ProfileDocument.h"
#include "TempFolder.h"
#include "Templates.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// The default prize table, in draw order.
struct DefaultPrize {
    const char* name;
    int total;
    int per;
};
const DefaultPrize kPrizes[] = {
    {"鼓励奖", 30, 5}, {"三等奖", 20, 4}, {"二等奖", 15, 5}, {"一等奖", 10, 5}, {"特等奖", 2, 1}};

// Runs the show on the folder until the prize table is used up, stopping
// each turn at a random position, as a restarted program would.
[[noreturn]] void RunShowInChild(const fs::path& folder, int round) {
    DrawRig show(folder);
    show.clock.advanceSeconds(round * 100); // a run log of its own per run
    if (!show.start()) {
        ::_exit(3);
    }
    std::mt19937 random(static_cast<unsigned>(round));
    while (!show.app.m_prizeTable.empty()) {
        show.cycle.OnDraw(false);
        show.cycle.setRollCursor(static_cast<int>(random() % show.cycle.pool().size()));
        show.cycle.OnDraw(false);
    }
    ::_exit(0);
}

// What the files say after a kill; filled by Inspect, which fails the test on
// anything that is not whole.
struct Snapshot {
    std::set<std::string> listed;
    Strings winnerNames;     // in file order
    Strings winnerPrizes;    // in file order
    long long drawnByPrizes; // main-draw winners the prize file accounts for
    std::size_t runLogLines;
    bool showOver;
};

std::string Utf8(const std::string& gbk) {
    return Gbk::toUtf8(gbk);
}

bool EndsInCrLf(const std::string& bytes) {
    return bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0;
}

void InspectList(const fs::path& folder, const std::set<std::string>& original, Snapshot& s) {
    ASSERT_TRUE(fs::is_regular_file(ListFile(folder))) << "the list is gone";
    const std::string bytes = ReadBytes(ListFile(folder));
    ASSERT_TRUE(bytes.empty() || EndsInCrLf(bytes)) << "the list ends in a cut line";
    for (const std::string& name : Lines(bytes)) {
        ASSERT_TRUE(original.count(name)) << "not a participant: " << Utf8(name);
        ASSERT_TRUE(s.listed.insert(name).second) << "listed twice: " << Utf8(name);
    }
}

void InspectWinners(const fs::path& folder, const std::set<std::string>& original, Snapshot& s) {
    if (!fs::exists(WinnersFile(folder))) {
        return;
    }
    const std::string bytes = ReadBytes(WinnersFile(folder));
    ASSERT_TRUE(bytes.empty() || bytes.back() == '\n') << "the winners file ends in a cut line";
    std::set<std::string> seen;
    for (const std::string& line : Lines(bytes)) {
        const std::size_t close = line.find(')');
        ASSERT_TRUE(line.size() > 2 && line[0] == '(' && close != std::string::npos) << Utf8(line);
        const std::string prize = Utf8(line.substr(1, close - 1));
        const std::string name = line.substr(close + 1);
        ASSERT_TRUE(std::any_of(std::begin(kPrizes), std::end(kPrizes), [&](const DefaultPrize& p) {
            return prize == p.name;
        })) << Utf8(line);
        ASSERT_TRUE(original.count(name)) << "not a participant: " << Utf8(line);
        ASSERT_TRUE(seen.insert(name).second) << "recorded twice: " << Utf8(line);
        s.winnerPrizes.push_back(prize);
        s.winnerNames.push_back(name);
    }
}

void InspectPrizes(const fs::path& folder, Snapshot& s) {
    const std::string bytes = ReadBytes(PrizeFile(folder));
    ASSERT_TRUE(EndsInCrLf(bytes)) << "lottery.ini is cut";
    const ProfileDocument doc(bytes);
    const std::string count = doc.value("SYSTEM", "COUNT");
    ASSERT_FALSE(count.empty());
    const int left = std::stoi(count);
    ASSERT_TRUE(left >= 0 && left <= 5);
    ASSERT_EQ(doc.value("NO" + std::to_string(left + 1), "NAME"), "") << "a stray section";
    s.showOver = left == 0;
    s.drawnByPrizes = 0;
    const int used = 5 - left;
    for (int k = 0; k < used; ++k) {
        s.drawnByPrizes += kPrizes[k].total;
    }
    for (int k = 1; k <= left; ++k) {
        const std::string section = "NO" + std::to_string(k);
        const DefaultPrize& p = kPrizes[used + k - 1];
        ASSERT_EQ(Utf8(doc.value(section, "NAME")), p.name);
        ASSERT_EQ(doc.value(section, "PERCOUNT"), std::to_string(p.per));
        ASSERT_FALSE(doc.value(section, "IMAGE").empty()) << "section " << k << " is cut";
        const int total = std::stoi(doc.value(section, "TOTALCOUNT"));
        const int drawn = std::stoi(doc.value(section, "CURINDEX"));
        ASSERT_EQ(total + drawn, p.total) << section;
        ASSERT_EQ(drawn % p.per, 0) << section;
        ASSERT_TRUE(k == 1 || drawn == 0) << section;
        if (k == 1) {
            s.drawnByPrizes += drawn;
        }
    }
}

void InspectRunLogs(const fs::path& folder, const std::set<std::string>& original, Snapshot& s) {
    s.runLogLines = 0;
    for (const fs::path& log : RunLogFiles(folder)) {
        const std::string bytes = ReadBytes(log);
        ASSERT_TRUE(EndsInCrLf(bytes)) << log << " ends in a cut line";
        const Strings lines = Lines(bytes);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const std::string number = std::to_string(i) + ": ";
            ASSERT_EQ(line.rfind(number, 0), 0u) << Utf8(line);
            ASSERT_EQ(line.size() > number.size() + 20 ? line[number.size() + 19] : '\0', ' ');
            const std::size_t colon = line.find(G("个是:"));
            ASSERT_NE(colon, std::string::npos) << Utf8(line);
            ASSERT_TRUE(original.count(line.substr(colon + G("个是:").size()))) << Utf8(line);
        }
        s.runLogLines += lines.size();
    }
}

int PerCountOf(const std::string& prize) {
    for (const DefaultPrize& p : kPrizes) {
        if (prize == p.name) {
            return p.per;
        }
    }
    return 0;
}

// The files after a kill must be one of the states the order of writes allows
// (W winners recorded, the prize file accounting for D of them, p the size of
// the last turn):
//   before or after a whole turn   W = D,     run log complete, list without winners
//   winners recorded               W = D + p, run log without the turn, turn still listed
//   run log written                W = D + p, run log complete, turn still listed
//   list saved                     W = D + p, run log complete, list without winners
// In every state each participant is in the list or in the winners file.
enum class State { Settled, WinnersRecorded, RunLogWritten, ListSaved };

State Classify(const Snapshot& s, const std::set<std::string>& original) {
    const long long w = static_cast<long long>(s.winnerNames.size());
    std::set<std::string> everyone = s.listed;
    everyone.insert(s.winnerNames.begin(), s.winnerNames.end());
    EXPECT_EQ(everyone, original) << "a participant was lost";

    std::set<std::string> stillListed;
    for (const std::string& name : s.winnerNames) {
        if (s.listed.count(name)) {
            stillListed.insert(name);
        }
    }
    if (w == s.drawnByPrizes) {
        EXPECT_TRUE(stillListed.empty());
        EXPECT_EQ(s.runLogLines, s.winnerNames.size());
        return State::Settled;
    }
    if (w < s.drawnByPrizes) {
        ADD_FAILURE() << "the prize file counts winners that were never recorded";
        return State::Settled;
    }
    const int p = PerCountOf(s.winnerPrizes.back());
    EXPECT_EQ(w, s.drawnByPrizes + p) << "the prize file is more than a turn behind";
    const std::set<std::string> lastTurn(s.winnerNames.end() - p, s.winnerNames.end());
    if (stillListed.empty()) {
        EXPECT_EQ(s.runLogLines, s.winnerNames.size());
        return State::ListSaved;
    }
    EXPECT_EQ(stillListed, lastTurn) << "only the last turn may still be listed";
    if (s.runLogLines + p == s.winnerNames.size()) {
        return State::WinnersRecorded;
    }
    EXPECT_EQ(s.runLogLines, s.winnerNames.size());
    return State::RunLogWritten;
}

void StartFreshShow(const fs::path& folder, const Strings& names) {
    for (const fs::path& log : RunLogFiles(folder)) {
        fs::remove(log);
    }
    fs::remove(WinnersFile(folder));
    WriteShow(folder, Templates::PrizeTemplate(), ListText(names), Templates::StyleTemplate());
}

TEST(CrashSafety, AShowKilledAtRandomMomentsLosesNoWinnerAndLeavesEveryFileWhole) {
    TempFolder dir;
    const Strings names = Names(200, G("员工"));
    const std::set<std::string> original(names.begin(), names.end());
    StartFreshShow(dir.path(), names);

    std::mt19937 timing(20141231);
    std::uniform_int_distribution<int> killAfterUs(0, 30'000);
    std::map<State, int> seen;
    int finishedShows = 0;
    constexpr int kRounds = 150;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RunShowInChild(dir.path(), round);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(timing)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "the show failed on its own";

        Snapshot s;
        InspectList(dir.path(), original, s);
        InspectWinners(dir.path(), original, s);
        InspectPrizes(dir.path(), s);
        InspectRunLogs(dir.path(), original, s);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        const State state = Classify(s, original);
        ++seen[state];
        if (::testing::Test::HasFailure()) {
            return;
        }
        // A restart after a settled turn resumes the show; one cut inside a
        // turn would draw that turn again, so the next round starts afresh.
        if (s.showOver || state != State::Settled) {
            finishedShows += s.showOver;
            StartFreshShow(dir.path(), names);
        }
    }
    std::cout << "states after " << kRounds << " kills: settled " << seen[State::Settled]
              << ", winners recorded " << seen[State::WinnersRecorded] << ", run log written "
              << seen[State::RunLogWritten] << ", list saved " << seen[State::ListSaved]
              << "; shows finished " << finishedShows << "\n";
}

} // namespace
