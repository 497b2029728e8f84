#pragma once

#include "FakeClock.h"
#include "RecordingHost.h"
#include "base/RandomGenerator.h"
#include "draw/DrawCycle.h"
#include "settings/CLotteryApp.h"

#include <filesystem>
#include <string>
#include <vector>

// GBK bytes of a UTF-8 literal.
std::string G(const char* utf8);

// One prize section of a test's lottery.ini (UTF-8 texts).
struct TestPrize {
    TestPrize(std::string name, int total, int per, int drawn = 0, std::string image = "")
        : name(std::move(name)), total(total), per(per), drawn(drawn), image(std::move(image)) {}
    std::string name;
    int total;
    int per;
    int drawn;
    std::string image;
};

// lottery.ini text (GBK, CR LF) for these prizes.
std::string PrizeIni(const std::vector<TestPrize>& prizes, int maxPerCount = 6);

// "P001", "P002", … (ASCII, so also GBK).
std::vector<std::string> Names(int count, const std::string& prefix = "P");

// A participant list with CR LF line ends.
std::string ListText(const std::vector<std::string>& names);

// The lines of a file's bytes, split at "\n" with a "\r" before it dropped;
// a last line without a line end is kept.
std::vector<std::string> Lines(const std::string& bytes);

// The files of a show folder, under their default names.
std::filesystem::path ListFile(const std::filesystem::path& folder);      // 抽奖名单.txt
std::filesystem::path WinnersFile(const std::filesystem::path& folder);   // 中奖结果.txt
std::filesystem::path PrizeFile(const std::filesystem::path& folder);     // lottery.ini
std::filesystem::path StyleFilePath(const std::filesystem::path& folder); // zanvor.ini
// Every run log file (中奖结果_<stamp>.txt) of the folder, by name.
std::vector<std::filesystem::path> RunLogFiles(const std::filesystem::path& folder);

// Writes the three files a show starts from.
void WriteShow(const std::filesystem::path& folder, const std::string& prizeIni,
               const std::string& listText, const std::string& styleIni);

// The application and the draw on a show folder, with a recording host, the
// draw's generator and a clock at 2014-12-31 20:30:00. The settings are
// loaded; the participants are not (tests call LoadParticipants).
//
// The rig draws the classic way unless told to follow the style file's
// DRAWMODE: the classic orders are the same at every run, so a test can name
// the winners a stop gives.
enum class DrawModeFrom { Classic, StyleFile };

class DrawRig {
public:
    explicit DrawRig(const std::filesystem::path& folder,
                     DrawModeFrom drawMode = DrawModeFrom::Classic);

    // The draw at start-up: the list read and its first order made.
    bool start();

    // One whole turn of the current prize, stopped at the given position.
    void drawTurnAt(int position, bool announce = false);

    CLotteryApp app;
    RandomGenerator random;
    FakeClock clock{2014, 12, 31, 20, 30, 0};
    RecordingHost host;
    DrawCycle cycle;
};
