/*
 * Builds every operator message of the start-up check as GBK bytes. Fixed texts are written in
 * UTF-8 in the source and converted through g, numbers are written in decimal, and paths are
 * converted through FileIo::ToGbkText. Setting values that are passed in are appended unchanged.
 * Message numbers the problems from 1 and ends with one of two closing sentences, chosen by
 * whether the show must stop. Texts without parameters are built once into function-local statics
 * and returned by reference; the rest are built on each call.
 */
#include "draw/StartupCheckTexts.h"

#include "base/FileIo.h"
#include "base/Gbk.h"

namespace StartupCheckTexts {

namespace {

std::string g(const char* utf8) {
    return Gbk::fromUtf8(utf8);
}
std::string number(long long n) {
    return std::to_string(n);
}
std::string path(const std::filesystem::path& p) {
    return FileIo::ToGbkText(p);
}

// Names listed in one message; the rest are counted.
constexpr std::size_t kMaxNamesListed = 20;

} // namespace

const std::string& Caption() {
    // Built on the first call and kept; the reference stays valid for the program's life.
    static const std::string text = g("警告");
    return text;
}

std::string Message(const std::vector<std::string>& problems, bool refuse) {
    std::string text = g("启动时发现以下问题：");
    for (std::size_t i = 0; i < problems.size(); ++i) {
        // Each problem starts a new line with its 1-based number and a full-width period: two
        // problems give "\n1．first\n2．second".
        text += "\n" + number(static_cast<long long>(i + 1)) + g("．") + problems[i];
    }
    text += "\n";
    // Refusing says the program is about to exit and asks for a restart after the fixes. Otherwise
    // it says the draw may go on, with Alt+F4 offered as the way to quit and edit.
    text += refuse
                ? g("为免抽错名单或丢失中奖结果，程序即将退出。请按上面的说明处理后重新启动程序。")
                : g("抽奖可以进行，但请尽快按上面的说明处理（可按 Alt+F4 退出后修改）。");
    return text;
}

std::string ListNameLeavesFolder(const std::string& value) {
    return g("zanvor.ini 中的 LOTTERYFILE=") + value +
           g(" 指向程序文件夹之外，程序不会读取它，否则会从别的名单抽奖。请把名单文件放进程序文件夹"
             "，"
             "LOTTERYFILE 只写它的名字。");
}

std::string WinnerNameLeavesFolder(const std::string& value) {
    return g("zanvor.ini 中的 WINNERFILE=") + value +
           g(" 指向程序文件夹之外，中奖结果不能保存到那里。请让 WINNERFILE "
             "只写程序文件夹内的名字。");
}

std::string WinnerFolderMissing(const std::filesystem::path& folder) {
    return g("中奖结果文件所在的文件夹 ") + path(folder) +
           g(" 不存在，中奖结果无法保存。请先建立这个文件夹，或修改 zanvor.ini 中的 WINNERFILE。");
}

const std::string& PrizeFileWithoutSystem() {
    static const std::string text = g(
        "lottery.ini 中没有 [SYSTEM] 段，因此没有任何奖项可抽。请补上 [SYSTEM] 段及 COUNT=奖项数，"
        "或删除 lottery.ini，程序会写入默认的奖项。");
    return text;
}

std::string CountBeyondSections(long long count, long long present) {
    // The count shown is the one that was checked. The suggested COUNT is the number of sections
    // found: COUNT=8 with 6 sections suggests COUNT=6.
    return g("lottery.ini 中 COUNT=") + number(count) + g("，但只有 ") + number(present) +
           g(" 个奖项段（[NO1] 起）：多出的奖项没有名称和人数，抽到时抽奖就停住。请把 COUNT "
             "改为 ") +
           number(present) + g("，或补上缺少的奖项段。");
}

const std::string& CountMissing() {
    static const std::string text =
        g("lottery.ini 的 [SYSTEM] 段中没有 COUNT 或它为空，因此没有任何奖项可抽。请写上 "
          "COUNT=奖项数，例如 COUNT=5。");
    return text;
}

std::string CountNotUsable(const std::string& value, long long readAs) {
    // The clause saying no prize can be drawn appears only when readAs is below 1. A readAs of 0
    // gets it; a readAs of 3 leaves it out.
    return g("lottery.ini 中 COUNT=") + value + g(" 不是奖项数（程序按 ") + number(readAs) +
           g(" 读取") + (readAs < 1 ? g("，因此没有任何奖项可抽") : std::string()) +
           g("）。请改为奖项的个数，例如 COUNT=5。");
}

std::string PrizeUnusable(long long section, const std::string& name, const std::string& total,
                          const std::string& perTurn) {
    // The name and both values are shown exactly as written in the file, so the operator can find
    // them there.
    return g("lottery.ini 的奖项 [NO") + number(section) + "] " + name + g(" 的 TOTALCOUNT=") +
           total + g("、PERCOUNT=") + perTurn +
           g("：两者都至少要为 1 的整数，否则抽到它时抽奖就停住，"
             "后面的奖项也无法抽取。请修改这两个值。");
}

std::string PoolSmallerThanPrizes(long long poolSize, long long totalRemaining) {
    return g("抽奖名单总人数") + number(poolSize) + g("小于设定的获奖的总人数") +
           number(totalRemaining) +
           g("：最后的奖项将无人可抽。请补充抽奖名单，或在奖项设置中减少获奖人数。");
}

std::string PrizePictureLeavesFolder(long long section, const std::string& image) {
    return g("lottery.ini 的奖项 [NO") + number(section) + g("] 的 IMAGE=") + image +
           g(" 不在 prize 文件夹内，这张图片不会显示。请把图片放进 prize 文件夹，IMAGE "
             "只写它的名字。");
}

std::string ListIsUtf8(const std::filesystem::path& list) {
    return g("名单文件 ") + path(list) +
           g(" 是 UTF-8 编码，已按 UTF-8 读取并转换；第一轮抽奖后它将以 GBK 编码保存。");
}

std::string NamesGbkCannotHold(const std::vector<std::string>& names) {
    std::string text = g("名单中以下名字含有 GBK 无法表示的字，显示为“?”：");
    // Names are joined by the ideographic comma, and at most kMaxNamesListed of them are shown.
    for (std::size_t i = 0; i < names.size() && i < kMaxNamesListed; ++i) {
        text += (i == 0 ? "" : g("、")) + names[i];
    }
    // Beyond the listed names, the total is given: 25 names list the first 20, then say there are
    // 25 in all.
    if (names.size() > kMaxNamesListed) {
        text += g(" 等，共 ") + number(static_cast<long long>(names.size())) + g(" 个");
    }
    return text + g("。请在名单中改写这些名字。");
}

std::string ListIsNotText(const std::filesystem::path& list) {
    return g("名单文件 ") + path(list) +
           g(" 不是 GBK 或 UTF-8 文本（含有无法识别的字节），名字会显示为乱码。请确认选对了文件，"
             "并用文本编辑器把它另存为 GBK（ANSI）或 UTF-8 编码。");
}

std::string SoundUnusable(const std::filesystem::path& sound) {
    return g("声音文件 ") + path(sound) +
           g(" 不存在、无法读取或不是 WAV 文件，抽奖时将没有这个声音。请换成可用的 WAV 文件，"
             "或者删除它：下次启动时程序会写入自带的声音。");
}

std::string ClickerUnknown(const std::string& value) {
    return g("zanvor.ini 中的 CLICKER=") + value +
           g(" 无法识别，翻页笔的按键不会抽奖。要用翻页笔抽奖，请写 CLICKER=ON；不用请写 "
             "CLICKER=OFF。");
}

std::string ScreenNotConnected(const std::string& value, const std::string& shownOn) {
    // shownOn is appended as given. The text points to Alt+F11 as the way to pick the screen in
    // the settings.
    return g("zanvor.ini 中的 SCREEN=") + value + g(" 指定的屏幕现在没有连接，抽奖画面显示在主屏幕 ") +
           shownOn +
           g(" 上。请连接并打开这块屏幕（投影仪），然后重新启动程序；或者按 Alt+F11，在“主题区域设置”"
             "页的“抽奖画面显示在”中选择屏幕。");
}

std::string AnnounceUnknown(const std::string& value) {
    return g("zanvor.ini 中的 ANNOUNCE=") + value +
           g(" 无法识别，按键抽奖将不播报。要让按键抽奖也播报并读出获奖人员姓名，请写 "
             "ANNOUNCE=ON；不要播报请写 ANNOUNCE=OFF。");
}

std::string FillScreenUnknown(const std::string& value) {
    // The fallback layout named here is 1024×768. The message offers FILLSCREEN=1 and FILLSCREEN=0
    // as the two values to write.
    return g("zanvor.ini 中的 FILLSCREEN=") + value +
           g(" 无法识别，画面保持 1024×768 的布局。要让画面按屏幕大小放大、铺满屏幕，请写 "
             "FILLSCREEN=1；保持原布局请写 FILLSCREEN=0。");
}

} // namespace StartupCheckTexts
