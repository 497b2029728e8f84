/*
 * Supplies the settings sheet's Chinese texts as QString literals, one function per text, with
 * %1-style placeholders filled by QString::arg. Most functions return a fixed text or fill in
 * their arguments; a few choose their wording from the values: withCodesForNonGbk replaces
 * characters GBK cannot hold, exported adds the absentees only when there are any, heardWord puts
 * a placeholder in for an empty word, and nameReadAs shows the spoken form only when it differs
 * from the name.
 */
#include "sheet/SheetTexts.h"

#include "platform/QtText.h"

namespace SheetTexts {

QString sheetCaption() {
    // The window caption of the sheet.
    return QStringLiteral("系统设置");
}
QString ok() {
    return QStringLiteral("确定");
}
QString cancel() {
    return QStringLiteral("取消");
}

QString mainTitleTab() {
    // The tab captions follow the order in which SheetLauncher adds the pages.
    return QStringLiteral("主题区域设置");
}
QString promptTab() {
    return QStringLiteral("提示区设置");
}
QString listTab() {
    return QStringLiteral("抽奖区设置");
}
QString prizeTab() {
    return QStringLiteral("抽奖设置");
}
QString winnerTab() {
    return QStringLiteral("中奖设置");
}
QString aboutTab() {
    return QStringLiteral("关于");
}
QString voiceTab() {
    return QStringLiteral("语音");
}

QString warningCaption() {
    return QStringLiteral("警告");
}
QString noticeCaption() {
    return QStringLiteral("提示");
}

QString prizeHint() {
    // Adjacent string literals are joined into one text by the compiler.
    return QStringLiteral("提示：更改奖项个数增加或者减少奖项，单击列表修改表格内容。"
                          "请谨慎修改，点【应用】按钮才能保存");
}

QString prizeNamesCut(const QStringList& names) {
    // The names follow the heading, one per line.
    return QStringLiteral("奖项名称最长51字节，以下名称已截短后保存：\n%1")
        .arg(names.join(QLatin1Char('\n')));
}

QString prizeNamesNotGbk(const QStringList& names) {
    return QStringLiteral("以下奖项名称含有奖项文件无法保存的字符（如表情符号），"
                          "请修改后再点【应用】。奖项未更改：\n%1")
        .arg(names.join(QLatin1Char('\n')));
}

// The message reaches the operator as GBK, which cannot show the character
// itself: its code stands in its place, so the operator can find it.
QString withCodesForNonGbk(const QString& text) {
    QString out;
    // toUcs4 gives whole code points, so a character outside the basic plane, stored as a
    // surrogate pair, is tested and coded as one.
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        // Upper-case hexadecimal; for example 0x1F381 gives "1F381".
        const QString code = QString::number(static_cast<uint>(c), 16).toUpper();
        // A character is kept when it survives the trip to GBK and back unchanged; for "奖🎁" the
        // first character stays and the second becomes 〔U+1F381〕, while a code of fewer than four
        // digits is padded, 0xE9 giving 〔U+00E9〕.
        out += QtText::fromGbk(QtText::toGbk(one)) == one
                   ? one
                   : QStringLiteral("〔U+%1〕").arg(code, 4, QLatin1Char('0'));
    }
    return out;
}

QString customBackground() {
    return QStringLiteral("自定义");
}
QString chooseBackgroundTitle() {
    return QStringLiteral("请选择背景图片");
}
QString backgroundFilter() {
    // Both letter cases are listed so the filter matches on file systems that tell case apart.
    return QStringLiteral("image Files (*.GIF *.BMP *.JPG *.gif *.bmp *.jpg *.jpeg *.JPEG)");
}

QString pictureNotCopied(const QString& picture, const QString& folder, const QString& why) {
    return QStringLiteral("图片 %1 无法复制到 %2：%3。背景保持不变。").arg(picture, folder, why);
}

QString styleNotSaved(const QString& file, const QString& why) {
    return QStringLiteral("设置无法保存到 %1：%2。屏幕上的更改仍然有效，下次启动时将恢复原设置。")
        .arg(file, why);
}

