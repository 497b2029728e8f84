#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QTabWidget;
class SheetPage;

// The settings sheet: a modal, tabbed dialog that only assembles pages. A page
// is made the first time its tab is shown; when the sheet ends (OK, Cancel or
// the close box: all three the same) each page that was made is told to keep
// its values, in tab order. The sheet keeps nothing itself.
class CZanforControlSheet : public QDialog {
    Q_OBJECT
public:
    using PageFactory = std::function<SheetPage*(QWidget* parent)>;

    explicit CZanforControlSheet(const QString& caption, QWidget* parent = nullptr);
    ~CZanforControlSheet() override;

    // Adds a tab; the page is made by `factory` when the tab is first shown.
    void addPage(const QString& caption, PageFactory factory);

    int pageCount() const { return m_pages.size(); }
    // The size that shows the largest page whole, and the smallest the sheet
    // may be given to keep the show in view (its pages then scroll).
    QSize preferredSize();
    QSize smallestSize();
    // Opens the sheet here (frame excluded) rather than at its preferred
    // size over its parent.
    void placeAt(const QRect& rect);
    // The page of a tab, or null while its tab has never been shown.
    SheetPage* page(int index) const;
    QTabWidget& tabs() const { return *m_tabs; }

    void done(int result) override;

    // Tells every page made so far that the show's data changed.
    void showDataChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Tab {
        PageFactory factory;
        QWidget* holder = nullptr;
        SheetPage* page = nullptr;
    };
    void ensurePage(int index);

    QTabWidget* m_tabs = nullptr;
    QList<Tab> m_pages;
    bool m_placed = false;
    bool m_closed = false;
};
