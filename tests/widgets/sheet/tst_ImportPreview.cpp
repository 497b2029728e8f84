// The list import of the winners tab: every kind of file the operator picks
// is read, shown in the preview before anything is written, and only what
// the operator accepts reaches the draw's list. Hostile files are refused.
#include "SheetFixture.h"
#include "WinnerPageRig.h"
#include "base/Gbk.h"
#include "platform/FontSetup.h"
#include "sheet/CPpWinner.h"
#include "sheet/ImportPreviewDialog.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <zip.h>

namespace fs = std::filesystem;

// Lets refusedImportsWriteNothing_data store a file-making function in each row of its data table.
Q_DECLARE_METATYPE(std::function<std::string(const std::filesystem::path&)>)

namespace {

const char kList[] = "抽奖名单.txt";
using Strings = std::vector<std::string>;

using ImportRig = WinnerPageRig;

// Plays the operator at the preview: when it opens (inside the page's modal
// loop) runs `act` on it, then presses 导入, or 取消 when `accept` is false.
class PreviewOperator {
public:
    using Act = std::function<void(ImportPreviewDialog&)>;
    // Must be built before importList is called: the preview runs modally and importList does not
    // return until it closes, so this timer, polling every 5 ms, acts from inside that modal loop.
    PreviewOperator(CPpWinner& page, Act act = {}, bool accept = true)
        : m_page(page), m_act(std::move(act)), m_accept(accept) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(5);
        m_deadline.start();
    }
    bool opened() const { return m_opened; }

private:
    // Looks for a visible preview among the page's children; until one appears it keeps polling,
    // for up to 20 seconds.
    void poll() {
        auto* dialog = m_page.findChild<ImportPreviewDialog*>();
        if (!dialog || !dialog->isVisible()) {
            // Without a dialog within 20000 ms, polling stops and opened() stays false; for
            // imports refused before any preview, importList returns without a dialog ever
            // appearing.
            if (m_deadline.hasExpired(20000)) {
                m_timer.stop(); // the test fails on opened()
            }
            return;
        }
        // Stopped before acting, so each preview is handled once, by a single poll.
        m_timer.stop();
        m_opened = true;
        if (m_act) {
            m_act(*dialog);
        }
        if (m_accept) {
            // A real click on 导入, so a disabled button has no effect, just as it would have for an
            // operator.
            QTest::mouseClick(&dialog->importButton(), Qt::LeftButton);
        } else {
            dialog->reject();
        }
        // Still visible means the click did nothing; rejecting ends the modal loop so importList
        // can return and the test can fail on what was written.
        if (dialog->isVisible()) {
            dialog->reject(); // a disabled 导入: the test fails on the outcome
        }
    }

    CPpWinner& m_page;
    Act m_act;
    bool m_accept;
    bool m_opened = false;
    QTimer m_timer;
    QElapsedTimer m_deadline;
};

