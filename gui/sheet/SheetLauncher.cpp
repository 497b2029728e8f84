/*
 * Builds the settings sheet from seven page factories and runs it modally, one sheet at a time.
 * open guards against re-entry with m_open, builds a fresh sheet for each run, places it beside
 * the show when the context says what must stay visible, emits opened, and blocks in exec until
 * the sheet closes. After that the sheet is deleted; m_sheet is a QPointer, so sheet() and
 * showDataChanged see null once the sheet is gone.
 */
#include "sheet/SheetLauncher.h"

#include "settings/CLotteryApp.h"
#include "sheet/CPpInfo.h"
#include "sheet/CPpLotty.h"
#include "sheet/CPpLottySetting.h"
#include "sheet/CPpMainTitle.h"
#include "sheet/CPpTitle.h"
#include "sheet/CPpVoice.h"
#include "sheet/CPpWinner.h"
#include "sheet/CZanforControlSheet.h"
#include "sheet/SheetTexts.h"

SheetLauncher::SheetLauncher(SheetContext context, QWidget* owner)
    : m_context(std::move(context)), m_owner(owner) {}

// Pages are made through factories when their tab is first shown; each lambda holds context by
// reference, so the context must outlive the sheet, as m_context does in open.
CZanforControlSheet* SheetLauncher::buildSheet(SheetContext& context, QWidget* parent) {
    auto* sheet = new CZanforControlSheet(SheetTexts::sheetCaption(), parent);
    sheet->addPage(SheetTexts::mainTitleTab(),
                   [&context](QWidget* p) { return new CPpMainTitle(context, p); });
    sheet->addPage(SheetTexts::promptTab(),
                   [&context](QWidget* p) { return new CPpTitle(context, p); });
    sheet->addPage(SheetTexts::listTab(),
                   [&context](QWidget* p) { return new CPpLotty(context, p); });
    sheet->addPage(SheetTexts::prizeTab(),
                   [&context](QWidget* p) { return new CPpLottySetting(context, p); });
    sheet->addPage(SheetTexts::winnerTab(),
                   [&context](QWidget* p) { return new CPpWinner(context, p); });
    // The about page is the only one that takes no context.
    sheet->addPage(SheetTexts::aboutTab(), [](QWidget* p) { return new CPpInfo(p); });
    sheet->addPage(SheetTexts::voiceTab(),
                   [&context](QWidget* p) { return new CPpVoice(context, p); });
    return sheet;
}

CZanforControlSheet* SheetLauncher::sheet() const {
    return m_sheet;
}

void SheetLauncher::showDataChanged() {
    if (m_sheet) {
        m_sheet->showDataChanged();
    }
}

void SheetLauncher::open() {
    // A second request while exec runs its event loop lands here and does nothing.
    if (m_open) {
        return;
    }
    m_open = true;
    // The sheet lives for one modal run; a parent keeps it above the show and
    // centred on it.
    m_sheet = buildSheet(m_context, m_owner);
    // Kept on top so the sheet is not lost behind a full-screen show.
    m_sheet->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (m_context.showInView) {
        // Beside the show, so the room sees what the sheet changes and the
        // turns drawn behind it.
        m_sheet->placeAt(SheetPlacement::place(m_context.showInView(), m_sheet->preferredSize(),
                                               m_sheet->smallestSize()));
    }
    emit opened(m_sheet);
    m_sheet->exec();
    delete m_sheet.data(); // already gone if its owner went first
    // Cleared only after exec and the delete, so the next request can open a new sheet.
    m_open = false;
}
