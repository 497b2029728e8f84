#pragma once

#include "base/FileIo.h"
#include "base/MessageIcon.h"
#include "base/SingleInstanceGuard.h"
#include "settings/PrizeTable.h"
#include "settings/TextAreaStyle.h"

#include <filesystem>
#include <string>
#include <string_view>

// The application: runs the start-up sequence, holds the looks, the main title,
// the participant list file name and the prize table for the whole run, and
// hands the rest of the show to the main window. Made once in main and passed
// by reference to whatever needs it.
class CLotteryApp {
public:
    // What start-up needs from the windowing side.
    class Shell {
    public:
        virtual ~Shell() = default;
        virtual void showMessage(const std::string& text, const std::string& caption,
                                 MessageIcon icon) = 0;
        virtual void showSplash(int displayMs) = 0;
        // Runs the main window until it closes.
        virtual void runMainWindow(CLotteryApp& app) = 0;
    };

    static constexpr int kSplashMs = 3000;

    explicit CLotteryApp(std::filesystem::path programFolder);

    // The whole life of the program: start-up, the main window, and back.
    // Returns false, as the program ends when it returns.
    bool InitInstance(Shell& shell);

    const std::filesystem::path& programFolder() const { return m_programFolder; }
    // A file of the program folder named by GBK text from the settings.
    std::filesystem::path programFile(std::string_view gbkName) const;
    std::filesystem::path styleFilePath() const;
    std::filesystem::path prizeFilePath() const;
    // The winners file, its name read afresh from WINNERFILE.
    std::filesystem::path winnersFilePath() const;

    // Loads the prize table, then the looks, the main title and the participant
    // list file name from the style file.
    void LoadDisplaySettings();

    // Writers of the style pages; each changes only its own keys.
    FileIo::Result SaveMainTitleStyle(const TextAreaStyle& style);
    FileIo::Result SavePromptAreaStyle(const TextAreaStyle& style);
    FileIo::Result SaveListAreaStyle(const TextAreaStyle& style);
    FileIo::Result SaveMainTitle(const std::string& text);
    // Rewrites lottery.ini from the prize table.
    FileIo::Result SavePrizeTable();

    TextAreaStyle m_mainTitleStyle;
    TextAreaStyle m_promptAreaStyle;
    TextAreaStyle m_listAreaStyle;
    std::string m_mainTitle;   // GBK
    std::string m_lotteryFile; // participant list file name, GBK
    PrizeTable m_prizeTable;
    int m_noBackground = 1;       // 1 until a background picture has been loaded
    std::string m_backgroundFile; // picture used as background

private:
    bool FinishInterruptedTurn(Shell& shell);
    static std::string unreadableReason(const std::filesystem::path& file);
    void resetFinishedShow();

    std::filesystem::path m_programFolder;
    SingleInstanceGuard m_instanceGuard;
};