// Writes the byte-order mark, then splits each code unit into two bytes in the chosen order: u'A'
// gives 41 00 little-endian and 00 41 big-endian. Surrogate pairs pass through as two units.
std::string utf16(const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// The draw's pool holds each name as GBK bytes followed by "\n" (a file line "old\r\n" gives pool
// entry "old\n"), so the expected pool is built from UTF-8 names in the same way.
Strings poolOf(const Strings& utf8) {
    Strings pool;
    for (const std::string& name : utf8) {
        pool.push_back(Gbk::fromUtf8(name) + "\n");
    }
    return pool;
}

// --- workbooks made here: a zip of the few parts a reader needs ---

void writeZip(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& parts) {
    int error = 0;
    // ZIP_TRUNCATE replaces any existing file; the path goes to libzip as UTF-8.
    zip_t* archive = zip_open(file.u8string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // QVERIFY and QCOMPARE return from the enclosing function on failure, so these helpers return
    // void and a failure stops the test.
    QVERIFY(archive);
    for (const auto& [name, text] : parts) {
        // libzip frees the buffer with free() once the source is done, because freep is 1, so it
        // must come from malloc rather than point into the caller's string.
        void* copy = std::malloc(text.size() + 1);
        std::memcpy(copy, text.data(), text.size());
        zip_source_t* source = zip_source_buffer(archive, copy, text.size(), 1); // libzip frees it
        // ZIP_FL_ENC_UTF_8 marks entry names as UTF-8.
        QVERIFY(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) >= 0);
    }
    // Nothing reaches the disk until zip_close writes the archive; a nonzero result means no
    // usable workbook.
    QCOMPARE(zip_close(archive), 0);
}

// One worksheet: its name as listed in the workbook, and the contents of its sheetData.
struct SheetXml {
    std::string name;
    std::string rows; // the <row> elements
};

// Sheets in workbook order; `strings`: the <si> elements; `cellFormats`: the
// <xf> elements of cellXfs; `formats`: custom <numFmt> elements.
void writeXlsx(const fs::path& file, const std::vector<SheetXml>& sheets,
               const std::string& strings = {}, const std::string& cellFormats = {},
               const std::string& formats = {}) {
    // Sheet i+1 is listed as r:id rId{i+1}, and the relationships map that id to
    // worksheets/sheet{i+1}.xml. With two sheets that gives sheet1.xml for rId1 and sheet2.xml for
    // rId2, in workbook order.
    std::string workbook =
        R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    std::string rels = "<Relationships>";
    std::vector<std::pair<std::string, std::string>> parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        workbook +=
            "<sheet name=\"" + sheets[i].name + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        parts.emplace_back("xl/worksheets/sheet" + n + ".xml",
                           "<worksheet><sheetData>" + sheets[i].rows + "</sheetData></worksheet>");
    }
    parts.emplace_back("xl/workbook.xml", workbook + "</sheets></workbook>");
    parts.emplace_back("xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    // Shared strings and styles are written only when given, so workbooks without them have no
    // such parts.
    if (!strings.empty()) {
        parts.emplace_back("xl/sharedStrings.xml", "<sst>" + strings + "</sst>");
    }
    if (!cellFormats.empty()) {
        // A cell's s="k" selects the k-th xf of cellXfs, counting from 0; in writeStaffWorkbook,
        // s="1" gives numFmtId 14 (a built-in date) and s="2" gives the custom format 176 defined
        // in numFmts.
        parts.emplace_back(
            "xl/styles.xml",
            "<styleSheet><numFmts>" + formats +
                "</numFmts><cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs>" +
                cellFormats + "</cellXfs></styleSheet>");
    }
    writeZip(file, parts);
}

// Wraps plain text as one shared string; nothing is escaped, so the text must not hold XML markup
// characters.
std::string si(const std::string& text) {
    return "<si><t>" + text + "</t></si>";
}

// A title row, a header, a date column (style 1: a built-in date; style 2:
// a custom Chinese date code) and staff numbers stored as text (shared string
// 4) and as a number in exponent form.
void writeStaffWorkbook(const fs::path& file) {
    // Shared strings by index: 0 the title, 1 to 3 the headers, 4 the staff number kept as text, 5
    // and 6 the names. Row 4 is absent (the data jumps from r="3" to r="5"), and D5's fraction of
    // .5 carries a time of day.
    writeXlsx(
        file,
        {{"名单",
          R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"
          R"(<row r="2"><c r="A2" t="s"><v>1</v></c><c r="B2" t="s"><v>2</v></c><c r="C2" t="s"><v>3</v></c><c r="D2" t="inlineStr"><is><t>入职日期</t></is></c></row>)"
          R"(<row r="3"><c r="A3" t="inlineStr"><is><t>销售部</t></is></c><c r="B3" t="s"><v>4</v></c><c r="C3" t="s"><v>5</v></c><c r="D3" s="1"><v>43831</v></c></row>)"
          R"(<row r="5"><c r="A5" t="inlineStr"><is><t>技术部</t></is></c><c r="B5"><v>1.101011990010112E+17</v></c><c r="C5" t="s"><v>6</v></c><c r="D5" s="2"><v>44000.5</v></c></row>)"}},
        si("2027年会抽奖名单") + si("部门") + si("工号") + si("姓名") + si("110101199001011234") +
            si("张三") + si("李四"),
        R"(<xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="176"/>)",
        R"(<numFmt numFmtId="176" formatCode="yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;"/>)");
}

// Cells the dialog left empty have no item and read as an empty string.
QString cellText(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text() : QString();
}

} // namespace

class ImportPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FontSetup::installSubstitutions(); }
    void textFilesInEveryEncoding_data();
    void textFilesInEveryEncoding();
    void operatorUnticksHeaderAndChoosesColumns();
    void cancelWritesNothing();
    void namesGbkCannotHoldAreShownAndLeftOut();
    void xlsxShowsDatesAndNumbersAsTheSpreadsheet();
    void xlsxFirstSheetWithNames();
    void xlsxSheetsFoundThroughTheWorkbook();
    void xlsFirstSheet();
    void xlsFirstSheetWithNames();
    void refusedImportsWriteNothing_data();
    void refusedImportsWriteNothing();
};

void ImportPreviewTest::textFilesInEveryEncoding_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("header"); // 首行是标题 ticked on opening
    QTest::addColumn<QStringList>("names");
    // The blank line is skipped and the quoted field is unquoted; the ticked columns of a row are
    // joined by one space.
    QTest::addRow("GBK csv with a header")
        << "list.csv"
        << QByteArray::fromStdString(
               Gbk::fromUtf8("工号,姓名\r\n1001,张三\r\n\r\n1002,\"李四\"\r\n"))
        << true << QStringList{"1001 张三", "1002 李四"};
    QTest::addRow("UTF-8 with BOM, capital extension")
        << "LIST.TXT" << QByteArray("\xEF\xBB\xBF张三\n李四\n") << false
        << QStringList{"张三", "李四"};
    QTest::addRow("Excel's Unicode text (UTF-16 LE, tabs)")
        << "unicode.txt"
        << QByteArray::fromStdString(utf16(u"工号\t姓名\r\n1001\t张三\r\n1002\t李四\r\n", false))
        << true << QStringList{"1001 张三", "1002 李四"};
    QTest::addRow("UTF-16 BE") << "be.txt"
                               << QByteArray::fromStdString(utf16(u"张三\n李四\n", true)) << false
                               << QStringList{"张三", "李四"};
    // A line of full-width spaces counts as blank, and both the title and the header line are
    // taken as header rows, leaving one name.
    QTest::addRow("title and header lines, full-width blank line")
        << "title.txt"
        << QByteArray::fromStdString(Gbk::fromUtf8(
               "2027年会抽奖名单\r\n部门 工号 姓名\r\n\u3000\u3000\r\n销售部 1001 张三\r\n"))
        << true << QStringList{"销售部 1001 张三"};
}

void ImportPreviewTest::textFilesInEveryEncoding() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, header);
    QFETCH(QStringList, names);
    ImportRig r;
    // Starts opposite to the expected value, so if the preview never ran its action the comparison
    // fails.
    bool headerShown = !header;
    PreviewOperator op(*r.page,
                       [&](ImportPreviewDialog& d) { headerShown = d.headerBox().isChecked(); });
    // importList returns true only when the operator's accepted list was written.
    QVERIFY(r.page->importList(r.pick(name.toUtf8().constData(), bytes.toStdString())));
    QVERIFY(op.opened());
    QCOMPARE(headerShown, header);
    Strings expected;
    std::string file;
    // The list file is expected as GBK lines ending "\r\n", and the pool as the same names ending
    // "\n".
    for (const QString& n : names) {
        expected.push_back(n.toStdString());
        file += Gbk::fromUtf8(n.toStdString()) + "\r\n";
    }
    QCOMPARE(r.pool(), poolOf(expected));
    QCOMPARE(r.f.readFile(kList), file);
    QCOMPARE(r.f.messages.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(r.f.messages[0])
                .contains(QStringLiteral("已导入 %1 个名字").arg(names.size())));
    // No one has won yet: the show is audited against the imported list.
    QCOMPARE(r.f.readFile("zanfor-start-list.txt"), r.f.readFile(kList));
}