QString importFilter() {
    // Two filters separated by ";;": the list files first, then any file.
    return QStringLiteral(
        "名单文件 (*.txt *.csv *.xls *.xlsx *.TXT *.CSV *.XLS *.XLSX);;所有文件 (*)");
}
QString exportXlsxFilter() {
    return QStringLiteral("Excel 工作簿 (*.xlsx *.XLSX)");
}
QString exportCsvUtf8Filter() {
    return QStringLiteral("CSV (UTF-8，Excel 通用) (*.csv *.CSV)");
}
QString exportCsvGbkFilter() {
    return QStringLiteral("CSV (GBK，中文 Windows 的 Excel 与 WPS) (*.csv *.CSV)");
}
QString pictureFilter() {
    return QStringLiteral("image Files (*.PNG *.png)");
}

QString importUnreadable(const QString& file, const QString& why) {
    return QStringLiteral("无法读取 %1：%2。名单未更改。").arg(file, why);
}

QString notXlsxWorkbook(const QString& detail) {
    // detail is the reason text, for example a zipProblem message, shown in parentheses.
    return QStringLiteral("它不是 .xlsx 工作簿，或文件已损坏（%1）").arg(detail);
}

QString notXlsWorkbook() {
    return QStringLiteral("它不是 .xls 工作簿，或文件已损坏");
}

QString importUnknownType(const QString& file) {
    return QStringLiteral("无法导入 %1：只支持 .txt、.csv、.xls 和 .xlsx 文件。名单未更改。")
        .arg(file);
}

QString importEmpty(const QString& file) {
    return QStringLiteral("%1 中没有名字。名单未更改。").arg(file);
}

QString imported(int names) {
    return QStringLiteral("已导入 %1 个名字，下一轮抽奖起生效。").arg(names);
}

QString exportUnknownType(const QString& file) {
    return QStringLiteral("无法导出到 %1：请选择扩展名为 .xlsx 或 .csv 的文件。").arg(file);
}

QString exportSourceUnreadable(const QString& why) {
    return QStringLiteral("无法读取中奖记录（%1），没有导出任何内容。").arg(why);
}

QString exportNotWritten(const QString& file, const QString& why) {
    return QStringLiteral("中奖名单无法写入 %1：%2。").arg(file, why);
}

QString exported(long long winners, long long absent, const QString& file) {
    // With 3 winners and no absentees the text names only the winners; with 2 absentees the absent
    // part is inserted before the file, before the closing "到 %1。".
    const QString text = QStringLiteral("已导出 %1 位中奖者").arg(winners);
    const QString absentPart =
        absent > 0 ? QStringLiteral("和 %1 位缺席者").arg(absent) : QString();
    return text + absentPart + QStringLiteral("到 %1。").arg(file);
}

QString drawModeLabel() { return QStringLiteral("抽奖方式"); }

QString fairDraw() { return QStringLiteral("公平随机（推荐）"); }

QString classicDraw() { return QStringLiteral("经典顺序（重放旧的抽奖）"); }

QString atNextStart() { return QStringLiteral("下次启动时生效"); }

QString announceDraws() {
    return QStringLiteral("语音播报：按键抽奖时也播报奖项，停止时读出获奖人员姓名");
}

QString showScreenLabel() { return QStringLiteral("抽奖画面显示在"); }

QString primaryScreen() { return QStringLiteral("主屏幕（默认）"); }

// The screen's name with a note that it is not connected now, for a screen the settings name but
// the system does not show.
QString screenNotConnected(const QString& name) {
    return QStringLiteral("%1（现在没有连接）").arg(name);
}

QString clickerKeys() {
    return QStringLiteral("翻页笔：PageDown 或 → 抽奖，PageUp 或 ← 加抽（抽奖画面在前台时）");
}

QString fillScreen() {
    return QStringLiteral("铺满屏幕：按屏幕大小放大整个画面，宽屏（16:9 等）两侧用背景补齐");
}

