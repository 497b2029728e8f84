#pragma once

#include "TempFolder.h"
#include "TestEnvironment.h"
#include "base/Gbk.h"
#include "settings/CLotteryApp.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Helpers of the app tests: a program folder of their own, a shell that records
// what start-up asks of the windowing side, and snapshots of a folder's files.

inline std::string gbk(const char* utf8) {
    return Gbk::fromUtf8(utf8);
}

// Readable failure messages for styles.
inline void PrintTo(const TextAreaStyle& s, std::ostream* os) {
    *os << "{" << Gbk::toUtf8(s.fontName) << ", size " << s.fontSize << ", colour 0x" << std::hex
        << s.color << std::dec << ", left " << s.left << ", top " << s.top << ", width " << s.width
        << ", height " << s.height << "}";
}

inline void PrintTo(const PrizeRecord& r, std::ostream* os) {
    *os << "{" << Gbk::toUtf8(r.name) << ", total " << r.totalCount << ", per turn " << r.perCount
        << ", drawn " << r.drawnCount << ", image " << Gbk::toUtf8(r.image) << "}";
}

// Every file of a folder (names in UTF-8, as on disk) with its bytes.
using FolderSnapshot = std::map<std::string, std::string>;

inline FolderSnapshot Snapshot(const std::filesystem::path& folder) {
    FolderSnapshot files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().u8string()] =
            entry.is_directory() ? std::string("<folder>") : ReadBytes(entry.path());
    }
    return files;
}

// Records each call; at the main window it also records the files the main
// window would find, since start-up must have finished its work by then.
class FakeShell : public CLotteryApp::Shell {
public:
    struct Message {
        std::string text;
        std::string caption;
        MessageIcon icon;
    };

    void showMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override {
        calls.push_back("message");
        messages.push_back({text, caption, icon});
    }
    void showSplash(int displayMs) override {
        calls.push_back("splash " + std::to_string(displayMs));
    }
    bool runMainWindow(CLotteryApp& app) override {
        calls.push_back("main window");
        filesAtMainWindow = Snapshot(app.folder().path());
        if (whileMainWindowRuns) {
            whileMainWindowRuns(app);
        }
        return showRuns;
    }

    bool showRuns = true; // what the main window says: false when the list refused it

    bool reachedMainWindow() const {
        return std::find(calls.begin(), calls.end(), "main window") != calls.end();
    }

    std::function<void(CLotteryApp&)> whileMainWindowRuns;

    std::vector<std::string> calls;
    std::vector<Message> messages;
    FolderSnapshot filesAtMainWindow;
};

// A program folder and a runtime folder (for the single-instance lock) of the
// test's own, so tests running side by side never meet.
class AppFolderTest : public ::testing::Test {
protected:
    void SetUp() override { SetTestEnvironment("XDG_RUNTIME_DIR", m_runtime.path().u8string()); }
    void TearDown() override { UnsetTestEnvironment("XDG_RUNTIME_DIR"); }

    const std::filesystem::path& folder() const { return m_program.path(); }
    std::filesystem::path file(const char* utf8Name) const { return m_program / utf8Name; }

    TempFolder m_program;
    TempFolder m_runtime;
};
