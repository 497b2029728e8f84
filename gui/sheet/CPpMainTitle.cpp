/*
 * The main-title tab builds on the shared style page with position steps of 1 and fallback values,
 * and adds the title text, the list file name, the draw mode, announcing, filling the screen and
 * the hall group. The title text and fill-screen take effect in the application at once and
 * repaint the show. sheetClosing saves the title every time, but writes draw mode, announcing and
 * fill-screen only when they differ from the values read at construction; every failure goes to
 * reportSaveFailure.
 */
#include "sheet/CPpMainTitle.h"

#include "platform/QtText.h"
#include "settings/AnnounceSetting.h"
#include "settings/CLotteryApp.h"
#include "settings/DrawMode.h"
#include "sheet/HallGroup.h"
#include "sheet/SheetContext.h"
#include "sheet/SheetTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// What the screen uses for a main-title number set to 0 or less.
const TextAreaStyle kFallbacks{{}, 55, 0, 140, 15, 750, 70};

// The save lambda holds the application by reference, and fallbacks points at a static, so both
// stay valid for as long as the page exists.
StylePage::Setup setup(SheetContext& context) {
    CLotteryApp& app = context.app;
    StylePage::Setup s;
    s.groupCaption = QStringLiteral("主标题区设置");
    s.live = &app.looks().mainTitle;
    s.positionStep = 1;
    s.fallbacks = &kFallbacks;
    s.save = [&app](const TextAreaStyle& style) { return app.SaveMainTitleStyle(style); };
    return s;
}

} // namespace

CPpMainTitle::CPpMainTitle(SheetContext& context, QWidget* parent)
    : StylePage(context, setup(context), parent) {
    m_title = new QLineEdit(QtText::fromGbk(context.app.looks().mainTitleText), this);
    m_title->setObjectName(QStringLiteral("titleText"));
    insertTopRow(QStringLiteral("标题："), m_title);

    auto* listGroup = new QGroupBox(this);
    auto* listRow = new QHBoxLayout(listGroup);
    auto* listFile = new QLineEdit(QtText::fromGbk(context.app.folder().listFileName()), listGroup);
    listFile->setObjectName(QStringLiteral("listFile"));
    listFile->setReadOnly(true);
    listRow->addWidget(new QLabel(QStringLiteral("人员名单文件名"), listGroup));
    listRow->addWidget(listFile, 1);
    addSection(listGroup);

    auto* modeGroup = new QGroupBox(this);
    auto* modeRow = new QHBoxLayout(modeGroup);
    m_drawMode = new QComboBox(modeGroup);
    m_drawMode->setObjectName(QStringLiteral("drawMode"));
    m_drawMode->addItem(SheetTexts::fairDraw(), int(DrawMode::Fair));
    m_drawMode->addItem(SheetTexts::classicDraw(), int(DrawMode::Classic));
    // Index 1 is Classic in the order the items were added; any other mode shows as Fair at index
    // 0. The starting index is kept for the comparison in sheetClosing.
    m_startingDrawMode = context.app.drawMode().mode == DrawMode::Classic ? 1 : 0;
    m_drawMode->setCurrentIndex(m_startingDrawMode);
    modeRow->addWidget(new QLabel(SheetTexts::drawModeLabel(), modeGroup));
    modeRow->addWidget(m_drawMode, 1);
    modeRow->addWidget(new QLabel(SheetTexts::atNextStart(), modeGroup));
    addSection(modeGroup);

    auto* speechGroup = new QGroupBox(this);
    auto* speechRow = new QHBoxLayout(speechGroup);
    m_announce = new QCheckBox(SheetTexts::announceDraws(), speechGroup);
    m_announce->setObjectName(QStringLiteral("announce"));
    m_startingAnnounce = context.app.announce().on;
    m_announce->setChecked(m_startingAnnounce);
    speechRow->addWidget(m_announce, 1);
    addSection(speechGroup);

    auto* screenGroup = new QGroupBox(this);
    auto* screenRow = new QHBoxLayout(screenGroup);
    m_fillScreen = new QCheckBox(SheetTexts::fillScreen(), screenGroup);
    m_fillScreen->setObjectName(QStringLiteral("fillScreen"));
    m_startingFillScreen = context.app.fillScreen().on;
    m_fillScreen->setChecked(m_startingFillScreen);
    screenRow->addWidget(m_fillScreen, 1);
    addSection(screenGroup);
    // The operator sees at once what the room will see.
    connect(m_fillScreen, &QCheckBox::toggled, this, [this](bool on) {
        m_context.app.setFillScreen(on);
        m_context.repaintShow();
    });
    m_hall = new HallGroup(context, this);
    addSection(m_hall);

    startListening();
    // An empty title edit leaves the old title on the screen.
    connect(m_title, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) {
            m_context.app.looks().mainTitleText = QtText::toGbk(text);
        }
        m_context.repaintShow();
    });
}

void CPpMainTitle::sheetClosing() {
    // The base class saves the style fields first.
    StylePage::sheetClosing();
    // The title is saved as the edit holds it, also when empty.
    reportSaveFailure(m_context.app.SaveMainTitle(QtText::toGbk(m_title->text())));
    // Written only when changed, so a show folder keeps its file as it was.
    if (m_drawMode->currentIndex() != m_startingDrawMode) {
        // The draw mode is only written to the file, not set in the application, in line with the
        // "at next start" label beside the combo.
        reportSaveFailure(DrawModeSetting::Write(m_context.app.folder().styleFile(),
                                                 DrawMode(m_drawMode->currentData().toInt())));
    }
    if (m_announce->isChecked() != m_startingAnnounce) {
        // Announcing is set in the application as well as written, so it takes effect without a
        // restart.
        m_context.app.setAnnounce(m_announce->isChecked());
        reportSaveFailure(AnnounceSetting::Write(m_context.app.folder().styleFile(),
                                                 m_announce->isChecked()));
    }
    if (m_fillScreen->isChecked() != m_startingFillScreen) {
        reportSaveFailure(SwitchSetting::Write(m_context.app.folder().styleFile(), SwitchSetting::kFillScreen,
                                                   m_fillScreen->isChecked()));
    }
    // The hall group is kept on every close, whether or not anything changed.
    reportSaveFailure(m_hall->keep());
}
