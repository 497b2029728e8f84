/*
 * Builds the tab for the participant list, the winners export and the prize pictures. An import
 * reads a .txt, .csv, .xlsx or .xls file into rows and shows them in ImportPreviewDialog; the draw
 * writes the list only once that dialog is accepted. An export reads the winners through
 * WinnerExport, arranges them into sheets and writes .xlsx or .csv. The prize tree lists the
 * table's prize names; a click previews a picture, and a double-click copies a picked file into
 * prize/ and has the draw keep it. m_tableVersion ties the tree to the table and is sent along
 * with each picture change.
 */
#include "sheet/CPpWinner.h"

#include "base/Clock.h"
#include "base/FileIo.h"
#include "base/Gbk.h"
#include "draw/CLineFile.h"
#include "draw/DrawRequests.h"
#include "draw/ImportPlan.h"
#include "draw/ParticipantImport.h"
#include "draw/WinnerExport.h"
#include "platform/QtText.h"
#include "settings/CLotteryApp.h"
#include "settings/ShowSnapshot.h"
#include "settings/StartupTexts.h"
#include "sheet/DialogUnits.h"
#include "sheet/ImportPreviewDialog.h"
#include "sheet/ImportPreviewTexts.h"
#include "sheet/SheetContext.h"
#include "sheet/SheetTexts.h"
#include "sheet/SpreadsheetReader.h"
#include "widgets/CPngPreview.h"

#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace fs = std::filesystem;

namespace {

// The extension is lowercased, so "LIST.CSV" and "list.csv" are treated alike.
QString lowerExtension(const fs::path& file) {
    return QString::fromStdString(file.extension().u8string()).toLower();
}

// equivalent fails when either file does not exist, so a lexical comparison also catches a target
// not yet written, such as "a/./b.xlsx" against "a/b.xlsx".
bool samePath(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) || a.lexically_normal() == b.lexically_normal();
}

QString shown(const fs::path& file) {
    return QString::fromStdString(file.u8string());
}

} // namespace

CPpWinner::CPpWinner(SheetContext& context, QWidget* parent)
    : SheetPage(parent), m_context(context) {
    auto* page = new QVBoxLayout(this);

    auto* people = new QGroupBox(QStringLiteral("抽奖人员设置"), this);
    auto* buttons = new QHBoxLayout(people);
    auto* importButton = new QPushButton(QStringLiteral("导入抽奖名单"), people);
    auto* exportButton = new QPushButton(QStringLiteral("导出中奖名单"), people);
    importButton->setObjectName(QStringLiteral("import"));
    exportButton->setObjectName(QStringLiteral("export"));
    buttons->addStretch(1);
    buttons->addWidget(importButton);
    buttons->addStretch(2);
    buttons->addWidget(exportButton);
    buttons->addStretch(1);
    page->addWidget(people);

    auto* pictures = new QGroupBox(QStringLiteral("奖品图片设置"), this);
    auto* pictureRow = new QHBoxLayout(pictures);
    m_tree = new QTreeWidget(pictures);
    m_tree->setObjectName(QStringLiteral("prizeTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    pictureRow->addWidget(m_tree, 1);
    auto* frame = new QFrame(pictures);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    m_preview = new CPngPreview(frame);
    m_preview->setObjectName(QStringLiteral("preview"));
    // The preview is created at 160 by 119 dialog units, turned into pixels for this page, and the
    // widget is held at that size.
    m_preview->CreatePreview(QRect(QPoint(0, 0), DialogUnits::toPixels(*this, 160, 119)), frame);
    m_preview->setFixedSize(m_preview->creationSize());
    frameLayout->addWidget(m_preview);
    pictureRow->addWidget(frame, 0, Qt::AlignTop);
    page->addWidget(pictures, 1);
    page->addWidget(new QLabel(QStringLiteral("双击节点修改奖品图片，单击切换"), this));

    fillTree();

    connect(importButton, &QPushButton::clicked, this, &CPpWinner::chooseImport);
    connect(exportButton, &QPushButton::clicked, this, &CPpWinner::chooseExport);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &CPpWinner::previewSelected);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { choosePicture(item); });
}

