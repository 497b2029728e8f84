/*
 * Reads .xlsx and .xls workbooks into a Sheet of rows of cell texts for the list import. For
 * .xlsx, openWorkbook opens the archive with libzip and reads, in order, the sheet list, the date
 * styles and the shared strings; readWorksheet then streams one worksheet part through
 * QXmlStreamReader fed by ZipPartDevice, turns each cell into text with cellText and hands it to
 * SheetBuilder. For .xls, freexl gives each cell's value and the same SheetBuilder collects them.
 * Every read is bounded: the size of each part, runs of bytes without markup, rows, columns, the
 * length of a cell and a total text budget, with the first limit reached becoming the sheet's
 * error. ReadXlsx and ReadXls return the first sheet that holds text, or the first error.
 */
#include "sheet/SpreadsheetReader.h"

#include "base/FileIo.h"

#include "draw/ImportTexts.h"
#include "draw/SheetCellText.h"
#include "platform/QtText.h"
#include "sheet/ImportPreviewTexts.h"
#include "sheet/SheetTexts.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>
#include <cstdint>
#include <freexl.h>
#include <map>
#include <memory>
#include <zip.h>

namespace SpreadsheetReader {

namespace {

// Used to show byte limits as whole megabytes in messages; the division truncates, so a limit of
// 12.5 MB would show as 12.
constexpr int kMegabyte = 1024 * 1024;
// What an empty cell or a row costs besides its text, counted in the budget so
// that a sheet of millions of empty cells is refused like one of long texts.
constexpr std::size_t kCellOverhead = 32;
constexpr std::size_t kMaxRunBytes = 64 * 1024;

// zip_discard closes the archive without writing anything back; it is only read here.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

// One part of the archive, read as the XML reader asks for it, never whole.
// Past `limit` bytes it fails and says so: a part may claim one size in the
// archive's directory and unpack to another. It also fails on a run of more
// than kMaxRunBytes without markup: the XML reader keeps a text or a tag whole
// (twice its size, as UTF-16) before handing it on, and no cell is that long.
class ZipPartDevice : public QIODevice {
public:
    // Opened at construction so the XML reader can read from it at once.
    ZipPartDevice(zip_file_t* part, std::size_t limit) : m_part(part), m_limit(limit) {
        open(QIODevice::ReadOnly);
    }
    // The device owns the part's handle and closes it when destroyed.
    ~ZipPartDevice() override { zip_fclose(m_part); }
    // Sequential, so the XML reader only reads forward and never asks to seek in a compressed
    // stream.
    bool isSequential() const override { return true; }
    bool overLimit() const { return m_overLimit; }
    bool runTooLong() const { return m_runTooLong; }
    int libzipError() const { return m_libzipError; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // The limit is tested before each read, so the read that crosses it still returns its
        // bytes and the next call fails; a part of exactly limit bytes passes.
        if (m_read > m_limit) {
            m_overLimit = true;
            return -1;
        }
        // zip_fread returns decompressed bytes, so the count measures the unpacked size, not the
        // size claimed in the directory.
        const zip_int64_t got = zip_fread(m_part, data, static_cast<zip_uint64_t>(maxSize));
        if (got < 0) {
            // The libzip error code is kept for partError, which turns it into text.
            m_libzipError = zip_error_code_zip(zip_file_get_error(m_part));
            return -1;
        }
        m_read += static_cast<std::size_t>(got);
        for (zip_int64_t i = 0; i < got; ++i) {
            const char c = data[i];
            // The run carries over from one read to the next; in "<t>abc</t>" it drops to 0 at
            // each '<' and '>' and reaches 3 after "abc".
            m_run = c == '<' || c == '>' ? 0 : m_run + 1;
        }
        if (m_run > kMaxRunBytes) {
            m_runTooLong = true;
            return -1;
        }
        return got;
    }
    // Write-only calls fail: the device is opened read-only.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* m_part;
    std::size_t m_limit;
    std::size_t m_read = 0;
    bool m_overLimit = false;
    bool m_runTooLong = false;
    std::size_t m_run = 0; // bytes since the last '<' or '>'
    int m_libzipError = 0;
};

// The part, or nothing: missing (no error) or refused (error set).
std::unique_ptr<ZipPartDevice> openPart(zip_t* archive, const QString& name, std::size_t limit,
                                        QString& error) {
    // libzip looks parts up by their UTF-8 names.
    const QByteArray utf8 = name.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A missing part returns null with error left empty; each caller decides whether that matters.
    if (zip_stat(archive, utf8.constData(), 0, &stat) != 0) {
        return nullptr;
    }
    // The size in the directory is used only when libzip marks it valid; the device's own count
    // covers a part that unpacks larger than it claims.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limit) {
        error = ImportPreviewTexts::partTooLarge(static_cast<int>(limit / kMegabyte));
        return nullptr;
    }
    zip_file_t* part = zip_fopen(archive, utf8.constData(), 0);
    if (!part) {
        // The archive keeps the error of a failed open of a part.
        error = ImportPreviewTexts::zipProblem(zip_error_code_zip(zip_get_error(archive)));
        return nullptr;
    }
    return std::make_unique<ZipPartDevice>(part, limit);
}

// Why the reading of a part stopped early, or empty when it ran to its end.
QString partError(const QXmlStreamReader& xml, const ZipPartDevice& device, const QString& part,
                  std::size_t limit) {
    // The device's own reasons are checked before the XML reader's error, so the operator is told
    // the cause the device saw.
    if (device.overLimit()) {
        return ImportPreviewTexts::partTooLarge(static_cast<int>(limit / kMegabyte));
    }
    if (device.runTooLong()) {
        return ImportPreviewTexts::textTooLong(part, static_cast<int>(kMaxRunBytes / 1024));
    }
    if (device.libzipError() != 0) {
        return ImportPreviewTexts::zipProblem(device.libzipError());
    }
    if (xml.hasError()) {
        // The line number helps find the damage inside the part.
        return ImportPreviewTexts::xmlDamaged(part, xml.lineNumber());
    }
    return {};
}

// The text of an <si> or <is> element: its <t> runs, phonetic guides left out.
// A text longer than any cell is kept only up to just past that length: a
// cell showing it is refused all the same, and thousands of runs in one
// string cost no more than one.
QString inlineText(QXmlStreamReader& xml) {
    // The name of the element being read is kept so that only its own end tag stops the loop; rPh
    // depth counts nested guides, so for <si><t>王</t><rPh><t>wang</t></rPh></si> the result is
    // "王".
    const QString element = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("rPh")) {
            ++phonetic;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("rPh")) {
            --phonetic;
        } else if (xml.isStartElement() && xml.name() == QLatin1String("t") && phonetic == 0) {
            // readElementText reads up to and including the matching </t>.
            text += xml.readElementText();
            // Sizes here are UTF-16 units, while kMaxCellBytes counts UTF-8 bytes; since every
            // character takes at least as many UTF-8 bytes as UTF-16 units, keeping kMaxCellBytes
            // + 1 units still gives more than kMaxCellBytes bytes, and addCell refuses it.
            if (static_cast<std::size_t>(text.size()) > kMaxCellBytes) {
                text.truncate(static_cast<qsizetype>(kMaxCellBytes) + 1);
            }
        } else if (xml.isEndElement() && xml.name() == element) {
            break;
        }
    }
    return text;
}

