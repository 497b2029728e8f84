/*
 * Tests a key filter on the main dialog: Enter, keypad Enter, Escape, Space and F1, with or
 * without a modifier, must neither close the dialog nor press a button, wherever the focus sits. A
 * control test runs the same fixture without the filter and expects those keys to close it or
 * click. A last test checks that plain typing and a separate sheet window still get their keys.
 */
#include "platform/SwallowedKeysFilter.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The main window's make-up: a dialog with a hidden default "确定" button and
// hidden "退出" button, plus something that can take the focus.
struct MainDialog {
    // The dialog is declared first because members are built in declaration order, and the buttons
    // and field below take it as their parent.
    QDialog dialog;
    QPushButton* confirm = new QPushButton(QStringLiteral("确定"), &dialog);
    QPushButton* exit = new QPushButton(QStringLiteral("退出"), &dialog);
    QPushButton* visibleButton = new QPushButton(QStringLiteral("x"), &dialog);
    QLineEdit* field = new QLineEdit(&dialog);

    MainDialog() {
        confirm->setDefault(true);
        confirm->hide();
        exit->hide();
        // Clicking the exit button rejects the dialog, so a press reaching it would show up as a
        // finished signal.
        QObject::connect(exit, &QPushButton::clicked, &dialog, &QDialog::reject);
        // Moved down so it does not sit on top of the field at the origin.
        visibleButton->move(0, 40);
    }
};

} // namespace

class SwallowedKeysFilterTest : public QObject {
    Q_OBJECT
private slots:
    void keyLeavesTheDialogOpen_data();
    void keyLeavesTheDialogOpen();
    void withoutTheFilterTheKeysWouldCloseIt();
    void otherKeysAndOtherWindowsAreLeftAlone();
};

void SwallowedKeysFilterTest::keyLeavesTheDialogOpen_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("focus");
    // Each key is crossed with three focus targets, making 15 rows; the two modified rows bring it
    // to 17.
    const struct {
        const char* name;
        Qt::Key key;
    } keys[] = {{"Enter", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter},
                {"Escape", Qt::Key_Escape}, {"Space", Qt::Key_Space}, {"F1", Qt::Key_F1}};
    for (const auto& k : keys) {
        for (const char* focus : {"dialog", "field", "button"}) {
            QTest::addRow("%s on %s", k.name, focus)
                << int(k.key) << Qt::KeyboardModifiers() << QString::fromLatin1(focus);
        }
    }
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier)
                               << QStringLiteral("field");
    QTest::newRow("Shift+Escape") << int(Qt::Key_Escape)
                                  << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                  << QStringLiteral("dialog");
}

void SwallowedKeysFilterTest::keyLeavesTheDialogOpen() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, focus);

    // A fresh dialog for each row, so a key that did slip through cannot affect the next row.
    MainDialog main;
    // The filter is made after the dialog, so it is destroyed first when the scope ends.
    SwallowedKeysFilter filter(main.dialog);
    // Finished catches any close, accept or reject; clicked catches Enter or Space pressing the
    // focused button.
    QSignalSpy finished(&main.dialog, &QDialog::finished);
    QSignalSpy clicked(main.visibleButton, &QPushButton::clicked);
    main.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&main.dialog));
    QWidget* target = &main.dialog;
    if (focus == QLatin1String("field")) {
        target = main.field;
    } else if (focus == QLatin1String("button")) {
        target = main.visibleButton;
    }
    // Focus is set only after the window is active, so it lands on the chosen target.
    target->setFocus();

    // Sent to the window handle, as the platform would deliver it, not straight to the target
    // widget.
    QTest::keyClick(main.dialog.windowHandle(), Qt::Key(key), modifiers);

    QVERIFY(main.dialog.isVisible());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(clicked.count(), 0);
}

void SwallowedKeysFilterTest::withoutTheFilterTheKeysWouldCloseIt() {
    // Proves the fixture above can fail: unfiltered, Escape closes the
    // dialog, and Enter and Space press the focused button.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space}) {
        // A new dialog for each key, because an unfiltered Escape closes it.
        MainDialog main;
        QSignalSpy finished(&main.dialog, &QDialog::finished);
        QSignalSpy clicked(main.visibleButton, &QPushButton::clicked);
        main.dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&main.dialog));
        main.visibleButton->setFocus();
        QTest::keyClick(main.dialog.windowHandle(), key);
        // Exactly one effect is expected: Escape finishes the dialog, while Enter and Space click
        // the focused button.
        QCOMPARE(finished.count() + clicked.count(), 1);
    }
}

void SwallowedKeysFilterTest::otherKeysAndOtherWindowsAreLeftAlone() {
    MainDialog main;
    SwallowedKeysFilter filter(main.dialog);
    main.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&main.dialog));
    main.field->setFocus();
    // Letters go straight to the field and must come through unchanged.
    QTest::keyClicks(main.field, QStringLiteral("ab"));
    QCOMPARE(main.field->text(), QStringLiteral("ab"));

    // The settings sheet is a window of its own, even when given a parent:
    // Escape still closes it.
    QDialog sheet(&main.dialog);
    // It gets its own window handle, so the key below reaches the sheet's window, not the main
    // dialog's.
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    QTest::keyClick(sheet.windowHandle(), Qt::Key_Escape);
    QVERIFY(!sheet.isVisible());
    // Closing the sheet must leave the main dialog open.
    QVERIFY(main.dialog.isVisible());
}

QTEST_MAIN(SwallowedKeysFilterTest)
#include "SwallowedKeysFilterTest.moc"
