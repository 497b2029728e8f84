#include "widgets/CShowMessageBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QStyle::StandardPixmap iconPixmap(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Stop:
        return QStyle::SP_MessageBoxCritical;
    case MessageIcon::Exclamation:
        return QStyle::SP_MessageBoxWarning;
    case MessageIcon::Information:
        return QStyle::SP_MessageBoxInformation;
    case MessageIcon::Question:
        return QStyle::SP_MessageBoxQuestion;
    }
    return QStyle::SP_MessageBoxWarning;
}

QFont pixelFont(const QFont& base, int pixelSize, bool bold) {
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

constexpr int kMargin = 12; // between the box and what it keeps clear of

} // namespace

CShowMessageBox::CShowMessageBox(const QString& caption, const QString& text, MessageIcon icon,
                                 Buttons buttons, QWidget* parent, const QRect& keepClear)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_kind(buttons),
      m_keepClear(keepClear) {
    setWindowTitle(caption);
    setModal(true);
    const QRect room = area();
    const int size = textPixelSize(room.height());
    setFont(pixelFont(font(), size, false));

    // A frame of its own: without a window manager nothing else outlines the
    // box against the show behind it.
    setObjectName(QStringLiteral("showMessageBox"));
    setStyleSheet(QStringLiteral("#showMessageBox { border: 3px solid #8a1c1c; background: #fffaf0; }"
                                 "#showMessageBoxTitle { background: #8a1c1c; color: white;"
                                 " padding: 6px 12px; }"));

    m_title = new QLabel(caption, this);
    m_title->setObjectName(QStringLiteral("showMessageBoxTitle"));
    m_title->setFont(pixelFont(font(), size * 5 / 4, true));

    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(style()->standardIcon(iconPixmap(icon)).pixmap(size * 3 / 2, size * 3 / 2));
    iconLabel->setAlignment(Qt::AlignTop);

    m_text = new QLabel(text, this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);

    m_buttons = new QDialogButtonBox(this);
    QPushButton* defaultButton = nullptr;
    if (buttons == Buttons::Ok) {
        defaultButton = m_buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
        connect(defaultButton, &QPushButton::clicked, this, [this] { m_answer = Answer::Ok; });
    } else {
        // Yes first and default, as the show's questions have always been answered.
        defaultButton = m_buttons->addButton(QStringLiteral("是"), QDialogButtonBox::YesRole);
        QPushButton* no = m_buttons->addButton(QStringLiteral("否"), QDialogButtonBox::NoRole);
        connect(defaultButton, &QPushButton::clicked, this, [this] { m_answer = Answer::Yes; });
        connect(no, &QPushButton::clicked, this, [this] { m_answer = Answer::No; });
    }
    for (QAbstractButton* button : m_buttons->buttons()) {
        button->setMinimumSize(size * 4, size * 3 / 2);
    }
    defaultButton->setDefault(true);
    defaultButton->setFocus();
    connect(m_buttons, &QDialogButtonBox::clicked, this, &QDialog::accept);

    auto* body = new QHBoxLayout;
    body->setSpacing(size);
    body->addWidget(iconLabel);
    body->addWidget(m_text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, size / 3);
    layout->setSpacing(size / 3);
    layout->addWidget(m_title);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(size, 0, size, 0);
    inner->setSpacing(size / 3);
    inner->addLayout(body);
    inner->addWidget(m_buttons);
    layout->addLayout(inner);

    // Wide enough that a long message takes a few lines, not a column.
    const int width = std::min(room.width() - 2 * kMargin, std::max(room.width() * 3 / 4, 600));
    setFixedWidth(std::max(width, 200));
    adjustSize();
}

int CShowMessageBox::textPixelSize(int screenHeight) {
    return std::clamp(screenHeight / 27, 24, 64);
}

QRect CShowMessageBox::placement(const QSize& size, const QRect& area, const QRect& keepClear) {
    const int x = area.left() + (area.width() - size.width()) / 2;
    int y = area.top() + (area.height() - size.height()) / 2;
    if (keepClear.isValid() && keepClear.intersects(area)) {
        const int above = keepClear.top() - area.top();
        const int below = area.bottom() - keepClear.bottom();
        if (below >= above) {
            // Just below the list when it fits there, else against the bottom edge.
            y = std::min(keepClear.bottom() + 1 + kMargin, area.bottom() + 1 - size.height());
        } else {
            y = std::max(keepClear.top() - kMargin - size.height(), area.top());
        }
    }
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    return QRect(QPoint(x, y), size);
}

QRect CShowMessageBox::area() const {
    if (const QWidget* owner = parentWidget(); owner && owner->isVisible()) {
        return owner->window()->frameGeometry();
    }
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

CShowMessageBox::Answer CShowMessageBox::ask() {
    m_answer = m_kind == Buttons::Ok ? Answer::Ok : Answer::No;
    exec();
    return m_answer;
}

void CShowMessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setGeometry(placement(sizeHint().expandedTo(size()), area(), m_keepClear));
    // Without a window manager nobody gives the box the keyboard: take it, so
    // Enter answers it.
    raise();
    activateWindow();
}

void CShowMessageBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        m_answer = Answer::EndShow;
        reject();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Escape answers a message with OK, and no question: nothing guesses an answer.
        if (m_kind == Buttons::Ok) {
            m_answer = Answer::Ok;
            accept();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}