// The shared strings, one pool of UTF-8 text and where each one starts: a
// million short strings cost their text, not a million allocations.
class SharedStrings {
public:
    void add(const std::string& text) {
        // A string starts where the pool ended before it was appended.
        m_starts.push_back(static_cast<std::uint32_t>(m_pool.size()));
        m_pool += text;
    }
    std::size_t size() const { return m_starts.size(); }
    std::string_view at(std::size_t i) const {
        // A string ends where the next begins, or at the pool's end for the last; after add("ab")
        // and add("c") the pool is "abc", the starts are {0, 2}, at(0) is "ab" and at(1) is "c".
        const std::size_t end = i + 1 < m_starts.size() ? m_starts[i + 1] : m_pool.size();
        return std::string_view(m_pool).substr(m_starts[i], end - m_starts[i]);
    }

private:
    std::string m_pool;
    std::vector<std::uint32_t> m_starts;
};

struct Workbook {
    struct SheetRef {
        QString name;
        QString part;
    };
    // Each entry pairs the tab's name with the archive path of its worksheet part.
    std::vector<SheetRef> sheets; // in the workbook's order
    bool date1904 = false;
    // Indexed by a cell's style number; true when that format shows a date.
    std::vector<bool> dateStyles; // per cell format (the "s" of a cell)
    SharedStrings strings;
};

