/*
 * Builds the GBK reasons shown when a picked list file is refused. The three fixed reasons are
 * converted on first call and kept as statics; the row-limit reason is built per call, its limit
 * in ASCII digits.
 */
#include "draw/ImportTexts.h"

#include "base/Gbk.h"

namespace ImportTexts {

const std::string& NotText() {
    static const std::string text =
        Gbk::fromUtf8("它不是文本文件（含有空字节或控制字符），可能是图片、文档或其他程序的文件。"
                      "请在 Excel 或 WPS 中另存为 .xlsx、.csv 或 .txt 后再导入");
    return text;
}

const std::string& Utf16Damaged() {
    static const std::string text =
        Gbk::fromUtf8("它标明是 Unicode（UTF-16）文本，但内容不完整或含有损坏的字符");
    return text;
}

const std::string& Utf8Damaged() {
    static const std::string text = Gbk::fromUtf8("它标明是 UTF-8 文本，但含有不是 UTF-8 的字节");
    return text;
}

std::string TooManyRows(std::size_t limit) {
    return Gbk::fromUtf8("它有超过 ") + std::to_string(limit) +
           Gbk::fromUtf8(" 行，超出本软件能抽取的人数，不像名单");
}

} // namespace ImportTexts
