/*
 * Builds the GBK messages a record check reports. Each function converts fixed UTF-8 phrases with
 * Gbk::fromUtf8 and joins them with decimal numbers and with names, files or reasons that are
 * appended as given, without conversion. Count clauses appear only when they add something: a
 * repeat count only above 1, an absence count only above 0.
 */
#include "draw/CheckTexts.h"

#include "base/Gbk.h"

namespace CheckTexts {
namespace {

// Converts the literal on every call; nothing is cached.
std::string g(const char* utf8) {
    return Gbk::fromUtf8(utf8);
}

std::string n(long long value) {
    return std::to_string(value);
}

// The name is inserted as given, between full-width quotes converted to GBK.
std::string quoted(const std::string& name) {
    return g("“") + name + g("”");
}

} // namespace

std::string NotAFolder(const std::string& folder) {
    return g("没有这个文件夹：") + folder;
}

// The absence clause goes in before the closing phrase only when absent > 0, so the sentence ends
// on the remaining count or on the absent count.
std::string Whole(long long started, long long winners, long long remaining, long long absent) {
    return g("抽奖记录完整：开始时名单 ") + n(started) + g(" 人，中奖 ") + n(winners) +
           g(" 人，名单中还有 ") + n(remaining) +
           (absent > 0 ? g(" 人，缺席 ") + n(absent) : std::string()) + g(" 人。");
}

std::string NotWhole(long long differences) {
    return g("抽奖记录不完整，发现 ") + n(differences) + g(" 处不符：");
}

std::string TurnPending() {
    // The file named here is TurnJournal::kFileName, spelled out.
    return g(
        "一轮抽奖的结果还在保存中，或保存时被中断（.zanfor-turn.journal）：请先启动一次抽奖程序"
        "让它补写完成，再核对。");
}

std::string NoSnapshot() {
    return g("没有找到本场开始时保存的名单（zanfor-start.ini 和 zanfor-start-list.txt），"
             "无法核对。");
}

std::string SnapshotAltered(const std::string& recorded, const std::string& actual) {
    return g("开始时保存的名单 zanfor-start-list.txt 已被改动：记录的 SHA-256 为 ") + recorded +
           g("，现在为 ") + actual + g("。");
}

std::string ListMissing(const std::string& file) {
    return g("抽奖名单文件 ") + file + g(" 不存在。");
}

std::string NameLost(const std::string& name, long long missing) {
    // The count clause is added only when more than one copy is missing.
    return g("丢失：") + quoted(name) + g(" 在开始时的名单中，却既不在当前名单中，也没有中奖记录") +
           (missing > 1 ? g("（少了 ") + n(missing) + g(" 个）") : std::string()) + g("。");
}

std::string UnknownInList(const std::string& name, long long times) {
    // The repeat count is shown only above 1, so a single unknown name reads without a count.
    return g("名单中有开始时没有的名字：") + quoted(name) +
           (times > 1 ? g("（") + n(times) + g(" 次）") : std::string()) + g("。");
}

std::string UnknownWinner(const std::string& name, long long times) {
    return g("中奖记录中有开始时名单里没有的名字：") + quoted(name) +
           (times > 1 ? g("（") + n(times) + g(" 次）") : std::string()) + g("。");
}

std::string WonMoreThanListed(const std::string& name, long long won, long long listed) {
    return quoted(name) + g(" 中奖 ") + n(won) + g(" 次，开始时名单中只有 ") + n(listed) +
           g(" 个。");
}

std::string WinnerStillListed(const std::string& name) {
    return quoted(name) + g(" 已中奖，却仍在当前名单中。");
}

std::string ListedMoreThanAtStart(const std::string& name, long long now, long long atStart) {
    return quoted(name) + g(" 在当前名单中出现 ") + n(now) + g(" 次，开始时只有 ") + n(atStart) +
           g(" 次。");
}

std::string RecordsDisagree(const std::string& name, long long inWinners, long long inRunLogs) {
    return quoted(name) + g(" 在中奖结果文件中记录 ") + n(inWinners) + g(" 次，在运行记录中记录 ") +
           n(inRunLogs) + g(" 次。");
}

std::string AbsenceDisagrees(const std::string& name, long long inAbsentList, long long inRunLogs) {
    return quoted(name) + g(" 在缺席名单中记录 ") + n(inAbsentList) + g(" 次，在运行记录中缺席 ") +
           n(inRunLogs) + g(" 次。");
}

std::string PrizeDisagrees(const std::string& name, const std::string& inWinners,
                           const std::string& inRunLogs) {
    // Both prizes are quoted like names and passed through without conversion.
    return quoted(name) + g(" 的奖项在中奖结果文件中为 ") + quoted(inWinners) +
           g("，在运行记录中为 ") + quoted(inRunLogs) + g("。");
}

std::string PrizeProgress(const std::string& prize, long long curIndex, long long recorded) {
    // Names lottery.ini and its CURINDEX key as the operator sees them, beside the winner count
    // from the run logs.
    return g("奖项 ") + quoted(prize) + g(" 在 lottery.ini 中已抽 ") + n(curIndex) +
           g(" 人（CURINDEX），运行记录中该奖项的中奖者为 ") + n(recorded) + g(" 人。");
}

std::string UnreadableLine(const std::string& file, const std::string& line) {
    // File and line are inserted unconverted, so the line appears exactly as it was read.
    return g("无法识别的记录行（") + file + g("）：") + line;
}

std::string UnreadableFile(const std::string& file, const std::string& reason) {
    // The reason follows the file name after a full-width colon, unconverted.
    return g("无法读取 ") + file + g("：") + reason;
}

std::string TooManyLines(long long maxLines) {
    // Only the limit is given; the file it applies to is not part of this text.
    return g("行数超过 ") + n(maxLines);
}

} // namespace CheckTexts
