#pragma once

#include "draw/WinnerExport.h"
#include "sheet/SheetPage.h"

#include <filesystem>

class CPngPreview;
class QTreeWidget;
class QTreeWidgetItem;
struct SheetContext;

// The winners tab: import a participant list (text in GBK or UTF-8, or a
// spreadsheet), export the winners as an .xlsx workbook or CSV, and choose each prize's picture
// from a tree of the prizes with a live preview. Every outcome is told to the
// operator; nothing is written when something would be lost.
class CPpWinner : public SheetPage {
    Q_OBJECT
public:
    CPpWinner(SheetContext& context, QWidget* parent = nullptr);

    // Replaces the participant list with the file's names, and the show draws
    // from them from its next turn. False when nothing was written.
    bool importList(const std::filesystem::path& file);
    // Writes the winners, their places and times and the absent winners: an
    // .xlsx workbook, or CSV in the encoding given. False when nothing was written.
    bool exportWinners(const std::filesystem::path& target,
                       WinnerExport::CsvEncoding csvEncoding = WinnerExport::CsvEncoding::Utf8Bom);
    // Gives a prize (by its index in the table) a PNG picture, copied into
    // prize/ unless a file of that name is there already.
    bool assignPicture(int prize, const std::filesystem::path& png);

    // The prize tree shows the live prize table again.
    void showDataChanged() override;

    QTreeWidget& tree() const { return *m_tree; }
    CPngPreview& preview() const { return *m_preview; }

private:
    void chooseImport();
    void chooseExport();
    void previewSelected();
    void choosePicture(QTreeWidgetItem* item);
    void fillTree();
    int prizeOf(const QTreeWidgetItem* item) const;
    void tell(const QString& text, bool warning);

    SheetContext& m_context;
    QTreeWidget* m_tree = nullptr;
    CPngPreview* m_preview = nullptr;
    long long m_tableVersion = 0; // the prize table the tree shows
};