QString readSheetList(zip_t* archive, Workbook& book) {
    QString error;
    // Relationship Id mapped to the part's path inside the archive.
    std::map<QString, QString> targets;
    if (auto rels = openPart(archive, QStringLiteral("xl/_rels/workbook.xml.rels"),
                             kMaxSharedStringsBytes, error)) {
        QXmlStreamReader xml(rels.get());
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
                const QString target = xml.attributes().value(QLatin1String("Target")).toString();
                targets[xml.attributes().value(QLatin1String("Id")).toString()] =
                    target.startsWith(QLatin1Char('/')) ? target.mid(1)
                                                        : QStringLiteral("xl/") + target;
            }
        }
        // Set only when the relationships part was opened; a missing part leaves no targets and no
        // error, so no sheet matches and openWorkbook falls back to sheet1.
        error = partError(xml, *rels, QStringLiteral("workbook.xml.rels"), kMaxSharedStringsBytes);
    }
    if (!error.isEmpty()) {
        return error;
    }
    auto workbook =
        openPart(archive, QStringLiteral("xl/workbook.xml"), kMaxSharedStringsBytes, error);
    // A missing workbook.xml also leaves error empty, which reads as success with no sheets.
    if (!workbook) {
        return error;
    }
    QXmlStreamReader xml(workbook.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("workbookPr")) {
            const QStringView value = xml.attributes().value(QLatin1String("date1904"));
            book.date1904 = value == QLatin1String("1") || value == QLatin1String("true");
        } else if (xml.isStartElement() && xml.name() == QLatin1String("sheet") &&
                   static_cast<int>(book.sheets.size()) < kMaxSheets) {
            QString id;
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                // Matches the attribute by its local name, so r:id is found whatever prefix the
                // document uses.
                if (a.name() == QLatin1String("id")) {
                    id = a.value().toString();
                }
            }
            const auto target = targets.find(id);
            // A sheet whose id has no relationship is skipped.
            if (target != targets.end()) {
                book.sheets.push_back(
                    {xml.attributes().value(QLatin1String("name")).toString(), target->second});
            }
        }
    }
    return partError(xml, *workbook, QStringLiteral("workbook.xml"), kMaxSharedStringsBytes);
}

// Which cell formats show dates: built-in date formats and custom codes.
QString readStyles(zip_t* archive, Workbook& book) {
    QString error;
    auto styles = openPart(archive, QStringLiteral("xl/styles.xml"), kMaxSharedStringsBytes, error);
    if (!styles) {
        return error;
    }
    std::map<int, QString> codes;
    bool inCellFormats = false;
    QXmlStreamReader xml(styles.get());
    while (!xml.atEnd()) {
        xml.readNext();
        // Custom format codes are gathered as they come; an xf read before its numFmt sees no
        // custom code.
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt")) {
            codes[xml.attributes().value(QLatin1String("numFmtId")).toInt()] =
                xml.attributes().value(QLatin1String("formatCode")).toString();
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellFormats = xml.isStartElement();
        } else if (inCellFormats && xml.isStartElement() && xml.name() == QLatin1String("xf") &&
                   book.dateStyles.size() < 65536) {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            const auto code = codes.find(id);
            // Pushed in document order, so the entry's index is the style number that cells give
            // in their "s" attribute.
            book.dateStyles.push_back(SheetCellText::IsDateFormat(
                id, code == codes.end() ? std::string() : code->second.toStdString()));
        }
    }
    return partError(xml, *styles, QStringLiteral("styles.xml"), kMaxSharedStringsBytes);
}

QString readSharedStrings(zip_t* archive, Workbook& book) {
    QString error;
    auto part =
        openPart(archive, QStringLiteral("xl/sharedStrings.xml"), kMaxSharedStringsBytes, error);
    if (!part) {
        return error;
    }
    QXmlStreamReader xml(part.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
            // Pushed in document order, so the index matches the number an "s" cell stores.
            book.strings.add(inlineText(xml).toStdString());
        }
    }
    return partError(xml, *part, QStringLiteral("sharedStrings.xml"), kMaxSharedStringsBytes);
}

