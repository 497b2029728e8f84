#pragma once

#include "base/MessageIcon.h"
#include "widgets/BoxPlacement.h"

#include <QDialog>
#include <QRect>

class QDialogButtonBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;

// A message box for a show on a projector: large type, the caption as a title
// line inside the box (it has no window frame), kept off the part of the
// screen the audience must see, answered with Enter. Alt+F4 in the box asks
// for the end of the show, as it does in the show's window.
class CShowMessageBox : public QDialog {
    Q_OBJECT
public:
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No, EndShow };

    // Texts are UTF-8 QStrings; `keepClear` (global coordinates) is what the
    // box stays off on `screen`, or on the screen of its parent when no
    // screen is given.
    CShowMessageBox(const QString& caption, const QString& text, MessageIcon icon, Buttons buttons,
                    QWidget* parent = nullptr, const BoxPlacement::KeepClear& keepClear = {},
                    const QRect& screen = {});

    // Shows the box modally until it is answered.
    Answer ask();

    // Type size of the box's text on a screen of this height: readable from
    // the back of a hall, never below what a desk monitor shows comfortably.
    static int textPixelSize(int screenHeight);

    QLabel& titleLabel() { return *m_title; }
    QLabel& textLabel() { return *m_text; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The whole screen of the box's parent (the show's).
    QRect showScreen() const;
    // Picks the type size and the place on `screen`; leaves the type size applied.
    BoxPlacement::Placement placeOnScreen(const QRect& screen);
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
    BoxPlacement::KeepClear m_keepClear;
    QRect m_placement;
    Answer m_answer = Answer::No;
};
