/*
 * Supplies the fixed texts of an exported results file and its two workbook failure messages, each
 * written in UTF-8 and turned into GBK by the helper g. The column, row-kind and sheet texts are
 * converted on first call and kept in function-local statics, so every later call returns the same
 * string.
 */
#include "draw/ExportTexts.h"

#include "base/Gbk.h"

namespace ExportTexts {

namespace {
std::string g(const char* utf8) {
    return Gbk::fromUtf8(utf8);
}
} // namespace

const std::string& PrizeColumn() {
    static const std::string text = g("奖项");
    return text;
}
const std::string& PlaceColumn() {
    static const std::string text = g("名次");
    return text;
}
const std::string& NameColumn() {
    static const std::string text = g("姓名");
    return text;
}
const std::string& TimeColumn() {
    static const std::string text = g("时间");
    return text;
}
const std::string& KindColumn() {
    static const std::string text = g("类别");
    return text;
}
const std::string& PrizeWinner() {
    static const std::string text = g("中奖");
    return text;
}
const std::string& ExtraWinner() {
    static const std::string text = g("加抽");
    return text;
}
const std::string& AbsentWinner() {
    static const std::string text = g("缺席");
    return text;
}
const std::string& UnnamedPrize() {
    static const std::string text = g("未命名奖项");
    return text;
}

std::string WorkbookNotWritten(const std::string& detail) {
    // The library's detail is put between the two converted halves as it comes, without
    // conversion, so it must already be in the encoding the message is shown in.
    return g("Excel 工作簿无法生成（") + detail + g("）");
}

std::string NoFolderForWorkbook() {
    return g("Excel 工作簿无法生成：临时文件夹和目标文件夹的路径都含有本机代码页以外的字符。"
             "请导出到路径只含字母和数字的文件夹，或改为导出 CSV。");
}

} // namespace ExportTexts