// "C12" → 2 (0-based); -1 when the reference has no letters.
int columnOf(QStringView reference) {
    int column = 0;
    int letters = 0;
    for (QChar c : reference) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            // Letters read as a base-26 number with A as 1: "C12" gives 3 and returns 2, "AA1"
            // gives 27 and returns 26; lower-case letters are not counted.
            column = column * 26 + (c.unicode() - 'A' + 1);
            if (++letters > 3) {
                // kMaxColumns is past the last allowed column, so addCell refuses the cell.
                return kMaxColumns; // beyond any sheet
            }
        } else {
            break;
        }
    }
    return letters == 0 ? -1 : column - 1;
}

// The text a cell shows, from its type, its stored value and its format.
std::string cellText(const Workbook& book, QStringView type, const QString& value, int style) {
    if (type == QLatin1String("s")) {
        bool ok = false;
        const qulonglong index = value.toULongLong(&ok);
        // An index that does not parse or is past the pool gives an empty text.
        return ok && index < book.strings.size() ? std::string(book.strings.at(index))
                                                 : std::string();
    }
    if (type == QLatin1String("b")) {
        // Any value other than "1" shows as FALSE.
        return value == QLatin1String("1") ? "TRUE" : "FALSE";
    }
    if (type == QLatin1String("str") || type == QLatin1String("inlineStr") ||
        type == QLatin1String("e") || type == QLatin1String("d")) {
        // Formula results, inline strings, error values and stored date texts are shown as stored.
        return value.toStdString();
    }
    const std::optional<double> number = SheetCellText::ParseNumber(value.toStdString());
    if (!number) {
        // A value that is not a number is shown as it stands.
        return value.toStdString();
    }
    // A style of -1 (no "s" attribute) or one past the table is never a date.
    const bool date = style >= 0 && style < static_cast<int>(book.dateStyles.size()) &&
                      book.dateStyles[static_cast<std::size_t>(style)];
    return date ? SheetCellText::Date(*number, book.date1904) : SheetCellText::Number(*number);
}

class SheetBuilder {
public:
    explicit SheetBuilder(Sheet& sheet) : m_sheet(sheet) {}

    // False, with the sheet's error set, past the most rows a list may have.
    bool startRow(long long number) {
        // Tested before the row is added, so the sheet never holds more than kMaxRows rows.
        if (m_sheet.rows.size() >= ParticipantImport::kMaxRows) {
            return fail(QtText::fromGbk(ImportTexts::TooManyRows(ParticipantImport::kMaxRows)));
        }
        m_sheet.rows.push_back({static_cast<int>(number), {}});
        m_row = number;
        // Each row costs kCellOverhead against the text budget, even without cells.
        m_used += kCellOverhead;
        return true;
    }
    // False, with the sheet's error set, when the cell is beyond the limits.
    bool addCell(int column, std::string text) {
        // A cell before any row element opens row 1.
        if (m_sheet.rows.empty() && !startRow(1)) {
            return false;
        }
        std::vector<std::string>& cells = m_sheet.rows.back().cells;
        // A cell without a usable reference goes after the row's last cell.
        if (column < 0) {
            column = static_cast<int>(cells.size());
        }
        if (column >= kMaxColumns) {
            return fail(ImportPreviewTexts::tooManyColumns(m_row, kMaxColumns));
        }
        if (text.size() > kMaxCellBytes) {
            return fail(ImportPreviewTexts::cellTooLong(m_row, static_cast<int>(kMaxCellBytes)));
        }
        if (column >= static_cast<int>(cells.size())) {
            // Skipped columns are charged as empty cells: a row of 3 cells and a cell in column 9
            // adds 7 cells, 7 × 32 = 224 bytes.
            m_used += (static_cast<std::size_t>(column) + 1 - cells.size()) * kCellOverhead;
            cells.resize(static_cast<std::size_t>(column) + 1);
        }
        m_used += text.size();
        // The budget counts the whole sheet, text and overheads together.
        if (m_used > kMaxTextBytes) {
            return fail(ImportPreviewTexts::tooMuchText(kMaxTextBytes / kMegabyte));
        }
        cells[static_cast<std::size_t>(column)] = std::move(text);
        // Only text that is not blank marks the sheet as holding names.
        if (!ParticipantImport::TrimBlanks(cells[static_cast<std::size_t>(column)]).empty()) {
            m_hasText = true;
        }
        return true;
    }
    bool hasText() const { return m_hasText; }
    long long row() const { return m_row; }

private:
    // Callers stop at the first false, so the sheet keeps the first reason met.
    bool fail(const QString& why) {
        m_sheet.error = why.toStdString();
        return false;
    }
    Sheet& m_sheet;
    std::size_t m_used = 0;
    long long m_row = 0;
    bool m_hasText = false;
};

