/*
 * Builds the files and objects the draw tests share. PrizeIni, Names and ListText produce the GBK,
 * CR LF texts a show folder holds, and the path helpers name the files inside that folder.
 * WriteShow puts those texts on disk. DrawRig is then built on the folder: its constructor loads
 * the display settings and fixes the draw mode, start() reads the participants, and drawTurnAt
 * drives the DrawCycle through one start and stop.
 */
#include "DrawRig.h"

#include "TempFolder.h"
#include "base/Gbk.h"

#include <algorithm>
#include <cstdio>

// Test literals are written in UTF-8, but the program reads and writes GBK, so expected texts pass
// through Gbk::fromUtf8 before they are compared.
std::string G(const char* utf8) {
    return Gbk::fromUtf8(utf8);
}

// Sections are numbered from 1, so two prizes give COUNT=2, [NO1] and [NO2]. drawn becomes
// CURINDEX, and only NAME and IMAGE are converted to GBK because the numbers are ASCII anyway.
std::string PrizeIni(const std::vector<TestPrize>& prizes, int maxPerCount) {
    std::string text = "[SYSTEM]\r\nCOUNT=" + std::to_string(prizes.size()) +
                       "\r\nMAXPERCOUNT=" + std::to_string(maxPerCount) + "\r\n";
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        const TestPrize& p = prizes[i];
        text += "[NO" + std::to_string(i + 1) + "]\r\n";
        text += "NAME=" + G(p.name.c_str()) + "\r\n";
        text += "TOTALCOUNT=" + std::to_string(p.total) + "\r\n";
        text += "PERCOUNT=" + std::to_string(p.per) + "\r\n";
        text += "CURINDEX=" + std::to_string(p.drawn) + "\r\n";
        text += "IMAGE=" + G(p.image.c_str()) + "\r\n";
    }
    return text;
}

// "%03d" is a minimum width: Names(3) gives P001, P002 and P003, a count of 1000 gives P1000, and
// a count of 0 or less gives an empty list. The 16-byte buffer holds any int.
std::vector<std::string> Names(int count, const std::string& prefix) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", i);
        names.push_back(prefix + number);
    }
    return names;
}

// Every name ends in CR LF, including the last one, and an empty vector gives an empty string.
std::string ListText(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += name + "\r\n";
    }
    return text;
}

// The loop ends when the bytes run out, so a final newline adds no empty line: "a\r\nb\r\n" gives
// {"a", "b"}, while "a\n\nb" keeps the empty middle line.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t nl = bytes.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        std::size_t end = nl;
        // The end > start test stops the look-back at the line's own start, so an empty line stays
        // empty.
        if (end > start && bytes[end - 1] == '\r') {
            --end;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = nl + 1;
    }
    return lines;
}

std::filesystem::path ListFile(const std::filesystem::path& folder) {
    // u8path makes the UTF-8 literal become the intended file name even where narrow paths are not
    // UTF-8.
    return folder / std::filesystem::u8path("抽奖名单.txt");
}

std::filesystem::path WinnersFile(const std::filesystem::path& folder) {
    return folder / std::filesystem::u8path("中奖结果.txt");
}

std::filesystem::path PrizeFile(const std::filesystem::path& folder) {
    return folder / "lottery.ini";
}

std::filesystem::path StyleFilePath(const std::filesystem::path& folder) {
    return folder / "zanvor.ini";
}

// Only the folder's direct entries are checked, and their names are matched as UTF-8. All the
// paths share the folder, so sorting them orders them by file name.
std::vector<std::filesystem::path> RunLogFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    const std::string prefix = "中奖结果_";
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        const std::string name = item.path().filename().u8string();
        if (name.rfind(prefix, 0) == 0) {
            files.push_back(item.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void WriteShow(const std::filesystem::path& folder, const std::string& prizeIni,
               const std::string& listText, const std::string& styleIni) {
    WriteBytes(StyleFilePath(folder), styleIni);
    WriteBytes(PrizeFile(folder), prizeIni);
    WriteBytes(ListFile(folder), listText);
}

// cycle takes app.folder() and app.prizeTable(). This works because app is declared before cycle,
// and members are initialised in declaration order.
DrawRig::DrawRig(const std::filesystem::path& folder, DrawModeFrom from)
    : app(folder), cycle(app.folder(), app.prizeTable(), host, random, clock) {
    app.LoadDisplaySettings();
    // app.drawMode() comes from the settings LoadDisplaySettings has just read, so that call has
    // to come first.
    cycle.setDrawMode(from == DrawModeFrom::StyleFile ? app.drawMode()
                                                      : DrawModeSetting::Parse("CLASSIC"));
    // Tests stop a roll the instant after they start it; the minimum length
    // of a roll has tests of its own.
    cycle.setMinimumRollMs(0);
}

bool DrawRig::start() {
    // Passes on LoadParticipants' result so a test can assert that the list was read.
    return cycle.LoadParticipants();
}

// The first OnDraw starts the roll, the cursor is placed, and the second OnDraw stops it there; a
// minimum roll of 0 lets the stop follow at once.
void DrawRig::drawTurnAt(int position, bool announce) {
    cycle.OnDraw(announce);
    cycle.setRollCursor(position);
    cycle.OnDraw(announce);
}
