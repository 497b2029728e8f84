/*
 * Paints the main window dark red, with the main title and one line per prize record centred in
 * yellow, all converted from GBK.
 */
#include "CLotteryDlg.h"

#include "CLotteryApp.h"
#include "QtText.h"

#include <QPainter>

CLotteryDlg::CLotteryDlg(CLotteryApp& app, QWidget* parent) : QDialog(parent), m_app(app) {
    m_app.LoadDisplaySettings();
    resize(1024, 768);
}

int CLotteryDlg::DoModal() { return exec(); }

void CLotteryDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(160, 0, 0));
    p.setPen(Qt::yellow);
    QString text = QtText::fromGbk(m_app.m_mainTitle);
    for (const PrizeRecord& r : m_app.m_prizeTable.records()) {
        // For example, a record named A with totalCount 10 and perCount 2 adds the line "A 10/2".
        text += "\n" + QtText::fromGbk(r.name) + QString(" %1/%2").arg(r.totalCount).arg(r.perCount);
    }
    p.drawText(rect(), Qt::AlignCenter, text);
}