// One worksheet; its rows (or its error) in `sheet`; true when it holds text.
bool readWorksheet(zip_t* archive, const Workbook& book, const QString& partName, Sheet& sheet) {
    QString error;
    auto part = openPart(archive, partName, kMaxSheetPartBytes, error);
    if (!part) {
        // A missing worksheet part is told as a sheet with no names.
        sheet.error =
            (error.isEmpty() ? ImportPreviewTexts::noSheetWithNames() : error).toStdString();
        return false;
    }
    SheetBuilder builder(sheet);
    QXmlStreamReader xml(part.get());
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const long long number = xml.attributes().value(QLatin1String("r")).toLongLong(&ok);
            // A row without a readable number follows the previous one.
            if (!builder.startRow(ok ? number : builder.row() + 1)) {
                return false;
            }
        } else if (xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString type = attributes.value(QLatin1String("t")).toString();
            const int column = columnOf(attributes.value(QLatin1String("r")));
            bool styled = false;
            // An unparsable or absent style becomes -1, which cellText treats as no format.
            const int style = attributes.value(QLatin1String("s")).toInt(&styled);
            QString value;
            while (!xml.atEnd()) {
                xml.readNext();
                // The value comes from <v> or, for inline strings, from <is>; the loop ends at the
                // cell's own end tag.
                if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
                    value = xml.readElementText();
                } else if (xml.isStartElement() && xml.name() == QLatin1String("is")) {
                    value = inlineText(xml);
                } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                    break;
                }
            }
            if (!builder.addCell(column, cellText(book, type, value, styled ? style : -1))) {
                return false;
            }
        }
    }
    // Only the file name of the part is shown, the text after the last '/'.
    const QString why =
        partError(xml, *part, partName.section(QLatin1Char('/'), -1), kMaxSheetPartBytes);
    if (!why.isEmpty()) {
        sheet.error = why.toStdString();
        return false;
    }
    // False without an error means the sheet ran to its end but held no text.
    return builder.hasText();
}

} // namespace

namespace {

// Opens the workbook and reads what every sheet needs: the list of sheets,
// the date styles and the shared strings. Empty on success, else why.
QString openWorkbook(const std::filesystem::path& file, Zip& archive, Workbook& book) {
    int code = 0;
    // zip_open's error code goes into the message shown as the reason.
    archive.reset(zip_open(file.u8string().c_str(), ZIP_RDONLY, &code));
    if (!archive) {
        return SheetTexts::notXlsxWorkbook(ImportPreviewTexts::zipProblem(code));
    }
    // Run in this order and before any worksheet, since cellText needs the date styles and the
    // shared strings.
    for (auto read : {readSheetList, readStyles, readSharedStrings}) {
        const QString error = read(archive.get(), book);
        if (!error.isEmpty()) {
            return error;
        }
    }
    if (book.sheets.empty()) {
        // With no sheet found, the usual path of the first worksheet is tried.
        book.sheets.push_back({QString(), QStringLiteral("xl/worksheets/sheet1.xml")});
    }
    return {};
}

} // namespace

Sheet ReadXlsx(const std::filesystem::path& file) {
    Sheet sheet;
    Zip archive;
    Workbook book;
    if (const QString error = openWorkbook(file, archive, book); !error.isEmpty()) {
        sheet.error = error.toStdString();
        return sheet;
    }
    for (const Workbook::SheetRef& ref : book.sheets) {
        Sheet candidate;
        candidate.name = ref.name.toStdString();
        // Stops at the first sheet with text, or at the first sheet that failed with an error;
        // empty sheets are passed over.
        if (readWorksheet(archive.get(), book, ref.part, candidate) || !candidate.error.empty()) {
            return candidate;
        }
    }
    // book.sheets holds at least the fallback entry, so front() is there.
    sheet.name = book.sheets.front().name.toStdString();
    return sheet; // no sheet holds text: no names, told by the import
}

