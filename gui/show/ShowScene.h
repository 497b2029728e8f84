#pragma once

#include "settings/TextAreaStyle.h"
#include "show/ShowScale.h"

#include <string>
#include <vector>

// Everything one frame of the show draws, besides the background. Texts are GBK;
// places and sizes are the scene's (1024 x 768), and `scale` puts them on the window.
struct ShowScene {
    ShowScale scale;
    TextAreaStyle mainTitleStyle;
    TextAreaStyle promptStyle;
    TextAreaStyle listStyle;
    std::string mainTitle;
    std::string prompt;
    std::string footer; // the last voice command; empty draws nothing
    std::string notice; // results waiting to be saved; empty draws nothing
    std::vector<std::string> shownNames;
    // Beside each name: empty, or that the row's winner was absent.
    std::vector<std::string> rowNotes;
    // The absent mark: the rows numbered from 1, one of them highlighted (-1: none).
    bool numberRows = false;
    int highlightRow = -1;
    // Rows the list area is laid out for: at least every name of a turn. When
    // they would run off the window they are fitted (smaller rows).
    int listRows = 0;
    // The lowest window pixel row the list may use (a prize picture below it
    // covers the rest); -1: the bottom of the window.
    int listBottom = -1;
};
