// The spin control that steps a number held as text in its buddy edit.
#include "widgets/CValueSpinCtrl.h"

#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

class ValueSpinCtrlTest : public QObject {
    Q_OBJECT
private slots:
    void formatsValues_data();
    void formatsValues();
    void stepsWithinRange_data();
    void stepsWithinRange();
    void readsTheBuddyText();
    void arrowKeysAndButtonsStep();
    void refusesFormatsPrintfCannotFill();
};

void ValueSpinCtrlTest::formatsValues_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<QString>("expected");
    // A null format leaves the decimals in charge. 12.6 with 0 decimals is expected to round to
    // 13, not cut to 12.
    QTest::addRow("whole number, 0 decimals") << 2995.0 << 0 << QString() << false << "2995";
    QTest::addRow("0 decimals rounds") << 12.6 << 0 << QString() << false << "13";
    QTest::addRow("2.50 trimmed") << 2.5 << 2 << QString() << true << "2.5";
    QTest::addRow("3.00 trimmed to no point") << 3.0 << 2 << QString() << true << "3";
    QTest::addRow("3.00 untrimmed") << 3.0 << 2 << QString() << false << "3.00";
    // A decimals count of -1 asks for the shortest form.
    QTest::addRow("shortest form") << 0.125 << -1 << QString() << true << "0.125";
    // Values this large are expected in exponent form. Three decimals give 1.500, and trim drops
    // the zeros to 1.5.
    QTest::addRow("exponent trimmed") << 1.5e20 << 3 << QString() << true << "1.5e+20";
    QTest::addRow("exponent untrimmed") << 1.5e20 << 3 << QString() << false << "1.500e+20";
    // A non-empty format takes precedence over both the decimals and trim: %05.1f pads 7.0 to five
    // characters, and the literal " mm" stays.
    QTest::addRow("custom format wins")
        << 7.0 << 0 << QStringLiteral("%05.1f mm") << true << "007.0 mm";
}

void ValueSpinCtrlTest::formatsValues() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, format);
    QFETCH(bool, trim);
    QFETCH(QString, expected);
    // FormatValue is called without a widget, so formatting is checked apart from any buddy.
    QCOMPARE(CValueSpinCtrl::FormatValue(value, decimals, format, trim), expected);
}

void ValueSpinCtrlTest::stepsWithinRange_data() {
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QStringList>("shown"); // the buddy after each single step
    // Columns hold the minimum, maximum, step, wrap flag, starting text, signed step count, and
    // the buddy text after each step. Here 2995 + 10 is expected to clamp to 3000, and a second
    // step to stay there.
    QTest::addRow("up to the top and stays")
        << 0.0 << 3000.0 << 10.0 << false << "2995" << 2 << QStringList{"3000", "3000"};
    QTest::addRow("down at the bottom stays")
        << 1.0 << 15.0 << 1.0 << false << "1" << -1 << QStringList{"1"};
    QTest::addRow("ordinary steps")
        << 0.0 << 200.0 << 1.0 << false << "55" << 2 << QStringList{"56", "57"};
    // With wrap on, stepping past the top is expected to land on the minimum, and past the bottom
    // on the maximum.
    QTest::addRow("wraps over the top")
        << 0.0 << 10.0 << 5.0 << true << "10" << 1 << QStringList{"0"};
    QTest::addRow("wraps under the bottom")
        << 0.0 << 10.0 << 5.0 << true << "0" << -1 << QStringList{"10"};
    // Text with no leading number counts as 0, so one step up shows 1.
    QTest::addRow("text without digits counts as 0")
        << 0.0 << 100.0 << 1.0 << false << "abc" << 1 << QStringList{"1"};
}