// On opening, the header box is ticked and only the staff number and name columns are; the two
// identical rows count as 2 names and are reported as a duplicate. Unticking the header makes it
// 3, and dropping column 0 leaves the names alone.
void ImportPreviewTest::operatorUnticksHeaderAndChoosesColumns() {
    ImportRig r;
    const fs::path csv = r.pick(
        "staff.csv", Gbk::fromUtf8("工号,姓名,部门\r\n1001,张三,销售部\r\n1001,张三,销售部\r\n"));
    QString before;
    QString afterHeader;
    QString duplicates;
    std::vector<bool> ticked;
    PreviewOperator op(*r.page, [&](ImportPreviewDialog& d) {
        QVERIFY(d.headerBox().isChecked());
        for (int c = 0; c < 3; ++c) {
            ticked.push_back(d.columnBox(c).isChecked());
        }
        QVERIFY(d.columnBox(1).text().contains(QStringLiteral("姓名")));
        before = d.summaryLabel().text();
        duplicates = d.duplicatesLabel().text();
        // A real mouse click near the box's left edge at half its height, so the toggle goes
        // through the box's own handling, as an operator's click would.
        QTest::mouseClick(&d.headerBox(), Qt::LeftButton, {},
                          QPoint(5, d.headerBox().height() / 2));
        afterHeader = d.summaryLabel().text();
        d.columnBox(0).click(); // the staff number off: names alone
        // Column 4 of row 0 holds the row's result, now just the former header's name field.
        QCOMPARE(cellText(d.table(), 0, 4), QStringLiteral("姓名"));
    });
    QVERIFY(r.page->importList(csv));
    QVERIFY(op.opened());
    QCOMPARE(ticked, (std::vector<bool>{true, true, false}));
    QVERIFY2(before.contains(QStringLiteral("将导入 2 个名字")), qPrintable(before));
    QVERIFY2(duplicates.contains(QStringLiteral("1001 张三 ×2")), qPrintable(duplicates));
    QVERIFY2(afterHeader.contains(QStringLiteral("将导入 3 个名字")), qPrintable(afterHeader));
    // The duplicate is reported but not dropped: both 张三 rows reach the pool.
    QCOMPARE(r.pool(), poolOf({"姓名", "张三", "张三"}));
}

void ImportPreviewTest::cancelWritesNothing() {
    ImportRig r;
    PreviewOperator op(*r.page, {}, false);
    QVERIFY(!r.page->importList(r.pick("list.txt", "Alice\nBob\n")));
    QVERIFY(op.opened());
    QCOMPARE(r.f.readFile(kList), std::string("old\r\n"));
    QCOMPARE(r.pool(), Strings{"old\n"});
    // Cancel makes importList return false and leaves the list file, the pool and the messages as
    // they were.
    QVERIFY(r.f.messages.empty()); // the operator's own choice needs no word
}

void ImportPreviewTest::namesGbkCannotHoldAreShownAndLeftOut() {
    ImportRig r;
    QString told;
    PreviewOperator op(*r.page, [&](ImportPreviewDialog& d) {
        QVERIFY(d.notGbkLabel().isVisibleTo(&d));
        told = d.notGbkLabel().text();
        QVERIFY(d.summaryLabel().text().contains(QStringLiteral("将导入 1 个名字")));
        // Row index 1 is the file's second line; the last column shows its text and that it will
        // not be imported.
        const QString row2 = cellText(d.table(), 1, d.table().columnCount() - 1);
        QVERIFY2(row2.contains(QStringLiteral("😀 Smile")) &&
                     row2.contains(QStringLiteral("不导入")),
                 qPrintable(row2));
    });
    QVERIFY(r.page->importList(r.pick("list.txt", "张三\n😀 Smile\n")));
    QVERIFY(op.opened());
    // The character itself, where the operator can find it in their file.
    QVERIFY2(told.contains(QStringLiteral("第 2 行 😀 Smile")), qPrintable(told));
    // Only the name GBK can hold is imported, and the closing message counts the name left out.
    QCOMPARE(r.pool(), poolOf({"张三"}));
    QVERIFY(QString::fromStdString(r.f.messages.back())
                .contains(QStringLiteral("1 个含有 GBK 之外字符的名字未导入")));
}

