#pragma once

#include "base/MessageIcon.h"

#include <string>

class QWidget;

// The show's message boxes: GBK texts, kept above the full-screen show. What
// the operator is told also goes to standard error, so a message nobody saw
// (a show started from a script, a screen switched off) leaves a trace.
namespace MessageBoxes {

void Show(QWidget* parent, const std::string& text, const std::string& caption, MessageIcon icon);

// A Yes/No question; true for Yes.
bool AskYesNo(QWidget* parent, const std::string& text, const std::string& caption);

} // namespace MessageBoxes
