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

// The show's Hei face (mapped to an installed CJK sans): plain strokes read
// best from the back of a hall.
QFont pixelFont(const QFont& base, int pixelSize, bool bold) {
    QFont font = base;
    font.setFamily(QStringLiteral("黑体"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

constexpr int kMinTextPixelSize = 14;
// A box's width in units of its type size: the narrowest leaves about ten
// characters a line beside the icon, the widest about thirty-five.
constexpr int kMinWidthInPixelSizes = 16;
constexpr int kMaxWidthInPixelSizes = 40;

} // namespace

CShowMessageBox::CShowMessageBox(const QString& caption, const QString& text, MessageIcon icon,
                                 Buttons buttons, QWidget* parent,
                                 const BoxPlacement::KeepClear& keepClear, const QRect& screen)
    // Frameless: the box draws its own frame and title line, so its place on
    // the screen is exactly the one worked out for it, with or without a
    // window manager, whose frame would otherwise reach over the list.
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_kind(buttons), m_icon(icon), m_keepClear(keepClear) {
    setWindowTitle(caption);
    setModal(true);

    // A frame of its own: without a window manager nothing else outlines the
    // box against the show behind it.
    setObjectName(QStringLiteral("showMessageBox"));
    setStyleSheet(
        QStringLiteral("#showMessageBox { border: 3px solid #8a1c1c; background: #fffaf0; }"
                       "#showMessageBoxTitle { background: #8a1c1c; color: white;"
                       " padding: 6px 12px; }"));

    m_title = new QLabel(caption, this);
    m_title->setObjectName(QStringLiteral("showMessageBoxTitle"));
    m_iconLabel = new QLabel(this);
    m_iconLabel->setAlignment(Qt::AlignTop);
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
    defaultButton->setDefault(true);
    defaultButton->setFocus();
    connect(m_buttons, &QDialogButtonBox::clicked, this, &QDialog::accept);

    m_body = new QHBoxLayout;
    m_body->addWidget(m_iconLabel);
    m_body->addWidget(m_text, 1);
    m_inner = new QVBoxLayout;
    m_inner->addLayout(m_body);
    m_inner->addWidget(m_buttons);
    m_outer = new QVBoxLayout(this);
    m_outer->addWidget(m_title);
    m_outer->addLayout(m_inner);

    m_placement = placeOnScreen(screen.isValid() ? screen : showScreen()).rect;
    setFixedSize(m_placement.size());
}

// Every type size from the one for the screen down to the smallest, each
// between a width that still holds a readable line and one the eye can follow.
BoxPlacement::Placement CShowMessageBox::placeOnScreen(const QRect& screen) {
    std::vector<int> pixelSizes;
    for (int pixels = textPixelSize(screen.height()); pixels >= kMinTextPixelSize; pixels -= 2) {
        pixelSizes.push_back(pixels);
    }
    BoxPlacement::Box box;
    for (int pixels : pixelSizes) {
        applyTextSize(pixels);
        const int minWidth =
            std::max(m_outer->totalMinimumSize().width(), pixels * kMinWidthInPixelSizes);
        box.looks.push_back({minWidth, std::max(minWidth, pixels * kMaxWidthInPixelSizes)});
    }
    int applied = static_cast<int>(pixelSizes.size()) - 1;
    box.heightForWidth = [&](int look, int width) {
        if (look != applied) {
            applyTextSize(pixelSizes[static_cast<std::size_t>(look)]);
            applied = look;
        }
        return heightFor(width);
    };
    const BoxPlacement::Placement placement = BoxPlacement::place(screen, m_keepClear, box);
    applyTextSize(pixelSizes[static_cast<std::size_t>(placement.look)]);
    return placement;
}

void CShowMessageBox::applyTextSize(int pixels) {
    const QFont base = font();
    m_text->setFont(pixelFont(base, pixels, false));
    m_title->setFont(pixelFont(base, pixels * 5 / 4, true));
    m_iconLabel->setPixmap(
        style()->standardIcon(iconPixmap(m_icon)).pixmap(pixels * 3 / 2, pixels * 3 / 2));
    for (QAbstractButton* button : m_buttons->buttons()) {
        button->setFont(pixelFont(base, pixels, false));
        button->setMinimumSize(pixels * 4, pixels * 3 / 2);
    }
    m_body->setSpacing(pixels);
    m_inner->setContentsMargins(pixels, 0, pixels, 0);
    m_inner->setSpacing(pixels / 3);
    m_outer->setContentsMargins(3, 3, 3, pixels / 3);
    m_outer->setSpacing(pixels / 3);
    m_outer->invalidate();
}

int CShowMessageBox::heightFor(int width) const {
    const int height = m_outer->totalHeightForWidth(width);
    return height > 0 ? height : m_outer->totalSizeHint().height();
}

int CShowMessageBox::textPixelSize(int screenHeight) {
    return std::clamp(screenHeight / 27, 24, 64);
}

QRect CShowMessageBox::showScreen() const {
    const QWidget* owner = parentWidget();
    const QScreen* s = owner ? owner->window()->screen() : screen();
    if (!s) {
        s = QGuiApplication::primaryScreen();
    }
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

CShowMessageBox::Answer CShowMessageBox::ask() {
    m_answer = m_kind == Buttons::Ok ? Answer::Ok : Answer::No;
    exec();
    return m_answer;
}

void CShowMessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setGeometry(m_placement);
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
