/*
 * Builds the Chinese wording of the import preview, the import's outcome and its rejections, each
 * function returning a QString in which the numbers and names passed in fill the %1 and %2
 * markers. Most functions hold one fixed string; a few choose between wordings by comparing a
 * shown count with a total, or by a header row count or a libzip error code.
 */
#include "sheet/ImportPreviewTexts.h"

#include <zip.h>

namespace ImportPreviewTexts {

QString title() {
    return QStringLiteral("导入抽奖名单：预览");
}

QString fileLine(const QString& file, const QString& sheet) {
    // An empty sheet name gives the text-file wording; otherwise the sheet follows the file after
    // a full-width space.
    return sheet.isEmpty() ? QStringLiteral("文件：%1").arg(file)
                           : QStringLiteral("文件：%1　工作表：%2").arg(file, sheet);
}

QString summary(int names, int rows, int columns) {
    return QStringLiteral("将导入 %1 个名字（文件中有 %2 行、%3 列）")
        .arg(names)
        .arg(rows)
        .arg(columns);
}

QString firstRowIsHeader() {
    return QStringLiteral("首行是标题");
}

// Three wordings: 0 says the first row looks like a name, 1 says it looks like a title that will
// not be imported, and any other count says the first two rows look like a table name and a title.
QString headerDetected(int rows) {
    if (rows == 0) {
        return QStringLiteral("（首行看来是名字）");
    }
    return rows == 1 ? QStringLiteral("（首行看来是标题，不会导入）")
                     : QStringLiteral("（前 2 行看来是表名和标题，不会导入）");
}

QString nameColumnsLabel() {
    return QStringLiteral("名字由这些列组成：");
}

QString column(int column, const QString& title) {
    // An empty title gives just the column number, as in the table's headings.
    return title.isEmpty() ? QStringLiteral("第 %1 列").arg(column)
                           : QStringLiteral("第 %1 列（%2）").arg(column).arg(title);
}

QString rowNumber() {
    return QStringLiteral("行");
}

QString nameColumnHeading() {
    return QStringLiteral("导入为");
}

QString firstRows(int shown, int total) {
    // Example: firstRows(20, 150) gives the first-20-of-150 wording; when every row is shown, only
    // the total appears.
    return shown < total ? QStringLiteral("前 %1 行（共 %2 行）：").arg(shown).arg(total)
                         : QStringLiteral("全部 %1 行：").arg(total);
}

QString skippedAsHeader() {
    return QStringLiteral("（标题，不导入）");
}

QString leftOutNotGbk(const QString& name) {
    return QStringLiteral("%1（含 GBK 之外的字符，不导入）").arg(name);
}

QString noDuplicates() {
    return QStringLiteral("没有重复的名字。");
}

QString duplicates(const QStringList& names, int total) {
    // The names are joined with a full-width comma, and an ellipsis is added when fewer are listed
    // than the total, e.g. 10 listed of 13. The text also says duplicates are still imported and
    // each may win.
    return QStringLiteral("有 %1 个名字重复（仍会导入，每个都可能中奖）：%2")
        .arg(total)
        .arg(names.join(QStringLiteral("，")) +
             (names.size() < total ? QStringLiteral("……") : QString()));
}

QString duplicate(const QString& name, int count) {
    return QStringLiteral("%1 ×%2").arg(name).arg(count);
}

QString notGbk(const QStringList& lines, int total) {
    // The same pattern with a full-width semicolon: it tells the operator these names cannot be
    // saved, will not be imported, and should be rewritten and imported again.
    return QStringLiteral("%1 个名字含有本软件无法保存的字符（GBK 之外），不会导入，"
                          "请改写后重新导入：%2")
        .arg(total)
        .arg(lines.join(QStringLiteral("；")) +
             (lines.size() < total ? QStringLiteral("……") : QString()));
}

QString lineOf(int line, const QString& text) {
    return QStringLiteral("第 %1 行 %2").arg(line).arg(text);
}

QString nothingToImport() {
    return QStringLiteral("按现在的选择没有可导入的名字。");
}

QString importButton() {
    return QStringLiteral("导入");
}

QString cancelButton() {
    return QStringLiteral("取消");
}

QString importedLeavingOut(int names, int leftOut) {
    // The names count from the next draw round; when leftOut is 0 nothing more is added, otherwise
    // a sentence with the count of non-GBK names left out follows.
    const QString done = QStringLiteral("已导入 %1 个名字，下一轮抽奖起生效。").arg(names);
    return leftOut == 0
               ? done
               : done + QStringLiteral("%1 个含有 GBK 之外字符的名字未导入。").arg(leftOut);
}

QString zipProblem(int libzipCode) {
    // Several libzip codes share one reason, grouped as not a zip, damaged content, CRC mismatch,
    // cannot open, read error, memory, unsupported compression, encryption and multi-disk; any
    // other code is shown as its number.
    switch (libzipCode) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("不是 zip 压缩格式");
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_ZLIB:
        return QStringLiteral("压缩内容不完整或已损坏");
    case ZIP_ER_CRC:
        return QStringLiteral("校验和不符");
    case ZIP_ER_OPEN:
    case ZIP_ER_NOENT:
        return QStringLiteral("无法打开文件");
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        return QStringLiteral("读取文件出错");
    case ZIP_ER_MEMORY:
        return QStringLiteral("内存不足");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("使用了不支持的压缩方式");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        // Every encryption or password code asks the operator to remove the password in a
        // spreadsheet program first.
        return QStringLiteral("文件已加密，请先在 Excel 或 WPS 中取消密码");
    case ZIP_ER_MULTIDISK:
        return QStringLiteral("分卷压缩文件");
    default:
        return QStringLiteral("错误代码 %1").arg(libzipCode);
    }
}

// The part name and line come from the caller, so the text names where the workbook's XML is
// malformed.
QString xmlDamaged(const QString& part, long long line) {
    return QStringLiteral("工作簿的 %1 第 %2 行格式有误").arg(part).arg(line);
}

QString partTooLarge(int megabytes) {
    // The limits in this and the following rejections are passed in by the caller, so the text
    // always states the limit actually applied.
    return QStringLiteral("工作簿解压后超过 %1 MB，不像名单（可能是恶意构造的文件），已拒绝")
        .arg(megabytes);
}

QString tooMuchText(int megabytes) {
    return QStringLiteral("工作表中的文字超过 %1 MB，不像名单（可能是恶意构造的文件），已拒绝")
        .arg(megabytes);
}

QString textTooLong(const QString& part, int kilobytes) {
    return QStringLiteral(
               "工作簿的 %1 中有超过 %2 KB 的文字，不像名单（可能是恶意构造的文件），已拒绝")
        .arg(part)
        .arg(kilobytes);
}

QString cellTooLong(long long row, int bytes) {
    return QStringLiteral("第 %1 行有一个超过 %2 字节的单元格，不像名单，已拒绝")
        .arg(row)
        .arg(bytes);
}

QString tooManyColumns(long long row, int columns) {
    return QStringLiteral("第 %1 行超过 %2 列，不像名单，已拒绝").arg(row).arg(columns);
}

QString noSheetWithNames() {
    return QStringLiteral("工作簿的工作表中都没有内容");
}

QString fileTooLarge(int megabytes) {
    return QStringLiteral("文件超过 %1 MB，不像名单，已拒绝").arg(megabytes);
}

} // namespace ImportPreviewTexts
