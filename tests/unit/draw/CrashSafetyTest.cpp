#include "DrawRig.h"
#include "TempFolder.h"
#include "base/FileIo.h"
#include "base/Gbk.h"
#include "base/TurnJournal.h"
#include "draw/StartupCheck.h"
#include "settings/ProfileAccess.h"
#include "settings/ProfileDocument.h"
#include "settings/ShowFolder.h"
#include "settings/Templates.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sys/resource.h>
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

// Write failures a show meets, injected into a run.
enum class Fault {
    None,
    DiskFull,               // files cannot grow beyond a few kilobytes
    JournalCannotBeWritten, // a folder where the journal is first written
    ListCannotBeReplaced,   // a folder where the new list is first written
    PrizesCannotBeReplaced, // a folder where the new lottery.ini is first written
    WinnersFolderMissing,   // WINNERFILE names a subfolder that is not there
};
constexpr int kRefusedAtStart = 5;

// Runs the show on the folder until the prize table is used up, stopping
// each turn at a random position and drawing an extra winner after some
// turns, as a restarted program would. A full disk is this process's file
// size limit: a write beyond it fails (EFBIG) as on a full file system.
[[noreturn]] void RunShowInChild(const fs::path& folder, int round, Fault fault = Fault::None,
                                 rlim_t fileSizeLimit = RLIM_INFINITY) {
    if (fault == Fault::DiskFull) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(4);
        }
    }
    if (StartupCheck::Run(ShowFolder(folder)).refuse) {
        ::_exit(kRefusedAtStart);
    }
    DrawRig show(folder);
    show.clock.advanceSeconds(round * 100); // a run log of its own per run
    if (!show.start()) {
        ::_exit(3);
    }
    std::mt19937 random(static_cast<unsigned>(round));
    while (!show.app.prizeTable().empty()) {
        show.cycle.OnDraw(false);
        show.cycle.setRollCursor(static_cast<int>(random() % show.cycle.pool().size()));
        show.cycle.OnDraw(false);
        if (random() % 4 == 0) {
            show.cycle.OnExtraDraw();
            show.cycle.setRollCursor(static_cast<int>(random() % show.cycle.pool().size()));
            show.cycle.OnExtraDraw();
        }
        // Now and then winners on screen are absent and their places drawn again.
        for (int absent = static_cast<int>(random() % 5); absent < 2 && !show.cycle.pool().empty();
             ++absent) {
            for (unsigned press = 0; press <= random() % 3; ++press) {
                show.cycle.OnMarkAbsent();
            }
            show.cycle.OnDraw(false);
            if (show.cycle.redrawRow() < 0) {
                break;
            }
            show.cycle.setRollCursor(static_cast<int>(random() % show.cycle.pool().size()));
            show.cycle.OnDraw(false);
        }
        // Now and then the settings sheet imports the list as it stands, or
        // applies the prize table as it stands: a kill during either must
        // leave the show before it or after it.
        switch (random() % 6) {
        case 0: {
            std::vector<std::string> names;
            for (std::string entry : show.cycle.pool()) {
                entry.erase(entry.find_last_not_of("\r\n") + 1);
                names.push_back(entry);
            }
            static_cast<void>(show.cycle.ImportList(names));
            break;
        }
        case 1:
            static_cast<void>(show.cycle.ApplyPrizeTable(show.app.prizeTable().records(),
                                                         show.cycle.prizeTableVersion()));
            break;
        default:
            break;
        }
    }
    ::_exit(0);
}

// A line of a run log: a winner of a main draw ("prize第n个是:name") or of an
// extra draw ("加抽prize第n个是:name"), an absent winner ("prize第n名缺席:name")
// or the replacement drawn for that place ("补抽prize第n个是:name").
struct LogLine {
    bool extra = false;
    bool absent = false;
    bool redraw = false;
    std::string prize; // UTF-8
    long long ordinal = 0;
    std::string name;
};

// What the files say after a kill and a recovery; filled by the Inspect
// functions, which fail the test on anything that is not whole.
struct Snapshot {
    std::set<std::string> listed;
    Strings winnerNames;      // in file order
    Strings winnerPrizes;     // in file order, UTF-8
    Strings absentNames;      // the absent list, in file order
    std::vector<LogLine> log; // every run log, oldest first
    int prizesLeft = 0;       // COUNT
    int currentDrawn = 0;     // CURINDEX of the current prize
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
    s.prizesLeft = left;
    s.currentDrawn = 0;
    const int used = 5 - left;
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
            s.currentDrawn = drawn;
        }
    }
}