Sheet ReadXlsxSheet(const std::filesystem::path& file, std::size_t index) {
    Sheet sheet;
    Zip archive;
    Workbook book;
    if (const QString error = openWorkbook(file, archive, book); !error.isEmpty()) {
        sheet.error = error.toStdString();
        return sheet;
    }
    if (index >= book.sheets.size()) {
        sheet.error = ImportPreviewTexts::noSheetWithNames().toStdString();
        return sheet;
    }
    sheet.name = book.sheets[index].name.toStdString();
    // The result is not needed: the sheet carries its rows, or its error.
    readWorksheet(archive.get(), book, book.sheets[index].part, sheet);
    return sheet;
}

std::vector<std::string> XlsxSheetNames(const std::filesystem::path& file) {
    std::vector<std::string> names;
    Zip archive;
    Workbook book;
    // Names are given only when the whole workbook opens, else the list is empty.
    if (openWorkbook(file, archive, book).isEmpty()) {
        for (const Workbook::SheetRef& ref : book.sheets) {
            names.push_back(ref.name.toStdString());
        }
    }
    return names;
}

namespace {

struct XlsCloser {
    // Closes the freexl handle when the owning pointer goes.
    void operator()(const void* handle) const { freexl_close(handle); }
};
using Xls = std::unique_ptr<const void, XlsCloser>;

std::string xlsCellText(const FreeXL_CellValue& cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return SheetCellText::Number(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // Texts and dates come as text from freexl; a null text gives an empty cell.
        return cell.value.text_value ? std::string(cell.value.text_value) : std::string();
    default:
        return {};
    }
}

bool readXlsSheet(const void* handle, unsigned short index, Sheet& sheet) {
    unsigned int rows = 0;
    unsigned short columns = 0;
    const char* name = nullptr;
    // The sheet must be selected before its dimensions and cells can be read.
    if (freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
        sheet.error = ImportPreviewTexts::noSheetWithNames().toStdString();
        return false;
    }
    if (freexl_get_worksheet_name(handle, index, &name) == FREEXL_OK && name) {
        sheet.name = name;
    }
    SheetBuilder builder(sheet);
    for (unsigned int r = 0; r < rows; ++r) {
        // Rows are numbered from 1 in messages, as in the workbook.
        if (!builder.startRow(r + 1)) {
            return false;
        }
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            // A cell freexl cannot read is left empty rather than failing the sheet.
            if (freexl_get_cell_value(handle, r, c, &cell) == FREEXL_OK &&
                !builder.addCell(c, xlsCellText(cell))) {
                return false;
            }
        }
    }
    return builder.hasText();
}

} // namespace

Sheet ReadXls(const std::filesystem::path& file) {
    Sheet sheet;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // The file size is checked before opening; when it cannot be learnt, the file is opened
    // anyway.
    if (!ec && size > kMaxXlsFileBytes) {
        sheet.error = ImportPreviewTexts::fileTooLarge(kMaxXlsFileBytes / kMegabyte).toStdString();
        return sheet;
    }
    const void* opened = nullptr;
    const int status = freexl_open(FileIo::NarrowPathForCLibrary(file).c_str(), &opened);
    // Owned at once, so the handle is closed on every return, the failed open included.
    Xls handle(opened);
    if (status != FREEXL_OK || !opened) {
        sheet.error = SheetTexts::notXlsWorkbook().toStdString();
        return sheet;
    }
    unsigned int count = 0;
    if (freexl_get_info(opened, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
        // An unknown or zero count still tries one sheet.
        count = 1;
    }
    for (unsigned int i = 0; i < count && i < static_cast<unsigned>(kMaxSheets); ++i) {
        Sheet candidate;
        if (readXlsSheet(opened, static_cast<unsigned short>(i), candidate) ||
            !candidate.error.empty()) {
            return candidate;
        }
    }
    // No sheet held text: the sheet comes back with no name, no rows and no error.
    return sheet;
}

} // namespace SpreadsheetReader
