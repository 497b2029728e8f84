#include "platform/UiLanguage.h"

#include <QCoreApplication>
#include <QTranslator>
#include <cstdio>

namespace UiLanguage {

bool installChinese(QCoreApplication& application) {
    // Owned by the application: a translator must live as long as it is installed.
    auto* qtTexts = new QTranslator(&application);
    if (!qtTexts->load(QStringLiteral(":/i18n/qtbase_zh_CN.qm"))) {
        std::fputs("zanfor: Qt's Chinese texts (qtbase_zh_CN.qm) could not be loaded; "
                   "the standard dialogs stay in English\n",
                   stderr);
        delete qtTexts;
        return false;
    }
    return QCoreApplication::installTranslator(qtTexts);
}

} // namespace UiLanguage
