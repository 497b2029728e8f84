/*
 * Builds every text the draw shows, speaks or writes: each UTF-8 literal is converted to GBK
 * through g, and names, entries and numbers are joined to it by plain string concatenation. Fixed
 * texts are function-local statics, converted once on first call and returned by reference. Texts
 * with parts are built anew on each call and returned by value. Paths go through FileIo::ToGbkText
 * so folder and file names come out in the same encoding as the words around them. Some builders
 * nest others (ListMissing appends ListWhereAndHow; ExtraLine and RedrawLine prefix WinnerLine),
 * so changing one changes what the others produce.
 */
#include "draw/DrawTexts.h"

#include "base/FileIo.h"
#include "base/Gbk.h"

namespace DrawTexts {
namespace {

// Every literal in this file is UTF-8 source text, while the screen, the speech and the files take
// GBK, so each passes through here.
std::string g(const char* utf8) {
    return Gbk::fromUtf8(utf8);
}

// Decimal digits are ASCII, the same bytes in GBK, so std::to_string needs no conversion; a
// negative value keeps its minus sign.
std::string number(long long n) {
    return std::to_string(n);
}

} // namespace

// The static is built on the first call and later calls return that same object, so a caller may
// keep the reference for the life of the program.
const std::string& Notice() {
    static const std::string text = g("提示");
    return text;
}

const std::string& Warning() {
    static const std::string text = g("警告");
    return text;
}

// The missing-list text ends with the folder and file-name guidance, so the operator of an empty
// show folder learns where to put a list before the program exits.
std::string ListMissing(const std::filesystem::path& file) {
    return g("抽奖名单文件") + FileIo::ToGbkText(file) +
           g("不存在。程序即将退出，请检查配置文件。") + ListWhereAndHow(file);
}

// A show folder that holds nothing but the program stops here: the operator
// learns where the list goes and how to make one.
std::string ListWhereAndHow(const std::filesystem::path& file) {
    // The leading blank line parts the guidance from the sentence before it; parent_path and
    // filename split the configured path, so a list at show/names.txt is named as folder show and
    // file names.txt.
    return g("\n\n名单放在这个文件夹：") + FileIo::ToGbkText(file.parent_path()) +
           g("\n文件名：") + FileIo::ToGbkText(file.filename()) +
           g("（zanvor.ini 中的 LOTTERYFILE）。\n"
             "怎样放入名单：用记事本新建文本文件，每行写一个人（例如“E001 张三”），"
             "以上面的文件名保存到这个文件夹，然后重新启动程序。\n"
             "名单在 Excel 或 WPS 表格中时：先照上面放入任意一行名单，启动程序后按 Alt+F11，"
             "在“中奖设置”页点“导入抽奖名单”，选择表格、CSV 或文本文件（导入的名单会替换原名单）。");
}

const std::string& ListEmpty() {
    static const std::string text = g("抽奖人员池已经为空，程序即将退出，请检查配置文件。");
    return text;
}

// The DRAWMODE value is joined unchanged, in the bytes the settings reading holds, with no
// conversion.
std::string DrawModeUnknown(const std::string& value) {
    return g("zanvor.ini 中的 DRAWMODE=") + value +
           g(" 无法识别：本场使用公平抽取。要重放旧版程序的抽取顺序，请写 DRAWMODE=CLASSIC。");
}

// The path becomes GBK like the words around it; the reason is appended as given.
std::string ListUnreadable(const std::filesystem::path& file, const std::string& reason) {
    // The reason carries its own brackets (the platform's detail).
    return g("无法读取抽奖名单文件") + FileIo::ToGbkText(file) + g("：") + reason +
           g("。程序即将退出，请检查配置文件。");
}

// Both counts are printed in decimal, joined directly to the words with no space.
std::string PoolSmallerThanPrizes(long long poolSize, long long totalRemaining) {
    return g("警告：抽奖名单总人数") + number(poolSize) + g("小于设定的获奖的总人数") +
           number(totalRemaining);
}

const std::string& PoolEmptyQuestion() {
    static const std::string text = g("抽奖人员池已经为空，程序即将退出。确定?");
    return text;
}

const std::string& PrizeUnusable() {
    static const std::string text = g("警告：抽奖已经完成或者每次抽取人数为0");
    return text;
}

const std::string& Ready() {
    static const std::string text = g("准备开始抽奖");
    return text;
}

std::string Drawing(const std::string& prizeName) {
    return g("抽取") + prizeName;
}

// The bounds are printed as given, around a hyphen: Places(name, 3, 5) gives name第3-5名; equal
// bounds still print both, as 3-3, while Place prints a single place.
std::string Places(const std::string& prizeName, long long first, long long last) {
    return prizeName + g("第") + number(first) + "-" + number(last) + g("名");
}

std::string Place(const std::string& prizeName, long long place) {
    return prizeName + g("第") + number(place) + g("名");
}

const std::string& ResultsFollow() {
    static const std::string text = g("完 获奖名单如下");
    return text;
}

std::string ExtraPlace(const std::string& prizeName, long long place) {
    return g("加抽") + prizeName + g("第") + number(place) + g("名");
}

// Unlike ExtraPlace, this prompt carries no ordinal: it is the prize name followed by one place.
std::string AfterResultsPlace(const std::string& prizeName) {
    return prizeName + g("1名");
}

std::string PrizeComing(const std::string& prizeName) {
    return g("即将抽取的奖项是") + prizeName;
}

const std::string& WinnersFollow() {
    static const std::string text = g("获奖人员名单如下：");
    return text;
}

const std::string& DrawFinished() {
    static const std::string text = g("抽奖完毕。获奖名单如下：");
    return text;
}

const std::string& ExtraPrize() {
    static const std::string text = g("追加奖");
    return text;
}

// The bracketed prize name is joined to the entry with no space: WinnerRecord("一等奖", "E001 张三")
// gives "(一等奖)E001 张三".
std::string WinnerRecord(const std::string& prizeName, const std::string& entry) {
    return "(" + prizeName + ")" + entry;
}

std::string WinnerLine(const std::string& prizeName, long long ordinal, const std::string& entry) {
    return prizeName + g("第") + number(ordinal) + g("个是:") + entry;
}

std::string ExtraLine(const std::string& prizeName, long long ordinal, const std::string& entry) {
    return g("加抽") + WinnerLine(prizeName, ordinal, entry);
}

std::string Redrawing(const std::string& prizeName, long long place) {
    return g("补抽") + prizeName + g("第") + number(place) + g("名");
}

std::string AbsentNote(const std::string& absentName) {
    return absentName + g("缺席");
}

std::string AbsentLine(const std::string& prizeName, long long place, const std::string& entry) {
    return prizeName + g("第") + number(place) + g("名缺席:") + entry;
}

std::string RedrawLine(const std::string& prizeName, long long place, const std::string& entry) {
    return g("补抽") + WinnerLine(prizeName, place, entry);
}

std::string NobodyToRedraw(const std::string& absentName) {
    return g("抽奖人员池已经为空，无人可以补抽：") + absentName + g(" 仍是本名次的中奖者。");
}

// The reason sits between full-width brackets, and the text ends by saying the list, results and
// prize are unchanged.
std::string AbsentNotRecorded(const std::string& absentName, const std::string& reason) {
    return g("无法标记 ") + absentName + g(" 缺席（") + reason +
           g("）：名单、中奖结果和奖项都没有改变。");
}

std::string AbsentListNotWritten(const std::string& reason) {
    return g("缺席名单无法保存（") + reason + g("）。");
}

const std::string& AbsentListFileName() {
    static const std::string text = g("缺席名单.txt");
    return text;
}

std::string AfterResultsLine(const std::string& prizeName, const std::string& entry) {
    return prizeName + g("一名是:") + entry;
}

std::string WinnersNotWritten(const std::string& reason) {
    return g("中奖结果文件无法写入（") + reason + g("）。");
}

std::string RunLogNotWritten(const std::string& reason) {
    return g("本次抽奖记录文件无法写入（") + reason + g("）。");
}

std::string ListNotSaved(const std::string& reason) {
    return g("抽奖名单文件无法保存（") + reason + g("）。");
}

std::string PrizesNotSaved(const std::string& reason) {
    return g("奖项文件无法保存（") + reason + g("）。");
}

std::string JournalNotRemoved(const std::string& reason) {
    return g("恢复记录文件无法删除（") + reason + g("）。");
}

// whatFailed may hold several lines built by the file texts above; it stands between the warning
// line and the advice.
std::string ResultsWaiting(const std::string& whatFailed) {
    return g("警告：本轮中奖结果已抽出并记入恢复记录，但还没有全部保存：\n") + whatFailed +
           g("\n请检查磁盘空间和文件夹后继续：下一轮开始前或程序下次启动时会先补写这些结果。");
}

// Used when the journal itself could not be written, so no winner exists; unlike ResultsWaiting,
// nothing waits to be written later.
std::string TurnNotDrawn(const std::string& reason) {
    return g("警告：本轮结果无法保存（") + reason +
           g("），因此本轮没有抽出任何人：名单和奖项都没有改变。请检查磁盘空间后重新抽取。");
}

// Used when a turn already in its journal still cannot be written, so a new turn is refused until
// it is.
std::string WaitingTurnNotFinished(const std::string& reason) {
    return g("警告：上一轮的中奖结果仍无法保存（") + reason +
           g("），在它保存之前不能开始新的一轮。请检查磁盘空间和文件夹后再按抽奖键。");
}

const std::string& ResultsWaitingNotice() {
    static const std::string text = g("有中奖结果等待保存");
    return text;
}

const std::string& ImportAction() {
    static const std::string text = g("导入抽奖名单");
    return text;
}

const std::string& ApplyPrizesAction() {
    static const std::string text = g("应用奖项设置");
    return text;
}

const std::string& PictureAction() {
    static const std::string text = g("更换奖品图片");
    return text;
}

// The action text, such as ImportAction(), sits mid-sentence so the refusal names what the
// operator tried.
std::string ChangeWhileRolling(const std::string& action) {
    return g("正在抽奖：请先停止本轮抽奖，再") + action + g("。什么都没有更改。");
}

std::string ChangeWhileResultsWait(const std::string& action, const std::string& reason) {
    return g("上一轮的中奖结果仍无法保存（") + reason + g("），在它保存之前不能") + action +
           g("。什么都没有更改。请检查磁盘空间和文件夹后再试。");
}

// The adjacent literals join at compile time into one UTF-8 string before g converts it.
const std::string& PrizeTableMovedOn() {
    static const std::string text =
        g("奖项表在您修改期间已经改变（抽出了一轮，或换了奖品图片），您的修改没有应用，"
          "以免覆盖已抽出的结果。此页现在显示当前的奖项表，请重新修改后再点【应用】。");
    return text;
}

std::string ListNotImported(const std::string& reason) {
    return g("抽奖名单无法保存（") + reason + g("），名单未更改。");
}

std::string PrizesNotApplied(const std::string& reason) {
    return g("奖项设置无法保存（") + reason + g("），奖项未更改。");
}

std::string PictureNotKept(const std::string& reason) {
    return g("奖品图片无法记入奖项文件（") + reason + g("），奖项未更改。");
}

} // namespace DrawTexts
