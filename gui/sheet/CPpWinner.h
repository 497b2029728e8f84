#pragma once

#include "draw/WinnerExport.h"
#include "draw/ParticipantImport.h"
#include "sheet/SheetPage.h"

#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

class CPngPreview;
class QTreeWidget;
class QTreeWidgetItem;
struct SheetContext;

// The winners tab: import a participant list (text in GBK, UTF-8 or UTF-16,
// or a spreadsheet) after a preview, export the winners as an .xlsx workbook
// or CSV, and choose each prize's picture from a tree of the prizes with a
// live preview. Every outcome is told to the operator; nothing is written
// when something would be lost.
class CPpWinner : public SheetPage {
    Q_OBJECT
public:
    CPpWinner(SheetContext& context, QWidget* parent = nullptr);

    // Reads the file, shows the operator what it will import (a modal
    // preview), and on their word replaces the participant list with its
    // names; the show draws from them from its next turn. False when nothing
    // was written.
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
    struct ImportSource {
        std::vector<ParticipantImport::TextRow> rows;
        QString sheet; // the worksheet read; empty for text
    };
    std::optional<ImportSource> readImport(const std::filesystem::path& file);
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
