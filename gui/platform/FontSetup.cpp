#include "platform/FontSetup.h"

#include <QFont>
#include <QStringList>

namespace {

const QString kSans = QStringLiteral("Noto Sans CJK SC");
const QString kSerif = QStringLiteral("Noto Serif CJK SC");
const QString kKai = QStringLiteral("AR PL UKai CN");

struct Mapping {
    const char* windowsName; // UTF-8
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
        QFont::insertSubstitutions(QString::fromUtf8(m.windowsName), {m.family, kSans});
    }
}

bool isKaiFamily(const QString& family) {
    return family.startsWith(QStringLiteral("AR PL UKai")) ||
           family.startsWith(QStringLiteral("AR PL ZenKai"));
}

} // namespace FontSetup
