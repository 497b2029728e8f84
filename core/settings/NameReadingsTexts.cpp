/*
 * Builds every text the operator sees about the readings file. Each literal is written in UTF-8
 * and converted to GBK. Problems puts together the single start-up entry: either the file-level
 * problem alone, or a count of the lines not used, with a bounded list of them and what to do
 * next.
 */
#include "settings/NameReadingsTexts.h"

#include "base/FileIo.h"
#include "base/Gbk.h"
#include "settings/NameReadings.h"

namespace NameReadingsTexts {
namespace {

std::string g(const char* utf8) {
    // Converts a UTF-8 literal into the GBK bytes the show displays.
    return Gbk::fromUtf8(utf8);
}

// The start-up message lists this many bad lines, then counts the rest.
constexpr std::size_t kLinesListed = 8;
// A bad line is quoted this long at most.
constexpr std::size_t kQuotedBytes = 40;

} // namespace

const std::string& FileName() {
    // Converted once on first use and kept for the rest of the run.
    static const std::string text = g("读音.txt");
    return text;
}

std::string FileUnreadable(const std::string& reason) {
    return g("读音文件无法读取：") + reason;
}

std::string LineTooLong(std::size_t maxBytes) {
    return g("这一行太长（超过 ") + std::to_string(maxBytes) +
           g(" 字节），一行只写一个姓或名字和它的读音");
}

const std::string& NotText() {
    static const std::string text = g("有无法识别的字节：请把文件存为 GBK（ANSI）或 UTF-8 文本");
    return text;
}

const std::string& NoEquals() {
    static const std::string text = g("没有等号：应写成“姓或名字=拼音”，例如 任=ren2");
    return text;
}

const std::string& NoName() {
    static const std::string text = g("等号左边没有写姓或名字，例如 任=ren2");
    return text;
}

const std::string& NameNotChinese() {
    static const std::string text =
        g("等号左边只能写汉字的姓或名字，不带工号、部门或字母，例如 单伟=shan4 wei3");
    return text;
}

const std::string& NoReading() {
    static const std::string text = g("等号右边没有写读音，例如 任=ren2");
    return text;
}

std::string NotPinyin(const std::string& written) {
    return g("“") + written +
           g("”不是带声调数字的拼音：每个字写拼音和声调 1～5（5 是轻声），ü 写作 v，例如 "
             "ren2、lv3");
}

std::string CountsDiffer(std::size_t characters, std::size_t syllables) {
    return g("左边 ") + std::to_string(characters) + g(" 个字，右边 ") + std::to_string(syllables) +
           g(" 个读音：每个字写一个读音，例如 单伟=shan4 wei3");
}

std::string Repeated(int earlierLine) {
    return g("这个姓或名字在第 ") + std::to_string(earlierLine) + g(" 行已有读音，这一行没有用上");
}

std::string BadLine(int line, const std::string& text, const std::string& reason) {
    // Shortens the quoted line to kQuotedBytes at a word, so a long bad line cannot fill the
    // message.
    return g("第 ") + std::to_string(line) + g(" 行“") + Gbk::shortenAtWord(text, kQuotedBytes) +
           g("”：") + reason;
}

const std::string& NotDuringARoll() {
    static const std::string text = g("抽奖正在进行，等这一轮停下后再朗读名单");
    return text;
}

std::string Problems(const std::filesystem::path& file, const NameReadings& readings) {
    const std::string where = FileIo::ToGbkText(file);
    // A file that could not be read has no lines to list, so its problem stands alone.
    if (!readings.fileProblem().empty()) {
        return where + g("：") + readings.fileProblem() + g("。姓名按程序内的姓氏读音朗读。");
    }
    const auto& bad = readings.badLines();
    if (bad.empty()) {
        // Nothing to report gives an empty text, which the start-up message leaves out.
        return {};
    }
    std::string text = g("读音文件 ") + where + g(" 有 ") + std::to_string(bad.size()) +
                       g(" 行没有用上，其余的读音照用：");
    // For example, 11 bad lines list the first 8, and the next line adds "还有 3 行".
    for (std::size_t i = 0; i < bad.size() && i < kLinesListed; ++i) {
        text += "\n" + BadLine(bad[i].line, bad[i].text, bad[i].reason) + g("。");
    }
    if (bad.size() > kLinesListed) {
        text += "\n" + g("……还有 ") + std::to_string(bad.size() - kLinesListed) + g(" 行。");
    }
    return text + "\n" + g("改好后在设置的“语音”页按“读取读音”即可用上，不必重新启动。");
}

} // namespace NameReadingsTexts