void InspectRunLogs(const fs::path& folder, const std::set<std::string>& original, Snapshot& s) {
    for (const fs::path& log : RunLogFiles(folder)) {
        const std::string bytes = ReadBytes(log);
        ASSERT_TRUE(EndsInCrLf(bytes)) << log << " ends in a cut line";
        const Strings lines = Lines(bytes);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const std::string number = std::to_string(i) + ": ";
            ASSERT_EQ(line.rfind(number, 0), 0u) << Utf8(line);
            ASSERT_EQ(line.size() > number.size() + 20 ? line[number.size() + 19] : '\0', ' ');
            std::string text = line.substr(number.size() + 20);
            LogLine entry;
            entry.extra = text.rfind(G("加抽"), 0) == 0;
            if (entry.extra) {
                text.erase(0, G("加抽").size());
            }
            entry.redraw = text.rfind(G("补抽"), 0) == 0;
            if (entry.redraw) {
                text.erase(0, G("补抽").size());
            }
            for (const DefaultPrize& p : kPrizes) {
                if (text.rfind(G(p.name) + G("第"), 0) == 0) {
                    entry.prize = p.name;
                    text.erase(0, (G(p.name) + G("第")).size());
                }
            }
            ASSERT_FALSE(entry.prize.empty()) << Utf8(line);
            const std::size_t digits = text.find_first_not_of("0123456789");
            ASSERT_TRUE(digits > 0 && digits != std::string::npos) << Utf8(line);
            entry.ordinal = std::stoll(text.substr(0, digits));
            const std::string& is = G("个是:");
            const std::string& absent = G("名缺席:");
            entry.absent = text.compare(digits, absent.size(), absent) == 0;
            ASSERT_TRUE(entry.absent || text.compare(digits, is.size(), is) == 0) << Utf8(line);
            entry.name = text.substr(digits + (entry.absent ? absent : is).size());
            ASSERT_TRUE(original.count(entry.name)) << Utf8(line);
            s.log.push_back(entry);
        }
    }
}

void InspectAbsentList(const fs::path& folder, const std::set<std::string>& original, Snapshot& s) {
    const fs::path file = folder / "缺席名单.txt";
    if (!fs::exists(file)) {
        return;
    }
    const std::string bytes = ReadBytes(file);
    ASSERT_TRUE(bytes.empty() || bytes.back() == '\n') << "the absent list ends in a cut line";
    for (const std::string& name : Lines(bytes)) {
        ASSERT_TRUE(original.count(name)) << "not a participant: " << Utf8(name);
        s.absentNames.push_back(name);
    }
}

// Whatever the kill interrupted, the files after the recovery are those before
// the cut turn (or redraw) or those after it: each participant is listed, a
// winner or absent, never two of these and never twice; the run logs, read
// with each absence and its replacement, name the same winners as the winners
// file in the same order and the same absent as the absent list; and the
// prize file counts exactly the main draw places given for each prize.
void CheckWhole(const Snapshot& s, const std::set<std::string>& original) {
    std::set<std::string> everyone = s.listed;
    everyone.insert(s.winnerNames.begin(), s.winnerNames.end());
    everyone.insert(s.absentNames.begin(), s.absentNames.end());
    EXPECT_EQ(everyone, original) << "a participant was lost";
    EXPECT_EQ(everyone.size(), s.listed.size() + s.winnerNames.size() + s.absentNames.size())
        << "a winner is still listed, or an absent person is listed or a winner";

    // The winners as the run logs tell them: an absence frees a row, its
    // replacement takes it.
    struct Row {
        std::string name;
        std::string prize;
    };
    std::vector<Row> rows;
    Strings absent;
    std::size_t freed = 0;
    bool awaitingReplacement = false;
    std::map<std::string, long long> mainWinners;
    for (std::size_t i = 0; i < s.log.size(); ++i) {
        const LogLine& line = s.log[i];
        if (line.absent) {
            ASSERT_FALSE(awaitingReplacement)
                << "line " << i << ": an absence without its replacement";
            const auto row = std::find_if(rows.begin(), rows.end(),
                                          [&](const Row& r) { return r.name == line.name; });
            ASSERT_NE(row, rows.end()) << "line " << i << ": absent but never a winner";
            freed = static_cast<std::size_t>(row - rows.begin());
            absent.push_back(line.name);
            awaitingReplacement = true;
            continue;
        }
        if (line.redraw) {
            ASSERT_TRUE(awaitingReplacement) << "line " << i << ": a replacement for nobody";
            ASSERT_EQ(rows[freed].prize, line.prize) << "line " << i;
            rows[freed].name = line.name;
            awaitingReplacement = false;
            continue;
        }
        ASSERT_FALSE(awaitingReplacement) << "line " << i << ": an absence without its replacement";
        rows.push_back({line.name, line.prize});
        if (!line.extra) {
            ASSERT_EQ(line.ordinal, ++mainWinners[line.prize])
                << Utf8(line.name) << ": a place drawn twice or skipped";
        }
    }
    ASSERT_FALSE(awaitingReplacement) << "the last absence has no replacement";
    ASSERT_EQ(rows.size(), s.winnerNames.size()) << "the run logs and the winners file differ";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].name, s.winnerNames[i]) << "winner " << i;
        ASSERT_EQ(rows[i].prize, s.winnerPrizes[i]) << "winner " << i;
    }
    EXPECT_EQ(absent, s.absentNames) << "the run logs and the absent list differ";
    const int used = 5 - s.prizesLeft;
    for (int k = 0; k < 5; ++k) {
        const long long expected = k < used ? kPrizes[k].total : k == used ? s.currentDrawn : 0;
        EXPECT_EQ(mainWinners[kPrizes[k].name], expected)
            << kPrizes[k].name << ": the prize file and the winners disagree";
    }
}

