#include "widgets/CValueSpinCtrl.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The leading decimal number of a text, as atof reads it, but always with a
// '.' as decimal point whatever locale the process runs in.
double leadingNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    double value = 0.0;
    const auto [rest, error] = std::from_chars(begin, end, value);
    (void)rest;
    return error == std::errc() ? value : 0.0;
}

// Trailing zeros, then a trailing decimal point, off a fixed-point text.
QString trimmed(QString mantissa, char point) {
    if (!mantissa.contains(QLatin1Char(point))) {
        return mantissa;
    }
    while (mantissa.endsWith(QLatin1Char('0'))) {
        mantissa.chop(1);
    }
    if (mantissa.endsWith(QLatin1Char(point))) {
        mantissa.chop(1);
    }
    return mantissa;
}

QToolButton* arrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(18);
    return button;
}

} // namespace

CValueSpinCtrl::CValueSpinCtrl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = arrowButton(Qt::UpArrow, this);
    m_down = arrowButton(Qt::DownArrow, this);
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CValueSpinCtrl::SetBuddy(QLineEdit* buddy) {
    if (m_buddy) {
        m_buddy->removeEventFilter(this);
    }
    m_buddy = buddy;
    if (m_buddy) {
        m_buddy->installEventFilter(this);
    }
}

QLineEdit* CValueSpinCtrl::buddy() const {
    return m_buddy;
}

void CValueSpinCtrl::SetFormat(const QString& format) {
    // The format is handed to printf with one double: it must hold exactly one
    // floating-point conversion, or printf would read what was never passed.
    static const QRegularExpression oneDoubleConversion(
        QStringLiteral(R"(^(?:[^%]|%%)*%[-+ #0]*\d*(?:\.\d+)?[eEfFgG](?:[^%]|%%)*$)"));
    m_format = oneDoubleConversion.match(format).hasMatch() ? format : QString();
}

void CValueSpinCtrl::SetRange(double minimum, double maximum, double step) {
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
}

double CValueSpinCtrl::GetValue() const {
    return m_buddy ? leadingNumber(m_buddy->text()) : 0.0;
}

void CValueSpinCtrl::SetValue(double value) {
    if (m_buddy) {
        m_buddy->setText(FormatValue(value, m_decimals, m_format, m_trimZeros));
    }
}

void CValueSpinCtrl::Step(int steps) {
    if (!m_buddy || steps == 0) {
        return;
    }
    double value = GetValue() + steps * m_step;
    // A sum of steps like 0.1 lands a hair beside the limit; that is not past it.
    auto tolerance = [&value](double limit) {
        return std::max(1e-9 * std::max(std::fabs(value), std::fabs(limit)), 1e-9);
    };
    if (steps < 0 && m_minimum - value > tolerance(m_minimum)) {
        value = m_wrap ? m_maximum : m_minimum;
    } else if (steps > 0 && value - m_maximum > tolerance(m_maximum)) {
        value = m_wrap ? m_minimum : m_maximum;
    }
    SetValue(value);
    emit stepped(value);
}

QString CValueSpinCtrl::FormatValue(double value, int decimals, const QString& format,
                                    bool trimZeros, char point) {
    // QString::asprintf formats numbers as the C locale does, whatever the
    // process locale: the settings files always hold a '.'.
    if (!format.isEmpty()) {
        return QString::asprintf(format.toLatin1().constData(), value);
    }
    if (decimals < 0) {
        return QString::asprintf("%g", value);
    }
    const bool exponent = QString::asprintf("%g", value).contains(QLatin1Char('e'));
    QString text = exponent ? QString::asprintf("%.*e", decimals, value)
                            : QString::asprintf("%.*f", decimals, value);
    if (!trimZeros) {
        return text;
    }
    if (!exponent) {
        return trimmed(text, point);
    }
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    return trimmed(text.left(e), point) + text.mid(e);
}

bool CValueSpinCtrl::handleStepKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        Step(1);
        return true;
    }
    if (event->key() == Qt::Key_Down) {
        Step(-1);
        return true;
    }
    return false;
}

bool CValueSpinCtrl::eventFilter(QObject* watched, QEvent* event) {
    // The event's type first: while the buddy is being destroyed it is no
    // longer a QLineEdit, and only a key press is of interest anyway.
    if (event->type() == QEvent::KeyPress && watched == m_buddy && isEnabled() &&
        handleStepKey(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CValueSpinCtrl::keyPressEvent(QKeyEvent* event) {
    if (!handleStepKey(event)) {
        QWidget::keyPressEvent(event);
    }
}

void CValueSpinCtrl::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0) {
        Step(notches);
    }
    event->accept();
}
