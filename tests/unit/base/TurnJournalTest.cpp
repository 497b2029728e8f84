#include "base/TurnJournal.h"

#include "TempFolder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <zlib.h>

namespace fs = std::filesystem;
using namespace std::string_literals;
using Outcome = TurnJournal::Recovery::Outcome;

namespace {

// Every file of a folder, with its bytes (sub-folders as "<folder>").
using Files = std::map<std::string, std::string>;

Files FilesIn(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).generic_u8string();
        files[name] = entry.is_directory() ? "<folder>"s : ReadBytes(entry.path());
    }
    return files;
}

void Put(const fs::path& folder, const Files& files) {
    for (const auto& [name, bytes] : files) {
        const fs::path file = folder / fs::u8path(name);
        if (bytes == "<folder>") {
            fs::create_directories(file);
        } else {
            fs::create_directories(file.parent_path());
            WriteBytes(file, bytes);
        }
    }
}

// A turn of a show: the winners file grows, a new run log starts, the list
// loses the winners, the prize file moves on. Bytes include what a careless
// format would trip on: NUL, bare "\n", CR LF, GBK, a line like the checksum.
const std::string kWinnersBefore = "(\xB9\xC4\xC0\xF8)\xD5\xC5\n"s;
const std::string kWinnersAdded = "(A)x\0y\n(A)crc32 00000000\n"s;
const std::string kLogAdded = "0: 2014-12-31 20:30:00 A\xB5\xDA"
                              "1\r\n"s;
const std::string kListBefore = "x\0y\r\ncrc32 00000000\r\nz\r\n"s;
const std::string kListAfter = "z\r\n"s;
const std::string kPrizesBefore = "[SYSTEM]\r\nCOUNT=1\r\n"s;
const std::string kPrizesAfter = "[SYSTEM]\r\nCOUNT=0\r\n"s;

const Files kBefore = {{"中奖结果.txt", kWinnersBefore},
                       {"名单.txt", kListBefore},
                       {"lottery.ini", kPrizesBefore},
                       {"sub", "<folder>"}};
const Files kAfter = {{"中奖结果.txt", kWinnersBefore + kWinnersAdded},
                      {"sub", "<folder>"},
                      {"sub/中奖结果_20141231203000.txt", kLogAdded},
                      {"名单.txt", kListAfter},
                      {"lottery.ini", kPrizesAfter}};

TurnJournal TheTurn(const fs::path& folder) {
    TurnJournal turn(folder);
    turn.add(TurnJournal::Write::append(folder / std::filesystem::u8path("中奖结果.txt"),
                                        kWinnersBefore.size(), kWinnersAdded));
    turn.add(TurnJournal::Write::append(
        folder / std::filesystem::u8path("sub/中奖结果_20141231203000.txt"), 0, kLogAdded));
    turn.add(TurnJournal::Write::replace(folder / std::filesystem::u8path("名单.txt"), kListAfter));
    turn.add(TurnJournal::Write::replace(folder / "lottery.ini", kPrizesAfter));
    return turn;
}

std::string Encoded(const TurnJournal& turn) {
    const std::optional<std::string> bytes = turn.encode();
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or("");
}

Files WithJournal(Files files, const std::string& journal) {
    files[TurnJournal::kFileName] = journal;
    return files;
}

} // namespace

