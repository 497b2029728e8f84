#pragma once

#include "settings/TextAreaStyle.h"

#include <string>

// How the show looks: the three text areas and the main title, as the style
// file holds them. The application keeps the live copy that the main window
// paints from and the settings pages edit.
struct ShowLooks {
    TextAreaStyle mainTitle;
    TextAreaStyle prompt;
    TextAreaStyle list;
    std::string mainTitleText; // GBK
};
