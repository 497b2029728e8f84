#include "sheet/HallGroup.h"

#include "platform/QtText.h"
#include "settings/CLotteryApp.h"
#include "settings/ShowScreenSetting.h"
#include "settings/SwitchSetting.h"
#include "sheet/SheetContext.h"
#include "sheet/SheetTexts.h"
#include "widgets/ScreenChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

HallGroup::HallGroup(SheetContext& context, QWidget* parent)
    : QGroupBox(parent), m_context(context) {
    auto* rows = new QVBoxLayout(this);

    // The primary screen first, as the show has always gone there; then every
    // screen by its place from the left; a screen the style file names that is
    // not connected now stays the choice, so closing the sheet keeps it.
    m_screen = new QComboBox(this);
    m_screen->setObjectName(QStringLiteral("showScreen"));
    m_screen->addItem(SheetTexts::primaryScreen(), QString());
    const std::vector<ScreenChoice::Screen> screens = ScreenChoice::current();
    for (int i = 0; i < static_cast<int>(screens.size()); ++i) {
        m_screen->addItem(ScreenChoice::label(screens, i),
                          screens[static_cast<std::size_t>(i)].name);
    }
    m_startingScreen = QtText::fromGbk(context.app.showScreen());
    if (!m_startingScreen.isEmpty()) {
        const ScreenChoice::Choice choice = ScreenChoice::forShow(screens, m_startingScreen);
        if (choice.found) {
            m_screen->setCurrentIndex(choice.index + 1);
        } else {
            m_screen->addItem(SheetTexts::screenNotConnected(m_startingScreen), m_startingScreen);
            m_screen->setCurrentIndex(m_screen->count() - 1);
        }
    }
    m_startingScreenIndex = m_screen->currentIndex();
    auto* screenRow = new QHBoxLayout;
    screenRow->addWidget(new QLabel(SheetTexts::showScreenLabel(), this));
    screenRow->addWidget(m_screen, 1);
    rows->addLayout(screenRow);

    m_clicker = new QCheckBox(SheetTexts::clickerKeys(), this);
    m_clicker->setObjectName(QStringLiteral("clickerKeys"));
    m_startingClicker = context.app.clickerKeys().on;
    m_clicker->setChecked(m_startingClicker);
    rows->addWidget(m_clicker);
}

Result<> HallGroup::keep() {
    CLotteryApp& app = m_context.app;
    Result<> screenKept;
    // Written only when the operator picked another entry, so "SCREEN=2"
    // written by hand stays as it is.
    if (m_screen->currentIndex() != m_startingScreenIndex) {
        const std::string screen = QtText::toGbk(m_screen->currentData().toString());
        app.setShowScreen(screen);
        screenKept = ShowScreenSetting::Write(app.folder().styleFile(), screen);
        m_context.moveShow();
    }
    Result<> clickerKept;
    if (m_clicker->isChecked() != m_startingClicker) {
        app.setClickerKeys(m_clicker->isChecked());
        clickerKept = SwitchSetting::Write(app.folder().styleFile(), SwitchSetting::kClicker,
                                           m_clicker->isChecked());
    }
    return screenKept ? clickerKept : screenKept;
}
