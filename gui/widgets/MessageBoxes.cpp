/*
 * Sends both Show and AskYesNo through run, which writes the caption and text to standard error as
 * UTF-8, opens a CShowMessageBox and returns its answer. Two file-wide values hold what IsOpen and
 * EndRequested report.
 */
#include "widgets/MessageBoxes.h"

#include "base/Gbk.h"
#include "platform/QtText.h"
#include "widgets/CShowMessageBox.h"

#include <cstdio>

namespace {

// A count, not a flag, so a box opened while another still waits keeps IsOpen true until both have
// returned.
int g_openBoxes = 0;
// Set by an EndShow answer and never cleared here.
bool g_endRequested = false;

CShowMessageBox::Answer run(QWidget* parent, const std::string& text, const std::string& caption,
                            MessageIcon icon, CShowMessageBox::Buttons buttons,
                            const BoxPlacement::KeepClear& keepClear, const QRect& screen) {
    std::fprintf(stderr, "zanfor: %s: %s\n", Gbk::toUtf8(caption).c_str(),
                 Gbk::toUtf8(text).c_str());
    // Flushed so the trace is written before the box waits for an answer.
    std::fflush(stderr);
    CShowMessageBox box(QtText::fromGbk(caption), QtText::fromGbk(text), icon, buttons, parent,
                        keepClear, screen);
    ++g_openBoxes;
    const CShowMessageBox::Answer answer = box.ask();
    --g_openBoxes;
    if (answer == CShowMessageBox::Answer::EndShow) {
        g_endRequested = true;
    }
    return answer;
}

} // namespace

namespace MessageBoxes {

void Show(QWidget* parent, const std::string& text, const std::string& caption, MessageIcon icon,
          const BoxPlacement::KeepClear& keepClear, const QRect& screen) {
    run(parent, text, caption, icon, CShowMessageBox::Buttons::Ok, keepClear, screen);
}

bool AskYesNo(QWidget* parent, const std::string& text, const std::string& caption,
              const BoxPlacement::KeepClear& keepClear, const QRect& screen) {
    // Any answer but Yes, EndShow included, counts as No.
    return run(parent, text, caption, MessageIcon::Question, CShowMessageBox::Buttons::YesNo,
               keepClear, screen) == CShowMessageBox::Answer::Yes;
}

bool IsOpen() {
    return g_openBoxes > 0;
}

bool EndRequested() {
    return g_endRequested;
}

} // namespace MessageBoxes
