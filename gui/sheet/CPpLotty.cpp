/*
 * Sets up the shared style page for the list area with its caption, the live list style it edits,
 * position steps of 10 and saving through SaveListAreaStyle, then starts listening.
 */
#include "sheet/CPpLotty.h"

#include "settings/CLotteryApp.h"
#include "sheet/SheetContext.h"

namespace {

StylePage::Setup setup(SheetContext& context) {
    CLotteryApp& app = context.app;
    StylePage::Setup s;
    s.groupCaption = QStringLiteral("抽奖区提示");
    s.live = &app.looks().list;
    s.positionStep = 10;
    s.save = [&app](const TextAreaStyle& style) { return app.SaveListAreaStyle(style); };
    return s;
}

} // namespace

CPpLotty::CPpLotty(SheetContext& context, QWidget* parent)
    : StylePage(context, setup(context), parent) {
    startListening();
}
