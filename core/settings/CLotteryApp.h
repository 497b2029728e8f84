#pragma once

#include "base/MessageIcon.h"
#include "base/Result.h"
#include "base/SingleInstanceGuard.h"
#include "settings/AnnounceSetting.h"
#include "settings/DrawMode.h"
#include "settings/FillScreenSetting.h"
#include "settings/PrizeTable.h"
#include "settings/ShowFolder.h"
#include "settings/ShowLooks.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The application: runs the start-up sequence and holds, for the whole run,
// the program folder, the live looks of the show and the prize table. Made
// once in main; each piece is handed by reference to what needs it.
class CLotteryApp {
public:
    // What start-up needs from the windowing side.
    class Shell {
    public:
        virtual ~Shell() = default;
        virtual void showMessage(const std::string& text, const std::string& caption,
                                 MessageIcon icon) = 0;
        virtual void showSplash(int displayMs) = 0;
        // Runs the main window until it closes; false when the show could not
        // start (the participant list is missing, empty or unreadable).
        virtual bool runMainWindow(CLotteryApp& app) = 0;
    };

    static constexpr int kSplashMs = 3000;

    explicit CLotteryApp(std::filesystem::path programFolder);

    // The whole life of the program: start-up, the main window, and back.
    // True when the show ran; false when start-up refused to run it.
    bool InitInstance(Shell& shell);

    const ShowFolder& folder() const { return m_folder; }

    // What start-up met and went on with (a settings template not written,
    // the winners of a finished show not removed, the list not kept), GBK,
    // each with what to do. The main window tells them in its one start-up
    // message, beside what the start-up check finds.
    const std::vector<std::string>& startupProblems() const { return m_startupProblems; }

    // Whether COUNT of lottery.ini says every prize was drawn: any whole
    // number that reads as zero ("0", "00", "+0"). An empty or missing COUNT,
    // or one that is no number, says nothing of the kind.
    static bool CountMeansFinished(std::string_view count);
    // What the show paints now; the settings pages change it in place.
    ShowLooks& looks() { return m_looks; }
    const ShowLooks& looks() const { return m_looks; }
    PrizeTable& prizeTable() { return m_prizeTable; }
    const PrizeTable& prizeTable() const { return m_prizeTable; }

    // Loads the prize table, then the looks, the draw mode, whether the
    // show speaks and whether it fills the screen from the style file.
    void LoadDisplaySettings();

    // DRAWMODE of the style file, as LoadDisplaySettings read it.
    const DrawModeSetting::Reading& drawMode() const { return m_drawMode; }
    // ANNOUNCE of the style file; the settings sheet changes it for the
    // running show too.
    const AnnounceSetting::Reading& announce() const { return m_announce; }
    void setAnnounce(bool on) { m_announce = AnnounceSetting::Parse(on ? "ON" : "OFF"); }
    // FILLSCREEN of the style file; the settings sheet changes it for the
    // running show too.
    const FillScreenSetting::Reading& fillScreen() const { return m_fillScreen; }
    void setFillScreen(bool on) { m_fillScreen = FillScreenSetting::Parse(on ? "1" : "0"); }

    // Writers of the style pages; each changes only its own keys.
    Result<> SaveMainTitleStyle(const TextAreaStyle& style);
    Result<> SavePromptAreaStyle(const TextAreaStyle& style);
    Result<> SaveListAreaStyle(const TextAreaStyle& style);
    Result<> SaveMainTitle(const std::string& text);

private:
    bool FinishInterruptedTurn(Shell& shell);
    // Whether an existing settings file can be read; the reason in the show's words.
    static Result<> settingsReadable(const std::filesystem::path& file);
    void writeStyleTemplateIfMissing();
    void resetFinishedShow();
    void startFreshShow(bool prizeFileExisted);
    void keepListAtShowStart();

    ShowFolder m_folder;
    ShowLooks m_looks;
    DrawModeSetting::Reading m_drawMode;
    AnnounceSetting::Reading m_announce;
    FillScreenSetting::Reading m_fillScreen;
    PrizeTable m_prizeTable;
    SingleInstanceGuard m_instanceGuard;
    std::vector<std::string> m_startupProblems;
};
