/*
 * Maps the Windows names of Chinese fonts, as the settings use them, onto installed CJK faces
 * through Qt's substitution table, and builds the application's UI font from a list of families to
 * fall back through. windowsNames reads the table that installSubstitutions fills, so it can only
 * find names once that call has run. isKaiFamily tells Kai faces apart by the prefix of their
 * family name.
 */
#include "platform/FontSetup.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {

const QString kSans = QStringLiteral("Noto Sans CJK SC");
const QString kSerif = QStringLiteral("Noto Serif CJK SC");
const QString kKai = QStringLiteral("AR PL UKai CN");

struct Mapping {
    const char* windowsName; // UTF-8
    // Refers to one of the three namespace-scope strings above, which live as long as the program,
    // so the reference never dangles.
    const QString& family;
};

} // namespace

namespace FontSetup {

void installSubstitutions() {
    const Mapping mappings[] = {
        {"黑体", kSans},    {"SimHei", kSans},   {"微软雅黑", kSans},  {"Microsoft YaHei", kSans},
        {"幼圆", kSans},    {"YouYuan", kSans},  {"宋体", kSerif},     {"SimSun", kSerif},
        {"新宋体", kSerif}, {"NSimSun", kSerif}, {"仿宋", kSerif},     {"FangSong", kSerif},
        {"仿宋_GB2312", kSerif}, {"楷体", kKai}, {"KaiTi", kKai},       {"楷体_GB2312", kKai},
        {"华文楷体", kKai}, {"STKaiti", kKai},   {"华文行楷", kKai},   {"隶书", kKai},
        {"LiSu", kKai},
    };
    for (const Mapping& m : mappings) {
        // Each name gets its own face first and kSans after it, so a missing face still lands on
        // CJK glyphs: 楷体 tries AR PL UKai CN, then Noto Sans CJK SC.
        QFont::insertSubstitutions(QString::fromUtf8(m.windowsName), {m.family, kSans});
    }
}

QFont uiFont() {
    QFont font;
    // Where Noto is missing (a Windows laptop), the system's own CJK UI faces.
    font.setFamilies({kSans, QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("Source Han Sans SC")});
    font.setPointSizeF(10.5);
    return font;
}

void installUiFont() {
    QApplication::setFont(uiFont());
}

QStringList windowsNames() {
    QStringList names;
    const QStringList installed = QFontDatabase::families();
    // The returned names keep this order, whatever order the fonts were installed in.
    for (const char* name : {"黑体", "宋体", "楷体", "微软雅黑", "仿宋", "隶书", "幼圆"}) {
        const QString windowsName = QString::fromUtf8(name);
        if (installed.contains(windowsName)) {
            continue; // a real font of that name is listed as it is
        }
        // One installed substitute is enough, the kSans fallback included: with only Noto Sans
        // present, 楷体 is still listed.
        for (const QString& substitute : QFont::substitutes(windowsName)) {
            if (installed.contains(substitute, Qt::CaseInsensitive)) { // kept lower-case by Qt
                names << windowsName;
                break;
            }
        }
    }
    return names;
}

bool isKaiFamily(const QString& family) {
    // A prefix match, so any face whose name begins with either family name counts as Kai.
    return family.startsWith(QStringLiteral("AR PL UKai")) ||
           family.startsWith(QStringLiteral("AR PL ZenKai"));
}

} // namespace FontSetup