void ImportPreviewTest::xlsxShowsDatesAndNumbersAsTheSpreadsheet() {
    ImportRig r;
    writeStaffWorkbook(r.picked / "staff.xlsx");
    QStringList shown;
    int headerRows = -1;
    std::vector<bool> ticked;
    PreviewOperator op(*r.page, [&](ImportPreviewDialog& d) {
        // Two header rows: the title row and the row of column names.
        headerRows = d.plan().headerRows();
        for (int c = 0; c < 4; ++c) {
            ticked.push_back(d.columnBox(c).isChecked());
        }
        for (int row = 0; row < d.table().rowCount(); ++row) {
            for (int column = 0; column < d.table().columnCount(); ++column) {
                shown << cellText(d.table(), row, column);
            }
        }
    });
    QVERIFY(r.page->importList(r.picked / "staff.xlsx"));
    QVERIFY(op.opened());
    QCOMPARE(headerRows, 2); // the title and the header
    // Department and date start unticked; staff number and name are ticked.
    QCOMPARE(ticked, (std::vector<bool>{false, true, true, false}));
    QVERIFY2(shown.contains(QStringLiteral("2020-01-01")), qPrintable(shown.join(',')));
    QVERIFY2(shown.contains(QStringLiteral("2020-06-18 12:00:00")), qPrintable(shown.join(',')));
    QVERIFY(shown.contains(QStringLiteral("110101199001011234")));
    // The number stored as 1.101011990010112E+17 is shown as a spreadsheet shows it, rounded to 15
    // significant digits: 110101199001011200 becomes 110101199001011000, never in exponent form.
    QVERIFY(shown.contains(QStringLiteral("110101199001011000")));
    QVERIFY(!shown.join(',').contains(QStringLiteral("e+17"), Qt::CaseInsensitive));
    // Only rows 3 and 5 become names, each from the ticked columns B and C joined by a space.
    QCOMPARE(r.pool(), poolOf({"110101199001011234 张三", "110101199001011000 李四"}));
}