QString voiceIntro() {
    return QStringLiteral("在演出现场用麦克风把“开始”和“停”各录几遍（每遍 2 秒，每个词最多保留 5 遍），"
                          "语音命令会更容易听懂主持人的声音。录音保存在程序文件夹的 voice 文件夹中。");
}

// The command word is put between quotes in the button text.
QString recordWord(const QString& word) { return QStringLiteral("录一遍“%1”").arg(word); }

QString clearRecordings() { return QStringLiteral("清除"); }

QString checkWord() { return QStringLiteral("试一试"); }

QString recordingCount(int count) { return QStringLiteral("已录 %1 遍").arg(count); }

QString sayWordNow(const QString& word) {
    return QStringLiteral("请对着麦克风说“%1”……").arg(word);
}

QString sayAnyWordNow() { return QStringLiteral("请对着麦克风说“开始”或“停”……"); }

QString nothingHeard() { return QStringLiteral("没有听到声音，请靠近麦克风再录一遍。"); }

QString recordingKept(const QString& word) { return QStringLiteral("已保存一遍“%1”。").arg(word); }

QString recordingNotSaved(const QString& why) {
    return QStringLiteral("录音无法保存：%1").arg(why);
}

QString heardWord(const QString& word) {
    // An empty word means nothing was recognised, and a fixed note takes its place.
    return QStringLiteral("听到：%1").arg(word.isEmpty() ? QStringLiteral("（不是命令词）") : word);
}

QString noMicrophone(const QString& why) {
    return QStringLiteral("没有找到麦克风，无法录音（%1）。请接好麦克风后再试。").arg(why);
}

QString nameReadingsTitle() { return QStringLiteral("名单读音"); }

QString nameReadingsIntro(const QString& file) {
    // The file path goes into the one placeholder; the examples of tones in the text are part of
    // the fixed wording.
    return QStringLiteral(
               "朗读中奖名单时只读名单行里的名字（工号、部门不读），多音字姓（任、华、单、曾……）"
               "和复姓按姓氏的读音读。仍然读错的，写进 %1，每行一个姓或全名和它的拼音，"
               "声调写 1～5：任=ren2、单伟=shan4 wei3。")
        .arg(file);
}

QString readReadings() { return QStringLiteral("读取读音"); }

QString readNamesAloud() { return QStringLiteral("朗读名单"); }

QString readingsInUse(const QString& file, int count) {
    // The file fills %1 and the count fills %2, in two arg calls.
    return QStringLiteral("正在使用 %1 中的 %2 条读音。").arg(file).arg(count);
}

QString noReadingsFile(const QString& file) {
    return QStringLiteral("还没有 %1：名字按程序内的姓氏读音朗读。").arg(file);
}

QString readingsNotUsed(int count) {
    return QStringLiteral("有 %1 行没有用上，改好后按“读取读音”：").arg(count);
}

QString namesRead(const QStringList& names) {
    // The heading is followed by one line per name read.
    return QStringLiteral("已朗读：\n%1").arg(names.join(QLatin1Char('\n')));
}

QString nameReadAs(const QString& line, const QString& name, const QString& spoken) {
    // When the name is read as written, only the line and the name are shown; otherwise the spoken
    // form follows in parentheses, as in "单伟 → 单伟（读作 shan4 wei3）".
    if (spoken == name) {
        return QStringLiteral("%1 → %2").arg(line, name);
    }
    return QStringLiteral("%1 → %2（读作 %3）").arg(line, name, spoken);
}

QString listCannotBeRead(const QString& why) {
    return QStringLiteral("名单文件无法读取：%1").arg(why);
}

// The path of the list file that was looked for.
QString listMissing(const QString& file) { return QStringLiteral("找不到名单文件 %1。").arg(file); }

QString listHasNoNames() { return QStringLiteral("名单里没有可以朗读的名字。"); }

// Shown when the context has no speak function.
QString cannotSpeak() { return QStringLiteral("这里不能朗读：没有接上放映的声音。"); }

// why is the GBK reason from the speak call, converted for display.
QString namesNotRead(const QString& why) { return QStringLiteral("没有朗读：%1。").arg(why); }

} // namespace SheetTexts
