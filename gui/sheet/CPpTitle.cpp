/*
 * Builds the prompt-area tab from StylePage with the prompt settings from setup(), and adds a
 * background chooser below them. The chooser lists the pictures that findPictures finds under the
 * show folder's image/ when the page is built, then one last entry for a picture from anywhere. A
 * listed picture is loaded and shown; the last entry opens a file dialog and hands the pick to
 * useCustomBackground, which copies it into image/ before showing it. Load and copy failures reach
 * the operator through the sheet context's message box.
 */
#include "sheet/CPpTitle.h"

#include "base/FileIo.h"
#include "imaging/CPicture.h"
#include "imaging/PictureTexts.h"
#include "platform/QtText.h"
#include "settings/CLotteryApp.h"
#include "sheet/SheetContext.h"
#include "sheet/SheetTexts.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QVBoxLayout>
#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Edits move the prompt area one unit per step, and saving goes through the app's
// SavePromptAreaStyle.
StylePage::Setup setup(SheetContext& context) {
    CLotteryApp& app = context.app;
    StylePage::Setup s;
    s.groupCaption = QStringLiteral("提示区设置");
    s.live = &app.looks().prompt;
    s.positionStep = 1;
    s.save = [&app](const TextAreaStyle& style) { return app.SavePromptAreaStyle(style); };
    return s;
}

QString pathText(const fs::path& path) {
    return QString::fromStdString(path.u8string());
}

bool isPictureName(const fs::path& file) {
    QString name = pathText(file.filename());
    // A name under four characters cannot hold a dot and three letters. The last four characters
    // are compared lowercased, so "Sky.PNG" matches while "sky.jpeg" does not.
    if (name.size() < 4) {
        return false;
    }
    const QString extension = name.right(4).toLower();
    return extension == QLatin1String(".bmp") || extension == QLatin1String(".jpg") ||
           extension == QLatin1String(".png");
}

} // namespace

CPpTitle::CPpTitle(SheetContext& context, QWidget* parent)
    : StylePage(context, setup(context), parent) {
    auto* group = new QGroupBox(QStringLiteral("更换背景"), this);
    auto* layout = new QVBoxLayout(group);
    m_background = new QComboBox(group);
    m_background->setObjectName(QStringLiteral("background"));
    layout->addWidget(m_background);
    addSection(group);

    m_pictures = findPictures(context.app.folder().file("image"));
    for (const fs::path& picture : m_pictures) {
        // The entry shows the file name without its four-character extension, so "sky.png" shows
        // as "sky". Entry order follows m_pictures, which backgroundChosen relies on.
        m_background->addItem(pathText(picture.filename()).chopped(4));
    }
    m_background->addItem(SheetTexts::customBackground());
    m_background->setCurrentIndex(-1);

    startListening();
    connect(m_background, &QComboBox::activated, this, &CPpTitle::backgroundChosen);
}

std::vector<fs::path> CPpTitle::findPictures(const fs::path& imageFolder) {
    std::vector<fs::path> pictures;
    std::error_code ec;
    fs::recursive_directory_iterator it(imageFolder, fs::directory_options::skip_permission_denied,
                                        ec);
    // An error from opening the folder, from a step or from a file check ends the walk and keeps
    // what was found so far; a missing folder gives an empty list.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && isPictureName(it->path())) {
            pictures.push_back(it->path());
        }
    }
    return pictures;
}

void CPpTitle::backgroundChosen(int index) {
    if (index < 0) {
        return;
    }
    // Indexes below the picture count are listed pictures; the only index past them is the custom
    // entry added last.
    if (index < static_cast<int>(m_pictures.size())) {
        showBackground(m_pictures[static_cast<std::size_t>(index)]);
        return;
    }
    const QString picked = QFileDialog::getOpenFileName(this, SheetTexts::chooseBackgroundTitle(),
                                                        QString(), SheetTexts::backgroundFilter());
    if (!picked.isEmpty()) {
        useCustomBackground(QtText::toPath(picked));
    }
}

// A picture that does not load leaves the background on screen as it was;
// the operator is told why.
bool CPpTitle::showBackground(const fs::path& picture) {
    CPicture loaded;
    if (!load(loaded, picture)) {
        return false;
    }
    m_context.showBackground(loaded.image());
    return true;
}

bool CPpTitle::load(CPicture& picture, const fs::path& file) {
    const Result<> loaded = picture.Load(file);
    if (!loaded) {
        m_context.showMessage(QtText::toGbk(QString::fromStdString(loaded.error())),
                              QtText::toGbk(PictureTexts::kErrorCaption), MessageIcon::Stop);
    }
    return loaded.ok();
}

bool CPpTitle::useCustomBackground(const fs::path& picture) {
    CPicture loaded;
    // Loading first means a picture that cannot be shown is never copied.
    if (!load(loaded, picture)) {
        return false;
    }
    const fs::path folder = m_context.app.folder().file("image");
    const fs::path copy = folder / picture.filename();
    std::error_code ec;
    Result<> copied;
    // When the pick already is image/<name>, no copy is made. Otherwise the folder is created if
    // needed, the file is read up to the picture size bound, and it is written over any file of
    // that name.
    if (!fs::equivalent(picture, copy, ec)) {
        fs::create_directories(folder, ec);
        const Result<std::string> bytes = FileIo::ReadFile(picture, CPicture::kMaxFileBytes);
        copied = bytes ? FileIo::ReplaceFile(copy, bytes.value()) : Result<>::failureOf(bytes);
    }
    if (!copied) {
        m_context.showMessage(QtText::toGbk(SheetTexts::pictureNotCopied(
                                  pathText(picture), pathText(folder), QtText::reason(copied))),
                              QtText::toGbk(SheetTexts::warningCaption()),
                              MessageIcon::Exclamation);
        return false;
    }
    // The picture shown is the one loaded from the pick, not read back from the copy.
    m_context.showBackground(loaded.image());
    return true;
}
