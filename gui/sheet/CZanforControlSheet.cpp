#include "sheet/CZanforControlSheet.h"

#include "ResourcePaths.h"
#include "sheet/DialogUnits.h"
#include "sheet/SheetPage.h"
#include "sheet/SheetTexts.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The tab area is sized for the largest page from the start, so a page made
// later is never cut off, whatever font and screen the sheet meets; where the
// sheet is given less room (to keep the show in view), the pages scroll.
constexpr int kPageWidthDlu = 394;  // the widest page, the prize grid
constexpr int kPageHeightDlu = 342; // the tallest page, the main title
// The least room the sheet is given: its pages scroll, its tabs and buttons stay.
constexpr QSize kSmallest{480, 480};

} // namespace

CZanforControlSheet::CZanforControlSheet(const QString& caption, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    setWindowIcon(QIcon(QString::fromUtf8(ResourcePaths::kIcon)));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(SheetTexts::ok(), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(SheetTexts::cancel(), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (isVisible()) {
            ensurePage(index);
        }
    });
}

CZanforControlSheet::~CZanforControlSheet() = default;

void CZanforControlSheet::addPage(const QString& caption, PageFactory factory) {
    Tab tab;
    tab.factory = std::move(factory);
    tab.holder = new QWidget;
    auto* holderLayout = new QVBoxLayout(tab.holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(tab.holder);
    m_pages.append(tab);
    const QSignalBlocker quiet(m_tabs); // adding a tab is not showing it
    m_tabs->addTab(scroller, caption);
}

QSize CZanforControlSheet::preferredSize() {
    m_tabs->setMinimumSize(DialogUnits::toPixels(*this, kPageWidthDlu, kPageHeightDlu));
    const QSize preferred = sizeHint();
    m_tabs->setMinimumSize(QSize());
    return preferred;
}

QSize CZanforControlSheet::smallestSize() {
    return kSmallest.boundedTo(preferredSize());
}

void CZanforControlSheet::placeAt(const QRect& rect) {
    setMinimumSize(smallestSize());
    setGeometry(rect);
    m_placed = true;
}

SheetPage* CZanforControlSheet::page(int index) const {
    return index >= 0 && index < m_pages.size() ? m_pages[index].page : nullptr;
}

void CZanforControlSheet::showEvent(QShowEvent* event) {
    if (!m_placed) {
        setMinimumSize(smallestSize());
        resize(preferredSize());
        m_placed = true;
    }
    ensurePage(m_tabs->currentIndex());
    QDialog::showEvent(event);
}

void CZanforControlSheet::ensurePage(int index) {
    if (index < 0 || index >= m_pages.size() || m_pages[index].page || m_closed) {
        return;
    }
    Tab& tab = m_pages[index];
    tab.page = tab.factory(tab.holder);
    tab.holder->layout()->addWidget(tab.page);
}

void CZanforControlSheet::done(int result) {
    // Every way out of the sheet ends here once; the pages keep their values
    // before the window goes, as the operator saw them.
    if (!m_closed) {
        m_closed = true;
        for (const Tab& tab : m_pages) {
            if (tab.page) {
                tab.page->sheetClosing();
            }
        }
    }
    QDialog::done(result);
}

void CZanforControlSheet::showDataChanged() {
    for (const Tab& tab : m_pages) {
        if (tab.page) {
            tab.page->showDataChanged();
        }
    }
}