void ImportPreviewTest::xlsxFirstSheetWithNames() {
    ImportRig r;
    writeXlsx(
        r.picked / "two.xlsx",
        {{"封面", R"(<row r="1"/><row r="2"><c r="A2" t="inlineStr"><is><t> </t></is></c></row>)"},
         {"名单",
          R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="2"><c r="A2" t="s"><v>1</v></c></row>)"}},
        si("张三") + si("李四"));
    QString source;
    PreviewOperator op(*r.page, [&](ImportPreviewDialog& d) {
        for (QLabel* label : d.findChildren<QLabel*>()) {
            source += label->text();
        }
    });
    QVERIFY(r.page->importList(r.picked / "two.xlsx"));
    QVERIFY(op.opened());
    QVERIFY2(source.contains(QStringLiteral("工作表：名单")), qPrintable(source));
    QCOMPARE(r.pool(), poolOf({"张三", "李四"}));
}

// The sheets' order is the workbook's, not their part names': "名单" is
// sheet2.xml. Shared strings with runs and phonetic guides, inline strings.
void ImportPreviewTest::xlsxSheetsFoundThroughTheWorkbook() {
    ImportRig r;
    // 名单 is rId7 and points to sheet2.xml, while sheet1.xml holds "wrong sheet"; the relationships
    // are also listed in reverse. Shared string 1 is split into runs 李 and 四 with a phonetic guide
    // that must not be read. Row 2 is empty, and row 3 has no B cell, yet it still joins as "1002
    // 李四".
    writeZip(
        r.picked / "名单.xlsx",
        {{"xl/workbook.xml",
          R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="名单" sheetId="1" r:id="rId7"/><sheet name="other" sheetId="2" r:id="rId8"/></sheets></workbook>)"},
         {"xl/_rels/workbook.xml.rels",
          R"(<Relationships><Relationship Id="rId8" Target="worksheets/sheet1.xml"/><Relationship Id="rId7" Target="worksheets/sheet2.xml"/></Relationships>)"},
         {"xl/sharedStrings.xml",
          R"(<sst><si><t>张三</t></si><si><r><t>李</t></r><r><t>四</t></r><rPh><t>li si</t></rPh></si></sst>)"},
         {"xl/worksheets/sheet2.xml",
          R"(<worksheet><sheetData><row r="1"><c r="A1"><v>1001</v></c><c r="B1" t="s"><v>0</v></c></row><row r="2"/><row r="3"><c r="A3" t="inlineStr"><is><t>1002</t></is></c><c r="C3" t="s"><v>1</v></c></row></sheetData></worksheet>)"},
         {"xl/worksheets/sheet1.xml",
          R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>wrong sheet</t></is></c></row></sheetData></worksheet>)"}});
    PreviewOperator op(*r.page);
    QVERIFY(r.page->importList(r.picked / "名单.xlsx"));
    QVERIFY(op.opened());
    QCOMPARE(r.f.readFile(kList), Gbk::fromUtf8("1001 张三\r\n1002 李四\r\n"));
    // The program's own list is no source.
    QVERIFY(!r.page->importList(r.f.file(kList)));
    QCOMPARE(r.pool().size(), std::size_t{2});
}

void ImportPreviewTest::xlsFirstSheet() {
    ImportRig r;
    // data/list.xls, made by data/make-list-xls.py: a text row, an empty row,
    // and a row whose staff number is stored as a number.
    PreviewOperator op(*r.page);
    // Row 3's staff number, stored as a number, must come out as 1002; the row that is empty is
    // skipped.
    QVERIFY(r.page->importList(fs::path(ZANFOR_SHEET_TEST_DATA) / "list.xls"));
    QVERIFY(op.opened());
    QCOMPARE(r.f.readFile(kList), Gbk::fromUtf8("1001 张三 销售部\r\n1002 李四\r\n"));
}

void ImportPreviewTest::xlsFirstSheetWithNames() {
    ImportRig r;
    // data/list-second-sheet.xls (make-list-xls.py … empty-first-sheet): an
    // empty sheet "封面", then the rows of list.xls on "名单".
    QString source;
    PreviewOperator op(*r.page, [&](ImportPreviewDialog& d) {
        for (QLabel* label : d.findChildren<QLabel*>()) {
            source += label->text();
        }
    });
    QVERIFY(r.page->importList(fs::path(ZANFOR_SHEET_TEST_DATA) / "list-second-sheet.xls"));
    QVERIFY(op.opened());
    QVERIFY2(source.contains(QStringLiteral("工作表：名单")), qPrintable(source));
    QCOMPARE(r.f.readFile(kList), Gbk::fromUtf8("1001 张三 销售部\r\n1002 李四\r\n"));
}

// Per row: the file name picked, a function that writes that file, whether a roll is running
// first, whether the preview opens, and a piece of the one message the operator must get.
void ImportPreviewTest::refusedImportsWriteNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::function<std::string(const fs::path&)>>("make"); // writes the file
    QTest::addColumn<bool>("rolling");
    QTest::addColumn<bool>("preview"); // the preview opens (and is accepted) first
    QTest::addColumn<QString>("told");
    using Make = std::function<std::string(const fs::path&)>;
    // Turns fixed content into a Make that writes it unchanged.
    const auto bytes = [](std::string content) -> Make {
        return [content](const fs::path& file) {
            WriteBytes(file, content);
            return std::string();
        };
    };
    // Every line is blank or whitespace, so there is nothing to import.
    QTest::addRow("no names") << "list.txt" << bytes("\r\n\xA1\xA1\r\n \r\n") << false << false
                              << "没有名字";
    // An unknown extension is refused, with a message that lists the accepted types, .xlsx among
    // them.
    QTest::addRow("unknown type") << "list.doc" << bytes("x\n") << false << false << ".xlsx";
    // The length of 20 is given so the embedded NUL bytes are kept; the string would otherwise
    // stop at the first \0.
    QTest::addRow("a picture named .txt")
        << "list.txt" << bytes(std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20)) << false
        << false << "不是文本文件";
    // One byte after whole UTF-16 units leaves an odd byte count, half a code unit.
    QTest::addRow("UTF-16 cut in a character")
        << "list.txt" << bytes(utf16(u"张三\n", false) + "\x41") << false << false << "UTF-16";
    // The reader's refusal is told in the show's words.
    QTest::addRow("broken xls") << "list.xls" << bytes("not a workbook") << false << false
                                << "：它不是 .xls 工作簿，或文件已损坏。名单未更改。";
    QTest::addRow("broken xlsx") << "list.XLSX" << bytes("PK nonsense") << false << false
                                 << "：它不是 .xlsx 工作簿，或文件已损坏（不是 zip 压缩格式）";
    QTest::addRow("shared strings that unpack past the limit")
        << "bomb.xlsx" << Make([](const fs::path& file) {
               // A 17 MB shared string passes the 16 MB limit on unpacked size.
               writeXlsx(file, {{"名单", R"(<row><c t="s"><v>0</v></c></row>)"}},
                         si(std::string(17u * 1024 * 1024, 'A')));
               return std::string();
           })
        << false << false << "解压后超过 16 MB";
    // 1000 cells, each referencing a 10000-byte string, which is over the 4096-byte cell limit.
    QTest::addRow("one long string in every cell") << "long.xlsx" << Make([](const fs::path& file) {
        std::string rows;
        for (int i = 0; i < 1000; ++i) {
            rows += R"(<row><c t="s"><v>0</v></c></row>)";
        }
        writeXlsx(file, {{"名单", rows}}, si(std::string(10000, 'A')));
        return std::string();
    }) << false << false << "超过 4096 字节的单元格";
    // Each run is only 1000 bytes, but joined the string is 4000 × 1000 = 4,000,000 bytes, so the
    // cell limit applies to the whole string.
    QTest::addRow("one string of thousands of runs")
        << "runs.xlsx" << Make([](const fs::path& file) {
               std::string runs;
               for (int i = 0; i < 4000; ++i) {
                   runs += "<r><t>" + std::string(1000, 'A') + "</t></r>";
               }
               writeXlsx(file, {{"名单", R"(<row><c t="s"><v>0</v></c></row>)"}},
                         "<si>" + runs + "</si>");
               return std::string();
           })
        << false << false << "超过 4096 字节的单元格";
    // 8 MB is under the unpacking limit, but the reader refuses the string once it passes 64 KB,
    // before reading it in full.
    QTest::addRow("one huge string, refused while it is read")
        << "huge.xlsx" << Make([](const fs::path& file) {
               writeXlsx(file, {{"名单", R"(<row><c t="s"><v>0</v></c></row>)"}},
                         si(std::string(8u * 1024 * 1024, 'A')));
               return std::string();
           })
        << false << false << "sharedStrings.xml 中有超过 64 KB 的文字";
    // Each cell's 4000 bytes are under 4096, but 12000 cells give 48,000,000 bytes, over 32 MB
    // (33,554,432).
    QTest::addRow("a cell-sized string referenced until the text is too much")
        << "many.xlsx" << Make([](const fs::path& file) {
               std::string rows;
               for (int i = 0; i < 12000; ++i) {
                   rows += R"(<row><c t="s"><v>0</v></c></row>)";
               }
               writeXlsx(file, {{"名单", rows}}, si(std::string(4000, 'A')));
               return std::string();
           })
        << false << false << "文字超过 32 MB";
    // Column XFD is far past column 256.
    QTest::addRow("a cell at a far column") << "wide.xlsx" << Make([](const fs::path& file) {
        writeXlsx(file, {{"名单",
                          R"(<row r="1"><c r="XFD1" t="inlineStr"><is><t>x</t></is></c></row>)"}});
        return std::string();
    }) << false << false << "超过 256 列";
    // The preview opens and is accepted; only then is the import refused, because a roll is
    // running.
    QTest::addRow("while a roll runs") << "list.txt" << bytes("a\n") << true << true << "正在抽奖";
}

void ImportPreviewTest::refusedImportsWriteNothing() {
    QFETCH(QString, name);
    QFETCH(std::function<std::string(const fs::path&)>, make);
    QFETCH(bool, rolling);
    QFETCH(bool, preview);
    QFETCH(QString, told);
    ImportRig r;
    if (rolling) {
        // Starts a roll before the import; the check confirms the draw is rolling.
        r.f.draw->OnDraw(false);
        QVERIFY(r.f.draw->rolling());
    }
    const fs::path file = r.picked / name.toUtf8().constData();
    // The file is written only after the rig is built, so the draw read "old" earlier.
    make(file);
    PreviewOperator op(*r.page);
    // Whatever the reason for refusal, importList returns false, the list file and the pool keep
    // "old", and exactly one message carries the expected words.
    QVERIFY(!r.page->importList(file));
    QCOMPARE(op.opened(), preview);
    QCOMPARE(r.f.readFile(kList), std::string("old\r\n"));
    QCOMPARE(r.pool(), Strings{"old\n"});
    QCOMPARE(r.f.messages.size(), std::size_t{1});
    QVERIFY2(QString::fromStdString(r.f.messages[0]).contains(told), r.f.messages[0].c_str());
}

QTEST_MAIN(ImportPreviewTest)
#include "tst_ImportPreview.moc"
