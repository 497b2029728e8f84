#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

// A pair of arrow buttons that step a number shown as text in a buddy edit.
// The buddy's text is the value: each step reads it, adds the step, keeps the
// result inside the range (or wraps it round) and writes it back in the
// control's number format. The arrow keys step too while the buddy or the
// control has the focus, so a read-only buddy can still be changed from the
// keyboard.
class CValueSpinCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CValueSpinCtrl(QWidget* parent = nullptr);

    // The edit that shows the value; the control watches its arrow keys.
    void SetBuddy(QLineEdit* buddy);
    QLineEdit* buddy() const;

    // -1: the shortest general form ("%g"); 0 or more: that many decimals.
    void SetDecimals(int decimals) { m_decimals = decimals; }
    // A printf format with one floating-point conversion (e, f or g), used
    // instead of the decimals; an empty or unusable format is ignored.
    void SetFormat(const QString& format);
    // Drop trailing zeros and a trailing decimal point (on by default).
    void SetTrimZeros(bool trim) { m_trimZeros = trim; }
    // Stepping past one end goes on from the other end instead of stopping.
    void SetWrap(bool wrap) { m_wrap = wrap; }

    void SetRange(double minimum, double maximum, double step);
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double step() const { return m_step; }

    // The buddy's text read as a decimal number (leading number, else 0);
    // 0 without a buddy.
    double GetValue() const;
    // Writes the value into the buddy in the control's format.
    void SetValue(double value);

    // One click or arrow key: `steps` is negative downwards.
    void Step(int steps);

    // The text of a value in a given format. `point` is the decimal point that
    // trimming looks for.
    static QString FormatValue(double value, int decimals, const QString& format, bool trimZeros,
                               char point = '.');

signals:
    // After a step wrote a new text into the buddy.
    void stepped(double value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool handleStepKey(QKeyEvent* event);

    QPointer<QLineEdit> m_buddy;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    double m_minimum = 0.0;
    double m_maximum = 100.0;
    double m_step = 1.0;
    int m_decimals = -1;
    QString m_format;
    bool m_trimZeros = true;
    bool m_wrap = false;
};
