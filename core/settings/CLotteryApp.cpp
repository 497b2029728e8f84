#include "settings/CLotteryApp.h"

#include "base/Clock.h"
#include "base/ErrorTexts.h"
#include "base/FileIo.h"
#include "base/Gbk.h"
#include "base/TurnJournal.h"
#include "settings/BuiltInSounds.h"
#include "settings/NameReadingsTexts.h"
#include "settings/ProfileAccess.h"
#include "settings/ShowScreenSetting.h"
#include "settings/ShowSnapshot.h"
#include "settings/StartupTexts.h"
#include "settings/StyleFile.h"
#include "settings/Templates.h"
#include "settings/ValueSyntax.h"

namespace fs = std::filesystem;

CLotteryApp::CLotteryApp(fs::path programFolder)
    : m_folder(std::move(programFolder)), m_prizeTable(m_folder.prizeFile()), m_instanceGuard("zanfor") {}

bool CLotteryApp::InitInstance(Shell& shell) {
    switch (m_instanceGuard.acquire()) {
    case SingleInstanceGuard::Result::Failed:
        // Without the lock a second copy could write the same files at once;
        // a silent end would leave the operator guessing, so say why.
        shell.showMessage(StartupTexts::LockNotCreated(m_instanceGuard.lockFilePath()),
                          StartupTexts::Warning(), MessageIcon::Exclamation);
        return false;
    case SingleInstanceGuard::Result::AlreadyRunning:
        shell.showMessage(StartupTexts::AlreadyRunning(), StartupTexts::AlreadyRunningCaption(),
                          MessageIcon::Stop);
        return false;
    case SingleInstanceGuard::Result::Acquired:
        break;
    }

    // A folder named on the command line that is not there: said as such,
    // not as a folder that cannot be written.
    std::error_code ec;
    if (!std::filesystem::is_directory(m_folder.path(), ec)) {
        shell.showMessage(StartupTexts::FolderMissing(m_folder.path()), StartupTexts::Warning(),
                          MessageIcon::Exclamation);
        return false;
    }
    // Every result of the show is saved in this folder; a show that cannot
    // save must not start, or its winners would be lost.
    if (!FileIo::FolderIsWritable(m_folder.path())) {
        shell.showMessage(StartupTexts::FolderNotWritable(m_folder.path()),
                          StartupTexts::Warning(), MessageIcon::Exclamation);
        return false;
    }

    // A turn of the draw cut short by a crash is finished (or, if it was never
    // committed, forgotten) before anything reads the files it writes: the
    // prize file decides just below whether a new show begins, and the main
    // window then reads the prize table and the participant list.
    if (!FinishInterruptedTurn(shell)) {
        return false;
    }

    // A settings file that exists but cannot be read would look like a show
    // without styles or without prizes, and the first draw would end it in
    // front of the audience. Say which file it is before anything starts.
    for (const fs::path& settings : {m_folder.styleFile(), m_folder.prizeFile()}) {
        if (const Result<> readable = settingsReadable(settings); !readable) {
            shell.showMessage(StartupTexts::SettingsUnreadable(settings, readable.error()),
                              StartupTexts::Warning(), MessageIcon::Exclamation);
            return false;
        }
    }

    m_startupProblems.clear();
    writeStyleTemplateIfMissing();
    writeSoundsIfMissing();
    resetFinishedShow();
    keepListAtShowStart();

    shell.showSplash(kSplashMs);
    return shell.runMainWindow(*this);
}

// A committed turn that cannot be finished keeps its journal and stops the
// start: drawing on would draw that turn's winners again.
bool CLotteryApp::FinishInterruptedTurn(Shell& shell) {
    const TurnJournal::Recovery recovery = TurnJournal::Recover(m_folder.path());
    if (recovery.outcome != TurnJournal::Recovery::Outcome::Failed) {
        return true;
    }
    shell.showMessage(StartupTexts::TurnNotFinished(ErrorTexts::Reason(recovery.kind, recovery.error),
                                                    TurnJournal::FilePath(m_folder.path())),
                      StartupTexts::Warning(), MessageIcon::Exclamation);
    return false;
}

// An existing settings file must be read whole; a missing one is written from
// its template.
Result<> CLotteryApp::settingsReadable(const fs::path& file) {
    if (!FileIo::FileExists(file)) {
        return {};
    }
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        return Result<>::failure(StartupTexts::NotARegularFile());
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > ProfileAccess::kMaxFileBytes) {
        return Result<>::failure(StartupTexts::FileTooLarge(ProfileAccess::kMaxFileBytes));
    }
    if (!FileIo::ReadFile(file, ProfileAccess::kMaxFileBytes)) {
        return Result<>::failure(StartupTexts::NoReadPermission());
    }
    return {};
}

