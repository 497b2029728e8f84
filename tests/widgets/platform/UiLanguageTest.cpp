// Qt's own dialogs speak the operator's language: the translation compiled
// into the program is found and used by the standard dialogs.
#include "platform/FontSetup.h"
#include "platform/UiLanguage.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class UiLanguageTest : public QObject {
    Q_OBJECT
private slots:
    void standardDialogsAreInChinese() {
        QVERIFY(UiLanguage::installChinese(*QCoreApplication::instance()));

        QColorDialog colours;
        QCOMPARE(colours.windowTitle(), QStringLiteral("选择颜色"));
        const auto* buttons = colours.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));

        QFileDialog files(nullptr, QString());
        files.setOption(QFileDialog::DontUseNativeDialog);
        QStringList labels;
        for (const QLabel* label : files.findChildren<QLabel*>()) {
            labels << label->text();
        }
        QVERIFY2(labels.join(QLatin1Char('|')).contains(QStringLiteral("文件名")),
                 qPrintable(labels.join(QLatin1Char('|'))));
    }

    // The sheet and the dialogs are set in a CJK UI face the program names,
    // at a size the digits beside the labels do not dwarf.
    void theUiFontIsAClearCjkFace() {
        FontSetup::installUiFont();
        const QFontInfo used(QApplication::font());
        QCOMPARE(used.family(), QStringLiteral("Noto Sans CJK SC"));
        QVERIFY(used.pixelSize() >= 13);
    }
};

QTEST_MAIN(UiLanguageTest)
#include "UiLanguageTest.moc"
