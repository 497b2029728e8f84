#pragma once

#include "base/MessageIcon.h"

#include <QDialog>
#include <QRect>

class QDialogButtonBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;

// A message box for a show on a projector: large type, the caption as a title
// line inside the box (without a window manager a box has no title bar), kept
// off the part of the screen the audience must see, answered with Enter. Alt+F4
// in the box asks for the end of the show, as it does in the show's window.
class CShowMessageBox : public QDialog {
    Q_OBJECT
public:
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No, EndShow };

    // Texts are UTF-8 QStrings; `keepClear` is a rectangle in global
    // coordinates the box stays off where the screen leaves room.
    CShowMessageBox(const QString& caption, const QString& text, MessageIcon icon, Buttons buttons,
                    QWidget* parent = nullptr, const QRect& keepClear = QRect());

    // Shows the box modally until it is answered.
    Answer ask();

    // Type size of the box's text on a screen of this height: readable from
    // the back of a hall, never below what a desk monitor shows comfortably.
    static int textPixelSize(int screenHeight);
    // Where a box of `size` goes on `area` (the screen or the show's window):
    // centred across, above or below `keepClear`, on the side with more room.
    static QRect placement(const QSize& size, const QRect& area, const QRect& keepClear);

    QLabel& titleLabel() { return *m_title; }
    QLabel& textLabel() { return *m_text; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QRect area() const;
    void applyTextSize(int pixels);
    int heightFor(int width) const;

    QLabel* m_title = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_iconLabel = nullptr;
    QHBoxLayout* m_body = nullptr;
    QVBoxLayout* m_inner = nullptr;
    QVBoxLayout* m_outer = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    Buttons m_kind;
    MessageIcon m_icon;
    QRect m_keepClear;
    Answer m_answer = Answer::No;
};
