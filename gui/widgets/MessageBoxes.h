#pragma once

#include "base/MessageIcon.h"
#include "widgets/BoxPlacement.h"

#include <string>

class QWidget;

// The show's message boxes: GBK texts in large type with the caption as a
// title line, kept above the full-screen show and off `keepClear` (global
// coordinates: the list and the winners in it), on `screen` when one is given
// (the operator's, when the show is on a projector), else on the screen of
// their parent. What the operator is told also
// goes to standard error, so a message nobody saw (a show started from a
// script, a screen switched off) leaves a trace.
namespace MessageBoxes {

void Show(QWidget* parent, const std::string& text, const std::string& caption, MessageIcon icon,
          const BoxPlacement::KeepClear& keepClear = {}, const QRect& screen = {});

// A Yes/No question; true for Yes.
bool AskYesNo(QWidget* parent, const std::string& text, const std::string& caption,
              const BoxPlacement::KeepClear& keepClear = {}, const QRect& screen = {});

// True while one of these boxes is open: the show's draw keys wait for it.
bool IsOpen();

// True once Alt+F4 was pressed in one of these boxes: the operator asked to
// end the show, and whoever opened the box ends it when the box returns.
bool EndRequested();

} // namespace MessageBoxes