// The tree's items stand for the prizes by their place in the table, so it is
// filled again whenever the table changes (a turn behind the sheet can use a
// prize up, a rename on the prize page changes a name).
void CPpWinner::fillTree() {
    m_tree->clear();
    // One root holds every prize as a child, in table order; prizeOf maps a child back to its
    // prize by name.
    auto* root = new QTreeWidgetItem(m_tree, QStringList{QStringLiteral("奖项")});
    for (const PrizeRecord& record : m_context.app.prizeTable().records()) {
        new QTreeWidgetItem(root, QStringList{QtText::fromGbk(record.name)});
    }
    m_tree->expandItem(root);
    // Records the version the tree was built from. showDataChanged checks it, and assignPicture
    // sends it with a picture change.
    m_tableVersion = m_context.draw.prizeTableVersion();
}

void CPpWinner::showDataChanged() {
    if (m_tableVersion != m_context.draw.prizeTableVersion()) {
        fillTree();
    }
}

void CPpWinner::tell(const QString& text, bool warning) {
    m_context.showMessage(
        QtText::toGbk(text),
        QtText::toGbk(warning ? SheetTexts::warningCaption() : SheetTexts::noticeCaption()),
        warning ? MessageIcon::Exclamation : MessageIcon::Information);
}

void CPpWinner::chooseImport() {
    const QString picked = QFileDialog::getOpenFileName(this, QStringLiteral("请选择抽奖名单文件"),
                                                        QString(), SheetTexts::importFilter());
    if (!picked.isEmpty()) {
        importList(QtText::toPath(picked));
    }
}

// The rows of the picked file, read whole before anything is shown, within
// the bounds of the readers; a refusal is told here.
std::optional<CPpWinner::ImportSource> CPpWinner::readImport(const fs::path& file) {
    const QString extension = lowerExtension(file);
    ImportSource source;
    // Text files are read up to the import bound, decoded, and split into rows. The flag asks
    // TextRows for comma-separated rows only when the file ends in .csv.
    if (extension == QLatin1String(".txt") || extension == QLatin1String(".csv")) {
        const Result<std::string> bytes =
            FileIo::ReadFile(file, ParticipantImport::kMaxTextFileBytes);
        if (!bytes) {
            tell(SheetTexts::importUnreadable(shown(file), QtText::reason(bytes)), true);
            return std::nullopt;
        }
        const Result<std::string> text = ParticipantImport::DecodeText(bytes.value());
        Result<std::vector<ParticipantImport::TextRow>> rows =
            text ? ParticipantImport::TextRows(text.value(), extension == QLatin1String(".csv"))
                 : Result<std::vector<ParticipantImport::TextRow>>::failureOf(text);
        if (!rows) {
            tell(SheetTexts::importUnreadable(shown(file), QtText::fromGbk(rows.error())), true);
            return std::nullopt;
        }
        source.rows = std::move(rows.value());
    } else if (extension == QLatin1String(".xlsx") || extension == QLatin1String(".xls")) {
        // A non-empty error from the spreadsheet reader is a refusal. Otherwise the rows are kept
        // along with the sheet's name, which the preview shows.
        SpreadsheetReader::Sheet sheet = extension == QLatin1String(".xlsx")
                                             ? SpreadsheetReader::ReadXlsx(file)
                                             : SpreadsheetReader::ReadXls(file);
        if (!sheet.error.empty()) {
            tell(SheetTexts::importUnreadable(shown(file), QString::fromStdString(sheet.error)),
                 true);
            return std::nullopt;
        }
        source.rows = std::move(sheet.rows);
        source.sheet = QString::fromStdString(sheet.name);
    } else {
        tell(SheetTexts::importUnknownType(shown(file)), true);
        return std::nullopt;
    }
    return source;
}

