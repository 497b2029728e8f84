#include "sheet/HallGroup.h"

#include "settings/CLotteryApp.h"
#include "settings/SwitchSetting.h"
#include "sheet/SheetContext.h"
#include "sheet/SheetTexts.h"

#include <QCheckBox>
#include <QVBoxLayout>

HallGroup::HallGroup(SheetContext& context, QWidget* parent)
    : QGroupBox(parent), m_context(context) {
    auto* rows = new QVBoxLayout(this);
    m_clicker = new QCheckBox(SheetTexts::clickerKeys(), this);
    m_clicker->setObjectName(QStringLiteral("clickerKeys"));
    m_startingClicker = context.app.clickerKeys().on;
    m_clicker->setChecked(m_startingClicker);
    rows->addWidget(m_clicker);
}

Result<> HallGroup::keep() {
    CLotteryApp& app = m_context.app;
    if (m_clicker->isChecked() != m_startingClicker) {
        app.setClickerKeys(m_clicker->isChecked());
        return SwitchSetting::Write(app.folder().styleFile(), SwitchSetting::kClicker,
                                    m_clicker->isChecked());
    }
    return {};
}