TEST(TurnJournal, ACommittedTurnIsReadBackWholeAndAppliedAtTheNextStart) {
    TempFolder dir;
    Put(dir.path(), kBefore);
    const TurnJournal turn = TheTurn(dir.path());
    ASSERT_TRUE(turn.commit());
    EXPECT_EQ(FilesIn(dir.path()), WithJournal(kBefore, Encoded(turn))) << "nothing applied yet";

    const std::optional<TurnJournal> read =
        TurnJournal::decode(dir.path(), ReadBytes(TurnJournal::FilePath(dir.path())));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->writes(), turn.writes());
    // The folder may be named with a trailing slash: the same files.
    const std::optional<TurnJournal> slash =
        TurnJournal::decode(dir.path() / "", ReadBytes(TurnJournal::FilePath(dir.path())));
    ASSERT_TRUE(slash.has_value());
    EXPECT_EQ(slash->writes(), turn.writes());

    const TurnJournal::Recovery recovery = TurnJournal::Recover(dir.path());
    EXPECT_EQ(recovery.outcome, Outcome::Finished) << recovery.error;
    EXPECT_EQ(FilesIn(dir.path()), kAfter);

    // The next start finds nothing to do.
    EXPECT_EQ(TurnJournal::Recover(dir.path()).outcome, Outcome::NothingFound);
    EXPECT_EQ(FilesIn(dir.path()), kAfter);
}

TEST(TurnJournal, ATurnAppliedThenFinishedLeavesOnlyItsFiles) {
    TempFolder dir;
    Put(dir.path(), kBefore);
    TurnJournal turn = TheTurn(dir.path());
    ASSERT_TRUE(turn.commit());
    for (const Result<>& result : turn.apply()) {
        EXPECT_TRUE(result) << result.error();
    }
    ASSERT_TRUE(turn.finish());
    EXPECT_EQ(FilesIn(dir.path()), kAfter);
}

// A kill can stop the apply anywhere; applying the journal again at the next
// start must end in the same files whatever was already done.
TEST(TurnJournal, ReapplyingAfterAnyPartialApplyEndsInTheSameFiles) {
    const std::string winners = kWinnersBefore + kWinnersAdded;
    struct Case {
        const char* what;
        Files files; // as the kill left them (the journal is added)
    };
    const Case cases[] = {
        {"committed, nothing applied", kBefore},
        {"winners file cut mid-append",
         {{"中奖结果.txt", winners.substr(0, kWinnersBefore.size() + 3)},
          {"名单.txt", kListBefore},
          {"lottery.ini", kPrizesBefore},
          {"sub", "<folder>"}}},
        {"winners appended, run log created empty",
         {{"中奖结果.txt", winners},
          {"sub/中奖结果_20141231203000.txt", ""},
          {"名单.txt", kListBefore},
          {"lottery.ini", kPrizesBefore}}},
        {"run log cut mid-line",
         {{"中奖结果.txt", winners},
          {"sub/中奖结果_20141231203000.txt", kLogAdded.substr(0, 9)},
          {"名单.txt", kListBefore},
          {"lottery.ini", kPrizesBefore}}},
        {"list replaced, prizes not",
         [&] {
             Files f = kAfter;
             f["lottery.ini"] = kPrizesBefore;
             return f;
         }()},
        {"everything applied, journal not yet removed", kAfter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        Put(dir.path(), c.files);
        ASSERT_TRUE(TheTurn(dir.path()).commit());
        const TurnJournal::Recovery recovery = TurnJournal::Recover(dir.path());
        EXPECT_EQ(recovery.outcome, Outcome::Finished) << recovery.error;
        EXPECT_EQ(FilesIn(dir.path()), kAfter);
    }

    // Applying twice in a row is the same as once.
    TempFolder dir;
    Put(dir.path(), kBefore);
    TheTurn(dir.path()).apply();
    TheTurn(dir.path()).apply();
    EXPECT_EQ(FilesIn(dir.path()), kAfter);
}

TEST(TurnJournal, AnyCutOrChangedByteMakesTheJournalUnreadable) {
    TempFolder dir;
    const std::string whole = Encoded(TheTurn(dir.path()));
    ASSERT_TRUE(TurnJournal::decode(dir.path(), whole).has_value());
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(TurnJournal::decode(dir.path(), whole.substr(0, size)).has_value())
            << "cut to " << size << " bytes";
    }
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::string changed = whole;
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        EXPECT_FALSE(TurnJournal::decode(dir.path(), changed).has_value())
            << "byte " << at << " changed";
    }
    EXPECT_FALSE(TurnJournal::decode(dir.path(), whole + "\n").has_value()) << "trailing byte";
}

