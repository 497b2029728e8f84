#include "settings/CLotteryApp.h"

#include "base/Gbk.h"
#include "base/TurnJournal.h"
#include "settings/ProfileAccess.h"
#include "settings/StyleFile.h"
#include "settings/Templates.h"

namespace fs = std::filesystem;

CLotteryApp::CLotteryApp(fs::path programFolder)
    : m_prizeTable(programFolder / "lottery.ini"), m_programFolder(std::move(programFolder)),
      m_instanceGuard("zanfor") {}

fs::path CLotteryApp::programFile(std::string_view gbkName) const {
    return FileIo::InFolder(m_programFolder, gbkName);
}

fs::path CLotteryApp::styleFilePath() const { return m_programFolder / "zanvor.ini"; }

fs::path CLotteryApp::prizeFilePath() const { return m_programFolder / "lottery.ini"; }

fs::path CLotteryApp::winnersFilePath() const {
    return programFile(StyleFile::WinnerFileBase(styleFilePath()) + ".txt");
}

bool CLotteryApp::InitInstance(Shell& shell) {
    switch (m_instanceGuard.acquire()) {
    case SingleInstanceGuard::Result::Failed:
        // Without the lock a second copy could write the same files at once;
        // a silent end would leave the operator guessing, so say why.
        shell.showMessage(Gbk::fromUtf8("无法创建单实例锁文件 ") +
                              FileIo::ToGbkText(m_instanceGuard.lockFilePath()) +
                              Gbk::fromUtf8("，程序即将退出。"),
                          Gbk::fromUtf8("警告"), MessageIcon::Exclamation);
        return false;
    case SingleInstanceGuard::Result::AlreadyRunning:
        shell.showMessage("APP is running", "Zanfor", MessageIcon::Stop);
        return false;
    case SingleInstanceGuard::Result::Acquired:
        break;
    }

    // Every result of the show is saved in this folder; a show that cannot
    // save must not start, or its winners would be lost.
    if (!FileIo::FolderIsWritable(m_programFolder)) {
        shell.showMessage(Gbk::fromUtf8("程序文件夹") + FileIo::ToGbkText(m_programFolder) +
                              Gbk::fromUtf8("不可写，抽奖结果无法保存。程序即将退出。"),
                          Gbk::fromUtf8("警告"), MessageIcon::Exclamation);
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
    for (const fs::path& settings : {styleFilePath(), prizeFilePath()}) {
        if (const std::string reason = unreadableReason(settings); !reason.empty()) {
            shell.showMessage(Gbk::fromUtf8("设置文件 ") + FileIo::ToGbkText(settings) +
                                  Gbk::fromUtf8(" 无法读取：") + reason +
                                  Gbk::fromUtf8("。请检查或删除该文件后重新启动程序。"),
                              Gbk::fromUtf8("警告"), MessageIcon::Exclamation);
            return false;
        }
    }

    if (!FileIo::FileExists(styleFilePath())) {
        ProfileAccess::WriteTemplateFile(styleFilePath(), Templates::StyleTemplate());
    }
    resetFinishedShow();

    shell.showSplash(kSplashMs);
    shell.runMainWindow(*this);
    return false;
}

// A committed turn that cannot be finished keeps its journal and stops the
// start: drawing on would draw that turn's winners again.
bool CLotteryApp::FinishInterruptedTurn(Shell& shell) {
    const TurnJournal::Recovery recovery = TurnJournal::Recover(m_programFolder);
    if (recovery.outcome != TurnJournal::Recovery::Outcome::Failed) {
        return true;
    }
    shell.showMessage(Gbk::fromUtf8("上次中断的一轮抽奖结果无法补写完成（") +
                          Gbk::fromUtf8(recovery.error) +
                          Gbk::fromUtf8("）。请检查这些文件后重新启动程序；恢复记录文件 ") +
                          FileIo::ToGbkText(TurnJournal::FilePath(m_programFolder)) +
                          Gbk::fromUtf8(" 将保留到补写完成。程序即将退出。"),
                      Gbk::fromUtf8("警告"), MessageIcon::Exclamation);
    return false;
}

// Why an existing settings file cannot be read, in the operator's words; empty
// when it is missing or readable.
std::string CLotteryApp::unreadableReason(const fs::path& file) {
    if (!FileIo::FileExists(file)) {
        return {};
    }
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        return Gbk::fromUtf8("它不是普通文件");
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > ProfileAccess::kMaxFileBytes) {
        return Gbk::fromUtf8("文件过大（超过 ") +
               std::to_string(ProfileAccess::kMaxFileBytes / 1024) + Gbk::fromUtf8(" KB）");
    }
    std::string bytes;
    if (!FileIo::ReadFile(file, bytes, ProfileAccess::kMaxFileBytes)) {
        return Gbk::fromUtf8("没有读取权限或读取出错");
    }
    return {};
}

// A fresh prize table is set up on the first start and on the first start
// after every prize was drawn; the winners file of the old show goes with it.
void CLotteryApp::resetFinishedShow() {
    const fs::path winners = winnersFilePath();
    const fs::path prizes = prizeFilePath();
    if (FileIo::FileExists(prizes)) {
        if (ProfileAccess::ReadProfileValue(prizes, "SYSTEM", "COUNT") == "0") {
            FileIo::RemoveFile(winners);
            ProfileAccess::WriteTemplateFile(prizes, Templates::PrizeTemplate());
        }
    } else {
        ProfileAccess::WriteTemplateFile(prizes, Templates::PrizeTemplate());
        FileIo::RemoveFile(winners);
    }
}

void CLotteryApp::LoadDisplaySettings() {
    m_prizeTable.load();
    if (std::optional<StyleFile::Settings> s = StyleFile::Load(styleFilePath())) {
        m_promptAreaStyle = s->prompt;
        m_listAreaStyle = s->list;
        m_mainTitle = s->mainTitleText;
        m_mainTitleStyle = s->mainTitle;
    }
    m_lotteryFile = StyleFile::ListFileName(styleFilePath());
}

FileIo::Result CLotteryApp::SaveMainTitleStyle(const TextAreaStyle& style) {
    return StyleFile::SaveStyle(styleFilePath(), StyleFile::kMainTitleSection, style);
}

FileIo::Result CLotteryApp::SavePromptAreaStyle(const TextAreaStyle& style) {
    return StyleFile::SaveStyle(styleFilePath(), StyleFile::kPromptSection, style);
}

FileIo::Result CLotteryApp::SaveListAreaStyle(const TextAreaStyle& style) {
    return StyleFile::SaveStyle(styleFilePath(), StyleFile::kListSection, style);
}

FileIo::Result CLotteryApp::SaveMainTitle(const std::string& text) {
    return StyleFile::SaveMainTitle(styleFilePath(), text);
}

FileIo::Result CLotteryApp::SavePrizeTable() { return m_prizeTable.save(); }