void StartFreshShow(const fs::path& folder, const Strings& names) {
    for (const fs::path& log : RunLogFiles(folder)) {
        fs::remove(log);
    }
    fs::remove(WinnersFile(folder));
    fs::remove(folder / "缺席名单.txt");
    WriteShow(folder, Templates::PrizeTemplate(), ListText(names), Templates::StyleTemplate());
}

TEST(CrashSafety, AShowKilledAtRandomMomentsResumesWithEveryTurnWholeOrNotAtAll) {
    TempFolder dir;
    const Strings names = Names(200, G("员工"));
    const std::set<std::string> original(names.begin(), names.end());
    StartFreshShow(dir.path(), names);

    using Outcome = TurnJournal::Recovery::Outcome;
    std::mt19937 timing(20141231);
    std::uniform_int_distribution<int> killAfterUs(0, 30'000);
    std::map<Outcome, int> recoveries;
    int finishedShows = 0;
    std::size_t absentSeen = 0; // the most absent winners one show had replaced
    constexpr int kRounds = 150;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RunShowInChild(dir.path(), round);
        }
        // On a busy machine a child may get so little done before its kill
        // that no show reaches a redraw: the last rounds then give it longer.
        const int stretch = round > kRounds - 30 && absentSeen == 0 ? 10 : 1;
        std::this_thread::sleep_for(std::chrono::microseconds(stretch * killAfterUs(timing)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "the show failed on its own";

        // What the next start does first.
        const TurnJournal::Recovery recovery = TurnJournal::Recover(dir.path());
        ASSERT_NE(recovery.outcome, Outcome::Failed) << recovery.error;
        ++recoveries[recovery.outcome];
        ASSERT_FALSE(fs::exists(TurnJournal::FilePath(dir.path())));
        ASSERT_FALSE(fs::exists(TurnJournal::TempFilePath(dir.path())));

        Snapshot s;
        InspectList(dir.path(), original, s);
        InspectWinners(dir.path(), original, s);
        InspectPrizes(dir.path(), s);
        InspectRunLogs(dir.path(), original, s);
        InspectAbsentList(dir.path(), original, s);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        CheckWhole(s, original);
        if (::testing::Test::HasFailure()) {
            return;
        }
        absentSeen = std::max(absentSeen, s.absentNames.size());
        // The show resumes where the files stand; a finished one starts afresh.
        if (s.prizesLeft == 0) {
            ++finishedShows;
            StartFreshShow(dir.path(), names);
        }
    }
    std::cout << "after " << kRounds << " kills: turn finished from its journal "
              << recoveries[Outcome::Finished] << ", uncommitted journal dropped "
              << recoveries[Outcome::Discarded] << ", no journal "
              << recoveries[Outcome::NothingFound] << "; shows finished " << finishedShows
              << "; at most " << absentSeen << " absent winners replaced in one show\n";
    EXPECT_GT(absentSeen, 0u) << "the kills never met a show with a redraw";
}

// What the files say now, checked whole against the original list.
void CheckFolderIsWhole(const fs::path& folder, const std::set<std::string>& original,
                        Snapshot& s) {
    InspectList(folder, original, s);
    InspectWinners(folder, original, s);
    InspectPrizes(folder, s);
    InspectRunLogs(folder, original, s);
    InspectAbsentList(folder, original, s);
    if (!::testing::Test::HasFatalFailure()) {
        CheckWhole(s, original);
    }
}

// The same show, now meeting write failures as it runs: a full disk, files
// that cannot be replaced, a journal that cannot be written, a winners file
// in a missing subfolder; and killed at random moments. Whatever failed, once
// the cause is gone and the next start has run, the list plus every winner
// recorded is the original list, nobody twice, and the prize file counts the
// winners recorded.
TEST(CrashSafety, WriteFailuresAndKillsNeverLoseNorDuplicateAWinner) {
    TempFolder dir;
    const Strings names = Names(200, G("员工"));
    const std::set<std::string> original(names.begin(), names.end());
    StartFreshShow(dir.path(), names);

    using Outcome = TurnJournal::Recovery::Outcome;
    std::mt19937 timing(20151231);
    std::uniform_int_distribution<int> killAfterUs(0, 30'000);
    std::uniform_int_distribution<int> faultOf(0, 5);
    std::uniform_int_distribution<rlim_t> diskSpace(300, 6000);
    std::map<Fault, int> faults;
    std::map<Outcome, int> recoveries;
    int finishedShows = 0;
    constexpr int kRounds = 150;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Fault fault = static_cast<Fault>(faultOf(timing));
        const rlim_t space = diskSpace(timing);
        ++faults[fault];
        fs::path blocker;
        switch (fault) {
        case Fault::JournalCannotBeWritten:
            blocker = TurnJournal::TempFilePath(dir.path());
            break;
        case Fault::ListCannotBeReplaced:
            blocker = FileIo::ReplaceTempPath(ListFile(dir.path()));
            break;
        case Fault::PrizesCannotBeReplaced:
            blocker = FileIo::ReplaceTempPath(PrizeFile(dir.path()));
            break;
        case Fault::WinnersFolderMissing:
            ASSERT_TRUE(ProfileAccess::WriteProfileValue(StyleFilePath(dir.path()), "SYSTEM",
                                                         "WINNERFILE", "results/winners"));
            break;
        default:
            break;
        }
        if (!blocker.empty()) {
            fs::create_directory(blocker);
        }
        const std::string listBefore = ReadBytes(ListFile(dir.path()));

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RunShowInChild(dir.path(), round, fault, space);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(timing)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (fault == Fault::WinnersFolderMissing) {
            // Refused at start: not one file was touched.
            ASSERT_TRUE(WIFSIGNALED(status) ||
                        (WIFEXITED(status) && WEXITSTATUS(status) == kRefusedAtStart));
            EXPECT_EQ(ReadBytes(ListFile(dir.path())), listBefore);
            ASSERT_TRUE(ProfileAccess::WriteProfileValue(StyleFilePath(dir.path()), "SYSTEM",
                                                         "WINNERFILE", ""));
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
                << "the show failed on its own";
        }

        // The cause goes; the next start finishes what waits.
        if (!blocker.empty()) {
            fs::remove(blocker);
        }
        const TurnJournal::Recovery recovery = TurnJournal::Recover(dir.path());
        ASSERT_NE(recovery.outcome, Outcome::Failed) << recovery.error;
        ++recoveries[recovery.outcome];
        ASSERT_FALSE(fs::exists(TurnJournal::FilePath(dir.path())));

        Snapshot s;
        CheckFolderIsWhole(dir.path(), original, s);
        if (::testing::Test::HasFailure()) {
            return;
        }
        if (s.prizesLeft == 0) {
            ++finishedShows;
            StartFreshShow(dir.path(), names);
        }
    }
    std::cout << "after " << kRounds << " runs with faults (none " << faults[Fault::None]
              << ", disk full " << faults[Fault::DiskFull] << ", journal "
              << faults[Fault::JournalCannotBeWritten] << ", list "
              << faults[Fault::ListCannotBeReplaced] << ", prizes "
              << faults[Fault::PrizesCannotBeReplaced] << ", missing subfolder "
              << faults[Fault::WinnersFolderMissing] << "): turn finished from its journal "
              << recoveries[Outcome::Finished] << ", dropped " << recoveries[Outcome::Discarded]
              << ", none " << recoveries[Outcome::NothingFound] << "; shows finished "
              << finishedShows << "\n";
}

} // namespace