bool CPpWinner::importList(const fs::path& file) {
    // The comparison uses samePath, so a differently written path to the same list is caught too.
    if (samePath(file, m_context.app.folder().listFile())) {
        return false; // the list the show already draws from
    }
    std::optional<ImportSource> source = readImport(file);
    if (!source) {
        return false;
    }
    // When the plan keeps no rows, the operator is told the file is empty.
    ImportPlan plan(std::move(source->rows));
    if (plan.rows().empty()) {
        tell(SheetTexts::importEmpty(shown(file)), true);
        return false;
    }
    // Nothing is written before the operator has seen what will be.
    ImportPreviewDialog preview(std::move(plan), shown(file), source->sheet, this);
    // Cancelling, or accepting with no names that fit GBK, writes nothing.
    if (preview.exec() != QDialog::Accepted || preview.names().gbk.empty()) {
        return false;
    }
    const ImportPlan::Names& names = preview.names();
    // The draw writes the list, or refuses while a turn rolls or waits for
    // its results: the stop of a roll would otherwise write its pool over it.
    const Result<> imported = m_context.draw.ImportList(names.gbk);
    if (!imported) {
        tell(QtText::fromGbk(imported.error()), true);
        return false;
    }
    // The notice counts the names written and the names left out for not fitting GBK.
    tell(ImportPreviewTexts::importedLeavingOut(static_cast<int>(names.gbk.size()),
                                                static_cast<int>(names.notGbk.size())),
         false);
    return true;
}