// Whole journals (their checksum right) that name a file outside the folder
// are not this program's: they are refused like a cut one.
TEST(TurnJournal, AJournalNamingAFileOutsideTheFolderIsRefused) {
    TempFolder dir;
    const auto journalNaming = [](const std::string& path) {
        const std::string body =
            "ZANFOR TURN JOURNAL 1\nreplace " + std::to_string(path.size()) + " 1\n" + path + "x\n";
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08lx",
                      ::crc32(0L, reinterpret_cast<const Bytef*>(body.data()),
                              static_cast<uInt>(body.size())));
        return body + "crc32 " + crc + "\n";
    };
    const std::optional<TurnJournal> inside = TurnJournal::decode(dir.path(), journalNaming("a"));
    ASSERT_TRUE(inside.has_value()) << "the hand-made journal is not in the journal's format";
    EXPECT_EQ(inside->writes(),
              std::vector<TurnJournal::Write>{TurnJournal::Write::replace(dir / "a", "x")});
    for (const char* path : {"/etc/passwd", "../a", "sub/../../a", ".", "", "sub/", "sub/.."}) {
        EXPECT_FALSE(TurnJournal::decode(dir.path(), journalNaming(path)).has_value()) << path;
    }

    // Nor is such a journal written: the commit fails and writes nothing; a
    // journal already there (a turn still waiting for its files) stays.
    WriteBytes(TurnJournal::FilePath(dir.path()), "an older journal");
    TurnJournal outside(dir.path());
    outside.add(TurnJournal::Write::replace(dir.path() / ".." / "a", "x"));
    EXPECT_FALSE(outside.encode().has_value());
    EXPECT_FALSE(outside.commit());
    EXPECT_EQ(ReadBytes(TurnJournal::FilePath(dir.path())), "an older journal");
    EXPECT_EQ(FilesIn(dir.path()).size(), 1u);
}