// Without the style file the show still runs, on the readers' defaults; the
// operator hears why it looks that way.
void CLotteryApp::writeStyleTemplateIfMissing() {
    const fs::path style = m_folder.styleFile();
    if (FileIo::FileExists(style)) {
        return;
    }
    if (const Result<> written =
            ProfileAccess::WriteTemplateFile(style, Templates::StyleTemplate());
        !written) {
        m_startupProblems.push_back(StartupTexts::StyleTemplateNotWritten(style, written));
    }
}

// A show folder holding nothing but the executable gets the roll and the
// stop sounds from the program's own copies. A sound the operator put there
// (or broke) is left as it is: the start-up check tells of a broken one.
void CLotteryApp::writeSoundsIfMissing() {
    for (const BuiltInSounds::File& sound : BuiltInSounds::All()) {
        const fs::path file = m_folder.file(sound.name);
        if (FileIo::FileExists(file)) {
            continue;
        }
        if (const Result<> written = FileIo::ReplaceFile(file, sound.bytes); !written) {
            m_startupProblems.push_back(StartupTexts::SoundNotWritten(file, written));
        }
    }
}

bool CLotteryApp::CountMeansFinished(std::string_view count) {
    return ValueSyntax::IsWholeNumber(count) && ValueSyntax::ParseInt(count) == 0;
}

// A fresh prize table is set up on the first start and on the first start
// after every prize was drawn; the winners file of the old show goes with it.
void CLotteryApp::resetFinishedShow() {
    const fs::path prizes = m_folder.prizeFile();
    if (!FileIo::FileExists(prizes)) {
        startFreshShow(false);
    } else if (CountMeansFinished(ProfileAccess::ReadProfileValue(prizes, "SYSTEM", "COUNT"))) {
        startFreshShow(true);
    }
}

// The old winners go first: a fresh prize table beside the old show's winners
// would add the new show's winners to them, and the final list would show
// both. When they cannot go, the prize file stays as it was (finished, or
// missing) until the operator has removed them.
void CLotteryApp::startFreshShow(bool prizeFileExisted) {
    const fs::path winners = m_folder.winnersFile();
    if (const Result<> removed = FileIo::RemoveFile(winners); !removed) {
        m_startupProblems.push_back(StartupTexts::OldWinnersNotRemoved(winners, removed));
        return;
    }
    const fs::path prizes = m_folder.prizeFile();
    if (const Result<> written =
            ProfileAccess::WriteTemplateFile(prizes, Templates::PrizeTemplate());
        !written) {
        m_startupProblems.push_back(
            StartupTexts::PrizeTemplateNotWritten(prizes, prizeFileExisted, written));
    }
}

// Until the first winner is recorded, every start keeps the list as it stands
// (zanfor-start-list.txt with its SHA-256): the reference `zanfor --check`
// holds the show to. The show goes on without it, but the operator hears of it.
void CLotteryApp::keepListAtShowStart() {
    const SystemClock clock;
    const ShowSnapshot::AtStart kept = ShowSnapshot::KeepAtStart(m_folder, clock);
    if (kept.outcome == ShowSnapshot::AtStart::Outcome::Failed) {
        m_startupProblems.push_back(StartupTexts::ListNotKept(Gbk::fromUtf8(kept.error)));
    }
}

void CLotteryApp::LoadDisplaySettings() {
    m_prizeTable.load();
    if (std::optional<ShowLooks> looks = StyleFile::Load(m_folder.styleFile())) {
        m_looks = std::move(*looks);
    }
    m_drawMode = DrawModeSetting::Read(m_folder.styleFile());
    m_announce = AnnounceSetting::Read(m_folder.styleFile());
    m_clickerKeys = SwitchSetting::Read(m_folder.styleFile(), SwitchSetting::kClicker);
    m_showScreen = ShowScreenSetting::Read(m_folder.styleFile());
    m_fillScreen = SwitchSetting::Read(m_folder.styleFile(), SwitchSetting::kFillScreen);
    ReloadNameReadings();
}

void CLotteryApp::ReloadNameReadings() {
    m_nameReadings = NameReadings::Load(m_folder.readingsFile());
}

std::vector<std::string> CLotteryApp::startupProblems() const {
    std::vector<std::string> problems = m_startupProblems;
    if (std::string readings = NameReadingsTexts::Problems(m_folder.readingsFile(), m_nameReadings);
        !readings.empty()) {
        problems.push_back(std::move(readings));
    }
    return problems;
}

Result<> CLotteryApp::SaveMainTitleStyle(const TextAreaStyle& style) {
    return StyleFile::SaveStyle(m_folder.styleFile(), StyleFile::kMainTitleSection, style);
}

Result<> CLotteryApp::SavePromptAreaStyle(const TextAreaStyle& style) {
    return StyleFile::SaveStyle(m_folder.styleFile(), StyleFile::kPromptSection, style);
}

Result<> CLotteryApp::SaveListAreaStyle(const TextAreaStyle& style) {
    return StyleFile::SaveStyle(m_folder.styleFile(), StyleFile::kListSection, style);
}

Result<> CLotteryApp::SaveMainTitle(const std::string& text) {
    return StyleFile::SaveMainTitle(m_folder.styleFile(), text);
}