void CPpWinner::chooseExport() {
    const QStringList filters{SheetTexts::exportXlsxFilter(), SheetTexts::exportCsvUtf8Filter(),
                              SheetTexts::exportCsvGbkFilter()};
    QFileDialog dialog(this, QStringLiteral("请选择中奖名单文件"), QString(),
                       filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // Switching filters changes the suffix added to a name typed without one: the first filter
    // gives xlsx, the other two give csv.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &filters](const QString& f) {
        dialog.setDefaultSuffix(f == filters.first() ? QStringLiteral("xlsx")
                                                     : QStringLiteral("csv"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    // The last filter picks GBK and the other two pick UTF-8 with BOM; the encoding only matters
    // when the file ends up as .csv.
    const WinnerExport::CsvEncoding encoding = dialog.selectedNameFilter() == filters.last()
                                                   ? WinnerExport::CsvEncoding::Gbk
                                                   : WinnerExport::CsvEncoding::Utf8Bom;
    exportWinners(QtText::toPath(dialog.selectedFiles().first()), encoding);
}

bool CPpWinner::exportWinners(const fs::path& target, WinnerExport::CsvEncoding csvEncoding) {
    const ShowFolder& folder = m_context.app.folder();
    if (samePath(target, folder.winnersFile())) {
        return false; // the winners file itself is no export target
    }
    std::vector<std::string> prizes;
    for (const PrizeRecord& record : m_context.app.prizeTable().records()) {
        prizes.push_back(record.name);
    }
    const Result<WinnerExport::Sources> sources = WinnerExport::Read(folder, std::move(prizes));
    if (!sources) {
        tell(SheetTexts::exportSourceUnreadable(QtText::fromGbk(sources.error())), true);
        return false;
    }
    // With no winners, nothing is written and an information box is shown instead.
    if (sources.value().winners.empty()) {
        m_context.showMessage(Gbk::fromUtf8("当前没有中奖结果！"), Gbk::fromUtf8("泽岚抽奖软件"),
                              MessageIcon::Information);
        return false;
    }
    const QString extension = lowerExtension(target);
    WinnerExport::Format format = WinnerExport::Format::Xlsx;
    // The format follows the target's extension, not the filter. A .csv name picked under the xlsx
    // filter is written as UTF-8 CSV with BOM, and any extension other than .csv or .xlsx is
    // refused.
    if (extension == QLatin1String(".csv")) {
        format = csvEncoding == WinnerExport::CsvEncoding::Gbk ? WinnerExport::Format::CsvGbk
                                                               : WinnerExport::Format::CsvUtf8Bom;
    } else if (extension != QLatin1String(".xlsx")) {
        tell(SheetTexts::exportUnknownType(shown(target)), true);
        return false;
    }
    const std::vector<WinnerExport::Sheet> sheets = WinnerExport::Arrange(sources.value());
    const Result<> written = WinnerExport::Write(sheets, target, format);
    if (!written) {
        tell(SheetTexts::exportNotWritten(shown(target), QtText::fromGbk(written.error())), true);
        return false;
    }
    // The notice gives prize and extra winners together as the total, and counts the absent ones
    // apart.
    const long long absent = WinnerExport::Count(sheets, WinnerExport::Kind::Absent);
    const long long total = WinnerExport::Count(sheets, WinnerExport::Kind::Prize) +
                            WinnerExport::Count(sheets, WinnerExport::Kind::Extra);
    tell(SheetTexts::exported(total, absent, shown(target)), false);
    return true;
}

int CPpWinner::prizeOf(const QTreeWidgetItem* item) const {
    // A missing item or an empty text has no prize. Otherwise the item's text, turned into GBK, is
    // matched against the table and the first match wins. So two prizes with one name both map to
    // the first, and the root maps to -1 unless some prize bears its name.
    if (!item || item->text(0).isEmpty()) {
        return -1;
    }
    const std::string name = QtText::toGbk(item->text(0));
    const std::vector<PrizeRecord>& records = m_context.app.prizeTable().records();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CPpWinner::previewSelected() {
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    const int prize = prizeOf(selected.isEmpty() ? nullptr : selected.first());
    // The root, and items whose name no longer matches a prize, are ignored.
    if (prize < 0) {
        return;
    }
    const PrizeRecord& record = m_context.app.prizeTable().records()[prize];
    const std::optional<fs::path> picture = m_context.app.folder().prizePicture(record.image);
    // When the prize has no picture or its file is missing, the preview keeps what it showed
    // before.
    if (picture && FileIo::FileExists(*picture)) {
        m_preview->ShowPng(*picture);
    }
}

void CPpWinner::choosePicture(QTreeWidgetItem* item) {
    const int prize = prizeOf(item);
    if (prize < 0) {
        return;
    }
    const QString picked = QFileDialog::getOpenFileName(this, QStringLiteral("请选择图片"),
                                                        QString(), SheetTexts::pictureFilter());
    if (!picked.isEmpty()) {
        assignPicture(prize, QtText::toPath(picked));
    }
}

bool CPpWinner::assignPicture(int prize, const fs::path& png) {
    const std::vector<PrizeRecord>& records = m_context.app.prizeTable().records();
    // An index outside the table is refused before anything is read.
    if (prize < 0 || prize >= static_cast<int>(records.size())) {
        return false;
    }
    const fs::path folder = m_context.app.folder().file("prize");
    // The picked file is read whole, within CLineFile's size bound, before anything in prize/ is
    // touched.
    const Result<std::string> bytes = FileIo::ReadFile(png, CLineFile::kMaxFileBytes);
    if (!bytes) {
        tell(SheetTexts::pictureNotCopied(shown(png), shown(folder), QtText::reason(bytes)), true);
        return false;
    }
    // A file of that name already in prize/ is never replaced, and never
    // taken for the picture picked: the same picture is used as it lies, a
    // different one gets a free name beside it.
    fs::path target = folder / png.filename();
    // Picking x/a.png when prize/a.png holds other bytes tries prize/a_2.png, then a_3.png, and so
    // on. The search stops at the first name that is free or holds the same bytes, and an existing
    // file that cannot be read counts as different.
    for (int n = 2; FileIo::FileExists(target); ++n) {
        const Result<std::string> there = FileIo::ReadFile(target, CLineFile::kMaxFileBytes);
        if (there && there.value() == bytes.value()) {
            break;
        }
        target = folder / fs::u8path(png.stem().u8string() + "_" + std::to_string(n) +
                                     png.extension().u8string());
    }
    // Only a free name is written; a name that already holds identical bytes is reused without
    // copying.
    if (!FileIo::FileExists(target)) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (const Result<> copied = FileIo::ReplaceFile(target, bytes.value()); !copied) {
            tell(SheetTexts::pictureNotCopied(shown(png), shown(folder), QtText::reason(copied)),
                 true);
            return false;
        }
    }
    // The draw is given only the file name, in GBK, not the whole path.
    const std::string name = FileIo::ToGbkText(target.filename());
    // Kept at once, by the draw: the show may end before the table's next save.
    const Result<> kept = m_context.draw.AssignPrizePicture(static_cast<std::size_t>(prize), name,
                                                            m_tableVersion);
    if (!kept) {
        tell(QtText::fromGbk(kept.error()), true);
        // After a refusal the tree is rebuilt from the table as it now stands.
        fillTree();
        return false;
    }
    m_tableVersion = m_context.draw.prizeTableVersion(); // the change was this page's own
    // The preview shows the file now in prize/, which may have a numbered name.
    m_preview->ShowPng(target);
    return true;
}