// What the next start does with a journal that never became whole: it drops
// it and touches nothing else, so the turn never happened.
TEST(TurnJournal, AJournalThatNeverBecameWholeIsDroppedAndTheTurnNeverHappened) {
    TempFolder dir;
    Put(dir.path(), kBefore);
    const std::string whole = Encoded(TheTurn(dir.path()));
    std::string flipped = whole;
    flipped[whole.size() / 2] = static_cast<char>(flipped[whole.size() / 2] ^ 0x20);
    struct Case {
        const char* what;
        fs::path (*where)(const fs::path&);
        std::string bytes;
    };
    const Case cases[] = {
        {"killed before the rename: only the temporary file", TurnJournal::TempFilePath, whole},
        {"cut short", TurnJournal::FilePath, whole.substr(0, whole.size() - 3)},
        {"a byte changed", TurnJournal::FilePath, flipped},
        {"empty", TurnJournal::FilePath, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(c.where(dir.path()), c.bytes);
        EXPECT_EQ(TurnJournal::Recover(dir.path()).outcome, Outcome::Discarded);
        EXPECT_EQ(FilesIn(dir.path()), kBefore);
    }
}

TEST(TurnJournal, AJournalLargerThanAnyTurnIsRefusedUnread) {
    TempFolder dir;
    Put(dir.path(), kBefore);
    // A sparse file: its size is what counts, and nothing of it is read.
    WriteBytes(TurnJournal::FilePath(dir.path()), Encoded(TheTurn(dir.path())));
    fs::resize_file(TurnJournal::FilePath(dir.path()), TurnJournal::kMaxBytes + 1);
    EXPECT_EQ(TurnJournal::Recover(dir.path()).outcome, Outcome::Discarded);
    EXPECT_EQ(FilesIn(dir.path()), kBefore);
}

// A committed turn that cannot be finished keeps its journal, so no later
// start forgets it, and says which file failed.
TEST(TurnJournal, ATurnThatCannotBeFinishedKeepsItsJournalUntilItCan) {
    TempFolder dir;
    Put(dir.path(), kBefore);
    fs::remove(dir / std::filesystem::u8path("中奖结果.txt"));
    fs::create_directory(
        dir / std::filesystem::u8path("中奖结果.txt")); // where the winners file should be
    const TurnJournal turn = TheTurn(dir.path());
    ASSERT_TRUE(turn.commit());

    const TurnJournal::Recovery failed = TurnJournal::Recover(dir.path());
    EXPECT_EQ(failed.outcome, Outcome::Failed);
    EXPECT_NE(failed.error.find("中奖结果.txt"), std::string::npos) << failed.error;
    EXPECT_NE(failed.error.find("Is a directory"), std::string::npos) << failed.error;
    EXPECT_EQ(ReadBytes(TurnJournal::FilePath(dir.path())), Encoded(turn));

    fs::remove(dir / std::filesystem::u8path("中奖结果.txt"));
    WriteBytes(dir / std::filesystem::u8path("中奖结果.txt"), kWinnersBefore);
    const TurnJournal::Recovery finished = TurnJournal::Recover(dir.path());
    EXPECT_EQ(finished.outcome, Outcome::Finished) << finished.error;
    EXPECT_EQ(FilesIn(dir.path()), kAfter);
}

namespace {

// Lines for a file whose end could not be read when the turn was drawn (its
// folder away): they wait, then go after the end the file has when its folder
// is back; the end learned is journalled first, so a second apply after a
// crash does not add them twice, and an open last line is closed with the
// lines' own line end.
TEST(TurnJournal, LinesForAFileWhoseEndIsUnknownGoAfterTheEndItHasWhenWritten) {
    TempFolder dir;
    const fs::path log = dir / "results" / "log.txt";
    TurnJournal turn(dir.path());
    turn.add(TurnJournal::Write::appendLines(log, "1: b\r\n"));
    turn.add(TurnJournal::Write::replace(dir / "list.txt", "z\r\n"));
    ASSERT_EQ(turn.writes()[0].kind, TurnJournal::Write::Kind::AppendAtEnd);
    ASSERT_TRUE(turn.commit());

    std::vector<Result<>> written = turn.apply();
    EXPECT_FALSE(written[0]);
    EXPECT_TRUE(written[1]) << written[1].error();

    fs::create_directory(dir / "results");
    WriteBytes(log, "0: a"); // what the folder held, its last line open
    written = turn.apply();
    ASSERT_TRUE(written[0]) << written[0].error();
    EXPECT_EQ(ReadBytes(log), "0: a\r\n1: b\r\n");

    // A crash before the journal is removed: the next start applies it again.
    EXPECT_EQ(TurnJournal::Recover(dir.path()).outcome, Outcome::Finished);
    EXPECT_EQ(ReadBytes(log), "0: a\r\n1: b\r\n");
}

TEST(TurnJournal, LinesForAFileThatDoesNotExistYetInAFolderThatDoesStartItAtZero) {
    TempFolder dir;
    WriteBytes(dir / "old.txt", "x\n");
    const TurnJournal::Write toNew = TurnJournal::Write::appendLines(dir / "new.txt", "a\n");
    EXPECT_EQ(toNew.kind, TurnJournal::Write::Kind::Append);
    EXPECT_EQ(toNew.sizeBefore, 0u);
    const TurnJournal::Write toOld = TurnJournal::Write::appendLines(dir / "old.txt", "a\n");
    EXPECT_EQ(toOld.sizeBefore, 2u);
    // A folder where the file should be: its end is not known, never 0.
    fs::create_directory(dir / "dir.txt");
    EXPECT_EQ(TurnJournal::Write::appendLines(dir / "dir.txt", "a\n").kind,
              TurnJournal::Write::Kind::AppendAtEnd);
}

} // namespace
