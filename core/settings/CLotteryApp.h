#pragma once

#include "base/MessageIcon.h"
#include "base/Result.h"
#include "base/SingleInstanceGuard.h"
#include "settings/AnnounceSetting.h"
#include "settings/DrawMode.h"
#include "settings/NameReadings.h"
#include "settings/PrizeTable.h"
#include "settings/ShowFolder.h"
#include "settings/ShowLooks.h"
#include "settings/SwitchSetting.h"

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

    // What start-up met and went on with (a settings template or a sound not
    // written, the winners of a finished show not removed, the list not kept,
    // lines of the readings file that are no readings), GBK, each with what to
    // do. The main window tells them in its one start-up message, beside what
    // the start-up check finds.
    std::vector<std::string> startupProblems() const;

    // Whether COUNT of lottery.ini says every prize was drawn: any whole
    // number that reads as zero ("0", "00", "+0"). An empty or missing COUNT,
    // or one that is no number, says nothing of the kind.
    static bool CountMeansFinished(std::string_view count);
    // What the show paints now; the settings pages change it in place.
    ShowLooks& looks() { return m_looks; }
    const ShowLooks& looks() const { return m_looks; }
    PrizeTable& prizeTable() { return m_prizeTable; }
    const PrizeTable& prizeTable() const { return m_prizeTable; }

    // Loads the prize table, then the looks, the draw mode, whether the show
    // speaks, whether it fills its screen, whether it takes a clicker's keys
    // and its screen from the style file, and the operator's readings of names.
    void LoadDisplaySettings();

    // DRAWMODE of the style file, as LoadDisplaySettings read it.
    const DrawModeSetting::Reading& drawMode() const { return m_drawMode; }
    // ANNOUNCE of the style file; the settings sheet changes it for the
    // running show too.
    const AnnounceSetting::Reading& announce() const { return m_announce; }
    void setAnnounce(bool on) { m_announce = AnnounceSetting::Parse(on ? "ON" : "OFF"); }
    // CLICKER of the style file: a presentation clicker's keys draw while the
    // show has the focus. The settings sheet changes it for the running show too.
    const SwitchSetting::Reading& clickerKeys() const { return m_clickerKeys; }
    void setClickerKeys(bool on) { m_clickerKeys = SwitchSetting::Parse(on ? "ON" : "OFF"); }
    // SCREEN of the style file: the screen the show goes on (empty: the
    // primary). The settings sheet changes it for the running show too.
    const std::string& showScreen() const { return m_showScreen; }
    void setShowScreen(std::string value) { m_showScreen = std::move(value); }
    // The readings file (读音.txt) as last read: at start, and again when the
    // voice page of the settings sheet reads it.
    const NameReadings& nameReadings() const { return m_nameReadings; }
    void ReloadNameReadings();
    // FILLSCREEN of the style file; the settings sheet changes it for the
    // running show too.
    const SwitchSetting::Reading& fillScreen() const { return m_fillScreen; }
    void setFillScreen(bool on) { m_fillScreen = SwitchSetting::Parse(on ? "ON" : "OFF"); }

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
    void writeSoundsIfMissing();
    void resetFinishedShow();
    void startFreshShow(bool prizeFileExisted);
    void keepListAtShowStart();

    ShowFolder m_folder;
    ShowLooks m_looks;
    DrawModeSetting::Reading m_drawMode;
    AnnounceSetting::Reading m_announce;
    SwitchSetting::Reading m_clickerKeys;
    std::string m_showScreen;
    NameReadings m_nameReadings;
    SwitchSetting::Reading m_fillScreen;
    PrizeTable m_prizeTable;
    SingleInstanceGuard m_instanceGuard;
    std::vector<std::string> m_startupProblems;
};
