#pragma once

#include "imaging/CPicture.h"
#include "sheet/StylePage.h"

#include <filesystem>
#include <vector>

class QComboBox;

// The prompt-area tab: the looks of the prompt, and the background picture of
// the show, chosen among the pictures under image/ or picked anywhere
// ("自定义", copied into image/ so the show folder keeps it).
class CPpTitle : public StylePage {
    Q_OBJECT
public:
    CPpTitle(SheetContext& context, QWidget* parent = nullptr);

    // The pictures under `imageFolder` and every folder below it, depth first
    // in listing order, whose names end in .bmp, .jpg or .png (any case).
    static std::vector<std::filesystem::path>
    findPictures(const std::filesystem::path& imageFolder);

    // Makes a picture from anywhere the background: it is copied into image/
    // first (replacing a file of that name). False, leaving the background as
    // it was, when it cannot be loaded or copied; the operator is told why.
    bool useCustomBackground(const std::filesystem::path& picture);

private:
    void backgroundChosen(int index);
    bool showBackground(const std::filesystem::path& picture);
    // Loads a picture; the operator is told when it cannot be shown.
    bool load(CPicture& picture, const std::filesystem::path& file);

    QComboBox* m_background = nullptr;
    std::vector<std::filesystem::path> m_pictures; // entry i shows picture i
};
