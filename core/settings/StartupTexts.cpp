/*
 * Builds the texts that start-up shows the operator, all as GBK bytes. Fixed texts are converted
 * once, on first call, into function-local statics and returned by reference. Texts about a path
 * or a failure are assembled on every call from converted fragments, the path as FileIo::ToGbkText
 * gives it, and either the caller's reason or the reason ErrorTexts::Reason gives for a failed
 * Result. No state is kept between calls beyond those statics.
 */
#include "settings/StartupTexts.h"

#include "base/ErrorTexts.h"
#include "base/FileIo.h"
#include "base/Gbk.h"

namespace StartupTexts {
namespace {

// Converts a UTF-8 literal to GBK, so the source can hold readable Chinese while the output stays
// GBK like the rest of the texts; every Chinese fragment below goes through it.
std::string g(const char* utf8) { return Gbk::fromUtf8(utf8); }

} // namespace

const std::string& Warning() {
    static const std::string text = g("警告");
    return text;
}

const std::string& AlreadyRunning() {
    // Plain ASCII, so it needs no conversion and has the same bytes in UTF-8 and GBK.
    static const std::string text = "APP is running";
    return text;
}

const std::string& AlreadyRunningCaption() {
    static const std::string text = "Zanfor";
    return text;
}

std::string LockNotCreated(const std::filesystem::path& lockFile) {
    // Without the lock a second copy could write the same files at once; a
    // silent end would leave the operator guessing.
    return g("无法创建单实例锁文件 ") + FileIo::ToGbkText(lockFile) + g("，程序即将退出。");
}

std::string FolderMissing(const std::filesystem::path& folder) {
    return g("抽奖文件夹") + FileIo::ToGbkText(folder) + g("不存在。程序即将退出。");
}

std::string FolderNotWritable(const std::filesystem::path& folder) {
    return g("程序文件夹") + FileIo::ToGbkText(folder) +
           g("不可写，抽奖结果无法保存。程序即将退出。");
}

std::string ListNotKept(const std::string& reason) {
    return g("无法保存本场开始时的抽奖名单（zanfor-start-list.txt）：") + reason +
           g("。抽奖可以继续，但之后无法用 zanfor --check 核对本场结果。");
}

std::string TurnNotFinished(const std::string& reason, const std::filesystem::path& journal) {
    return g("上次中断的一轮抽奖结果无法补写完成（") + reason +
           g("）。请检查这些文件后重新启动程序；恢复记录文件 ") + FileIo::ToGbkText(journal) +
           g(" 将保留到补写完成。程序即将退出。");
}

std::string SettingsUnreadable(const std::filesystem::path& file, const std::string& reason) {
    return g("设置文件 ") + FileIo::ToGbkText(file) + g(" 无法读取：") + reason +
           g("。请检查或删除该文件后重新启动程序。");
}

const std::string& NotARegularFile() {
    static const std::string text = g("它不是普通文件");
    return text;
}

// Integer division rounds down to whole kilobytes: 1048576 bytes gives "1024 KB", and 1500 bytes
// gives "1 KB".
std::string FileTooLarge(std::size_t maxBytes) {
    return g("文件过大（超过 ") + std::to_string(maxBytes / 1024) + g(" KB）");
}

const std::string& NoReadPermission() {
    static const std::string text = g("没有读取权限或读取出错");
    return text;
}

std::string StyleTemplateNotWritten(const std::filesystem::path& file, const Result<>& written) {
    return g("样式文件 ") + FileIo::ToGbkText(file) + g(" 不存在，也无法写入默认内容（") +
           ErrorTexts::Reason(written) +
           g("）：本场按程序内的默认样式显示。"
             "请检查磁盘空间和程序文件夹的权限，然后重新启动程序。");
}

std::string SoundNotWritten(const std::filesystem::path& file, const Result<>& written) {
    return g("声音文件 ") + FileIo::ToGbkText(file) + g(" 不存在，也无法写入程序自带的声音（") +
           ErrorTexts::Reason(written) +
           g("）：抽奖时将没有这个声音。请检查磁盘空间和程序文件夹的权限，然后重新启动程序。");
}

std::string PrizeTemplateNotWritten(const std::filesystem::path& file, bool finishedShow,
                                    const Result<>& written) {
    // Only the opening depends on why the template was needed: either a finished show whose prize
    // file could not be replaced, or a prize file that was missing. The rest of the text is
    // shared.
    return (finishedShow ? g("上一场的奖项已全部抽完，但新的默认奖项无法写入 ")
                         : g("奖项文件不存在，默认奖项也无法写入 ")) +
           FileIo::ToGbkText(file) + g("（") + ErrorTexts::Reason(written) +
           g("），因此没有奖项可抽。请检查磁盘空间和程序文件夹的权限，然后重新启动程序。");
}

std::string OldWinnersNotRemoved(const std::filesystem::path& file, const Result<>& removed) {
    return g("上一场的中奖结果文件 ") + FileIo::ToGbkText(file) + g(" 无法删除（") +
           ErrorTexts::Reason(removed) +
           g("），因此没有开始新的一场，奖项仍是上一场抽完时的样子。"
             "请关闭程序，删除或移走这个文件后重新启动程序。");
}

} // namespace StartupTexts