void ValueSpinCtrlTest::stepsWithinRange() {
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(bool, wrap);
    QFETCH(QString, start);
    QFETCH(int, steps);
    QFETCH(QStringList, shown);
    QLineEdit edit;
    CValueSpinCtrl spin;
    spin.SetBuddy(&edit);
    // Zero decimals and no trimming make every expected text a plain integer.
    spin.SetDecimals(0);
    spin.SetTrimZeros(false);
    spin.SetWrap(wrap);
    spin.SetRange(minimum, maximum, step);
    // The start is typed into the buddy after the range is set, so the first step reads its value
    // from the buddy's text.
    edit.setText(start);
    QStringList seen;
    // A negative count steps down that many times. The text is recorded after each single step.
    for (int i = 0; i < std::abs(steps); ++i) {
        spin.Step(steps > 0 ? 1 : -1);
        seen << edit.text();
    }
    QCOMPARE(seen, shown);
}

void ValueSpinCtrlTest::readsTheBuddyText() {
    CValueSpinCtrl spin;
    QCOMPARE(spin.GetValue(), 0.0); // no buddy
    QLineEdit edit;
    spin.SetBuddy(&edit);
    // Leading spaces and a trailing unit are expected to be skipped and a plus sign accepted.
    // Empty text, or text that does not start with a number, reads as 0.
    for (const auto& [text, value] : std::vector<std::pair<QString, double>>{
             {"  42px", 42.0}, {"+7", 7.0}, {"-3.5", -3.5}, {"", 0.0}, {"x1", 0.0}}) {
        edit.setText(text);
        QCOMPARE(spin.GetValue(), value);
    }
    spin.SetDecimals(0);
    // SetValue writes the formatted value into the buddy.
    spin.SetValue(140);
    QCOMPARE(edit.text(), QStringLiteral("140"));
}

// The operator steps with the arrow keys in the read-only buddy and with the
// arrow buttons; each step tells its owner through the buddy's text.
void ValueSpinCtrlTest::arrowKeysAndButtonsStep() {
    QWidget page;
    auto* edit = new QLineEdit(&page);
    // The buddy is read-only, so the arrow keys can only step the value, not edit the text.
    edit->setReadOnly(true);
    auto* spin = new CValueSpinCtrl(&page);
    spin->SetBuddy(edit);
    spin->SetDecimals(0);
    spin->SetRange(0, 2000, 10);
    spin->SetValue(100);
    // The spy is attached after SetValue(100), so that write is not counted. The four expected
    // changes are Up, Down, Down and the button click.
    QSignalSpy textChanges(edit, &QLineEdit::textChanged);
    page.show();
    // Focus and clicks only reach widgets once the window is shown, so the test waits for that
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QStringLiteral("110"));
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(edit->text(), QStringLiteral("90"));
    // The up button is found by its object name.
    QTest::mouseClick(spin->findChild<QToolButton*>(QStringLiteral("up")), Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("100"));
    QCOMPARE(textChanges.count(), 4);

    spin->setEnabled(false); // a disabled spin leaves its buddy alone
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QStringLiteral("100"));
}

void ValueSpinCtrlTest::refusesFormatsPrintfCannotFill() {
    QLineEdit edit;
    CValueSpinCtrl spin;
    spin.SetBuddy(&edit);
    spin.SetDecimals(1);
    // These formats are expected to be refused: a string conversion, two conversions, an integer
    // conversion, and none at all. In each case the value falls back to one decimal.
    for (const QString& bad : {QStringLiteral("%s"), QStringLiteral("%f %f"), QStringLiteral("%d"),
                               QStringLiteral("no conversion")}) {
        spin.SetFormat(bad);
        spin.SetValue(2.5);
        QCOMPARE(edit.text(), QStringLiteral("2.5")); // the decimals, not the format
    }
    // A literal %% is allowed beside a single floating conversion.
    spin.SetFormat(QStringLiteral("%.2f%%"));
    spin.SetValue(2.5);
    QCOMPARE(edit.text(), QStringLiteral("2.50%"));
}

QTEST_MAIN(ValueSpinCtrlTest)
#include "tst_ValueSpinCtrl.moc"
