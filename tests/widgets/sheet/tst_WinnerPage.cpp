// The winners tab: list import (text and spreadsheets), export as .xlsx and CSV,
// prize pictures.
#include "SheetFixture.h"
#include "base/Gbk.h"
#include "platform/FontSetup.h"
#include "settings/ShowSnapshot.h"
#include "sheet/CPpWinner.h"
#include "sheet/SpreadsheetReader.h"
#include "widgets/CPngPreview.h"

#include <QTreeWidget>
#include <QtTest>
#include <zip.h>

namespace fs = std::filesystem;

namespace {

const char kList[] = "抽奖名单.txt";

// A page with its recording context, over a draw that has read the list "old".
struct WinnerPage {
    SheetFixture f;
    std::unique_ptr<CPpWinner> page;
    TempFolder picked; // where the operator's files come from

    WinnerPage() {
        WriteBytes(f.file(kList), "old\r\n");
        f.startDraw();
        page = std::make_unique<CPpWinner>(f.context);
    }
    // What the draw draws from now.
    std::vector<std::string> pool() const { return f.draw->pool(); }
    fs::path pick(const char* name, const std::string& bytes) {
        WriteBytes(picked / name, bytes);
        return picked / name;
    }
};

void addPart(zip_t* archive, const char* name, const std::string& text) {
    // libzip keeps the buffer until the archive is closed.
    auto* copy = new std::string(text);
    zip_source_t* source = zip_source_buffer(archive, copy->data(), copy->size(), 0);
    zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
    static std::vector<std::unique_ptr<std::string>> kept;
    kept.emplace_back(copy);
}

// A workbook whose first sheet is "名单" (sheet2.xml, to show the sheet is
// found through the workbook), with shared and inline strings and a number.
void writeXlsx(const fs::path& file) {
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(archive);
    addPart(
        archive, "xl/workbook.xml",
        R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="名单" sheetId="1" r:id="rId7"/><sheet name="other" sheetId="2" r:id="rId8"/></sheets></workbook>)");
    addPart(
        archive, "xl/_rels/workbook.xml.rels",
        R"(<Relationships><Relationship Id="rId8" Target="worksheets/sheet1.xml"/><Relationship Id="rId7" Target="worksheets/sheet2.xml"/></Relationships>)");
    addPart(
        archive, "xl/sharedStrings.xml",
        R"(<sst><si><t>张三</t></si><si><r><t>李</t></r><r><t>四</t></r><rPh><t>li si</t></rPh></si></sst>)");
    addPart(
        archive, "xl/worksheets/sheet2.xml",
        R"(<worksheet><sheetData><row r="1"><c r="A1"><v>1001</v></c><c r="B1" t="s"><v>0</v></c></row><row r="2"/><row r="3"><c r="A3" t="inlineStr"><is><t>1002</t></is></c><c r="C3" t="s"><v>1</v></c></row></sheetData></worksheet>)");
    addPart(
        archive, "xl/worksheets/sheet1.xml",
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>wrong sheet</t></is></c></row></sheetData></worksheet>)");
    QCOMPARE(zip_close(archive), 0);
}

// A show under way: 三等奖 drawn (its second winner absent, the place drawn
// again), 一等奖 drawn with an extra draw after it; and an earlier show's run
// log in the same folder, which is not this show's.
void writeShowUnderWay(const SheetFixture& f) {
    const ShowFolder& folder = f.context.app.folder();
    WriteBytes(
        folder.winnersFile(),
        Gbk::fromUtf8("(三等奖)0012\r\n(三等奖)王五\r\n(一等奖)=1+2 张娟\r\n(一等奖)钱七\r\n"));
    WriteBytes(folder.runLogFile("20141231203000"),
               Gbk::fromUtf8("1: 2014-12-31 20:30:01 三等奖第1个是:0012\r\n"
                             "2: 2014-12-31 20:30:01 三等奖第2个是:李四\r\n"
                             "1: 2014-12-31 20:31:00 三等奖第2名缺席:李四\r\n"
                             "2: 2014-12-31 20:31:00 补抽三等奖第2个是:王五\r\n"
                             "3: 2014-12-31 20:32:00 一等奖第1个是:=1+2 张娟\r\n"
                             "4: 2014-12-31 20:33:00 加抽一等奖第1个是:钱七\r\n"));
    WriteBytes(folder.runLogFile("20141230100000"),
               Gbk::fromUtf8("1: 2014-12-30 10:00:00 特等奖第1名缺席:去年的人\r\n"));
    ShowSnapshot::Record started;
    started.started = "20141231203000";
    started.listFile = Gbk::fromUtf8(kList);
    started.sha256 = ShowSnapshot::Sha256Hex("old\r\n");
    QVERIFY(ShowSnapshot::Take(folder.path(), "old\r\n", started));
}

using Rows = std::vector<std::vector<std::string>>;

Rows withHeader(Rows rows) {
    rows.insert(rows.begin(), {"奖项", "名次", "姓名", "时间"});
    return rows;
}

QImage pngOf(QColor colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void savePng(const fs::path& file, QColor colour) {
    fs::create_directories(file.parent_path());
    QVERIFY(pngOf(colour).save(QString::fromStdString(file.string()), "PNG"));
}

} // namespace

class WinnerPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FontSetup::installSubstitutions(); }
    void importsTextAndTheShowTakesIt_data();
    void importsTextAndTheShowTakesIt();
    void refusedImportsWriteNothing_data();
    void refusedImportsWriteNothing();
    void importsTheFirstSheetOfAnXlsx();
    void importsTheFirstSheetOfAnXls();
    void exportsAnXlsxWithASheetPerPrize();
    void exportsWinnersAsCsv();
    void exportRefusals();
    void prizeTreeAndPreview();
    void choosingPictures();
};

void WinnerPageTest::importsTextAndTheShowTakesIt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addRow("GBK csv, lines whole")
        << "list.csv" << QByteArray::fromStdString(Gbk::fromUtf8("1001,张三\r\n\r\n1002,李四\r\n"));
    QTest::addRow("UTF-8 with BOM, capital extension") << "LIST.TXT"
                                                       << QByteArray("\xEF\xBB\xBF"
                                                                     "1001,张三\n1002,李四\n");
}

void WinnerPageTest::importsTextAndTheShowTakesIt() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    WinnerPage w;
    QVERIFY(w.page->importList(w.pick(name.toUtf8().constData(), bytes.toStdString())));
    QCOMPARE(w.f.readFile(kList), Gbk::fromUtf8("1001,张三\r\n1002,李四\r\n"));
    QCOMPARE(w.pool(), (std::vector<std::string>{Gbk::fromUtf8("1001,张三\n"),
                                                Gbk::fromUtf8("1002,李四\n")}));
    QCOMPARE(w.f.messages.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(w.f.messages[0]).contains(QStringLiteral("已导入 2 个名字")));
    // No one has won yet: the show is audited against the imported list.
    QCOMPARE(w.f.readFile("zanfor-start-list.txt"), w.f.readFile(kList));
}

void WinnerPageTest::refusedImportsWriteNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("rolling");
    QTest::addColumn<QString>("told"); // part of the message; empty: no message
    QTest::addRow("names GBK cannot hold")
        << "list.txt" << QByteArray("张三\n😀 Smile\n") << false << "第 2 行：? Smile";
    QTest::addRow("no names") << "list.txt" << QByteArray("\r\n\r\n") << false << "没有名字";
    QTest::addRow("unknown type") << "list.doc" << QByteArray("x\n") << false << ".xlsx";
    // The reader's refusal is told in the show's words, its library's after them.
    QTest::addRow("broken xls") << "list.xls" << QByteArray("not a workbook") << false
                                << "：它不是 .xls 工作簿，或文件已损坏。名单未更改。";
    QTest::addRow("broken xlsx") << "list.XLSX" << QByteArray("PK nonsense") << false
                                 << "：它不是 .xlsx 工作簿，或文件已损坏（";
    QTest::addRow("while a roll runs") << "list.txt" << QByteArray("a\n") << true << "正在抽奖";
}

void WinnerPageTest::refusedImportsWriteNothing() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, rolling);
    QFETCH(QString, told);
    WinnerPage w;
    if (rolling) {
        w.f.draw->OnDraw(false);
        QVERIFY(w.f.draw->rolling());
    }
    QVERIFY(!w.page->importList(w.pick(name.toUtf8().constData(), bytes.toStdString())));
    QCOMPARE(w.f.readFile(kList), std::string("old\r\n"));
    QCOMPARE(w.pool(), std::vector<std::string>{"old\n"});
    QCOMPARE(w.f.messages.size(), std::size_t{1});
    QVERIFY2(QString::fromStdString(w.f.messages[0]).contains(told), w.f.messages[0].c_str());
}

void WinnerPageTest::importsTheFirstSheetOfAnXlsx() {
    WinnerPage w;
    writeXlsx(w.picked / "名单.xlsx");
    QVERIFY(w.page->importList(w.picked / "名单.xlsx"));
    QCOMPARE(w.f.readFile(kList), Gbk::fromUtf8("1001 张三\r\n1002 李四\r\n"));
    // The program's own list is no source.
    QVERIFY(!w.page->importList(w.f.file(kList)));
    QCOMPARE(w.pool().size(), std::size_t{2});
}

void WinnerPageTest::importsTheFirstSheetOfAnXls() {
    WinnerPage w;
    // data/list.xls, made by data/make-list-xls.py: a text row, an empty row,
    // and a row whose staff number is stored as a number.
    QVERIFY(w.page->importList(fs::path(ZANFOR_SHEET_TEST_DATA) / "list.xls"));
    QCOMPARE(w.f.readFile(kList), Gbk::fromUtf8("1001 张三 销售部\r\n1002 李四\r\n"));
    QCOMPARE(w.pool().size(), std::size_t{2});
}

// Read back through the show's own reader: every prize has its sheet in the
// table's order, then the extra draws and the absent winners; "0012" and
// "=1+2 张娟" come back as the text they are (a number would lose the zeros, a
// formula would read as its value).
void WinnerPageTest::exportsAnXlsxWithASheetPerPrize() {
    WinnerPage w;
    writeShowUnderWay(w.f);
    const fs::path out = w.picked / "结果.xlsx";
    QVERIFY(w.page->exportWinners(out));
    QCOMPARE(SpreadsheetReader::XlsxSheetNames(out),
             (std::vector<std::string>{"鼓励奖", "三等奖", "二等奖", "一等奖", "特等奖", "加抽",
                                       "缺席"}));
    auto sheet = [&out](std::size_t index) {
        const SpreadsheetReader::Sheet read = SpreadsheetReader::ReadXlsxSheet(out, index);
        return read.error.empty() ? read.rows : Rows{{read.error}};
    };
    QCOMPARE(sheet(0), withHeader({}));
    QCOMPARE(sheet(1), withHeader({{"三等奖", "1", "0012", "2014-12-31 20:30:01"},
                                   {"三等奖", "2", "王五", "2014-12-31 20:31:00"}}));
    QCOMPARE(sheet(3), withHeader({{"一等奖", "1", "=1+2 张娟", "2014-12-31 20:32:00"}}));
    QCOMPARE(sheet(5), withHeader({{"一等奖", "1", "钱七", "2014-12-31 20:33:00"}}));
    QCOMPARE(sheet(6), withHeader({{"三等奖", "2", "李四", "2014-12-31 20:31:00"}}));
    // The import reads the first sheet, as it did.
    QCOMPARE(SpreadsheetReader::ReadXlsx(out).rows, withHeader({}));
    QCOMPARE(QString::fromStdString(w.f.messages.back()),
             QStringLiteral("已导出 4 位中奖者和 1 位缺席者到 %1。")
                 .arg(QString::fromStdString(out.string())));
}

void WinnerPageTest::exportsWinnersAsCsv() {
    WinnerPage w;
    writeShowUnderWay(w.f);
    const std::string csv = "类别,奖项,名次,姓名,时间\r\n"
                            "中奖,三等奖,1,'0012,2014-12-31 20:30:01\r\n"
                            "中奖,三等奖,2,王五,2014-12-31 20:31:00\r\n"
                            "中奖,一等奖,1,'=1+2 张娟,2014-12-31 20:32:00\r\n"
                            "加抽,一等奖,1,钱七,2014-12-31 20:33:00\r\n"
                            "缺席,三等奖,2,李四,2014-12-31 20:31:00\r\n";
    QVERIFY(w.page->exportWinners(w.picked / "out.CSV"));
    QCOMPARE(ReadBytes(w.picked / "out.CSV"), "\xEF\xBB\xBF" + csv);
    QVERIFY(w.page->exportWinners(w.picked / "gbk.csv", WinnerExport::CsvEncoding::Gbk));
    QCOMPARE(ReadBytes(w.picked / "gbk.csv"), Gbk::fromUtf8(csv));
}

void WinnerPageTest::exportRefusals() {
    WinnerPage w;
    // No winners yet: the show's own words.
    QVERIFY(!w.page->exportWinners(w.picked / "out.csv"));
    QCOMPARE(w.f.messages.back(), std::string("当前没有中奖结果！"));
    WriteBytes(w.f.file("中奖结果.txt"), "\r\n\r\n"); // blank lines name nobody
    QVERIFY(!w.page->exportWinners(w.picked / "out.csv"));
    QCOMPARE(w.f.messages.size(), std::size_t{2});
    QCOMPARE(w.f.messages.back(), std::string("当前没有中奖结果！"));
    QVERIFY(!fs::exists(w.picked / "out.csv"));

    WriteBytes(w.f.file("中奖结果.txt"), Gbk::fromUtf8("(鼓励奖)张三\r\n"));
    QVERIFY(!w.page->exportWinners(w.picked / "out.txt")); // neither a workbook nor a CSV: told
    QCOMPARE(w.f.messages.size(), std::size_t{3});
    QVERIFY(!fs::exists(w.picked / "out.txt"));
    // A folder that is not there: told why, in the show's words.
    QVERIFY(!w.page->exportWinners(w.picked / "gone" / "out.xlsx"));
    QCOMPARE(w.f.messages.size(), std::size_t{4});
    QVERIFY2(
        QString::fromStdString(w.f.messages.back()).startsWith(QStringLiteral("中奖名单无法写入")),
        w.f.messages.back().c_str());
    QVERIFY(!fs::exists(w.picked / "gone"));
    // The winners file itself is never overwritten.
    QVERIFY(!w.page->exportWinners(w.f.file("中奖结果.txt")));
    QCOMPARE(w.f.readFile("中奖结果.txt"), Gbk::fromUtf8("(鼓励奖)张三\r\n"));
}

void WinnerPageTest::prizeTreeAndPreview() {
    WinnerPage w;
    QTreeWidget& tree = w.page->tree();
    QTreeWidgetItem* root = tree.topLevelItem(0);
    QCOMPARE(root->text(0), QStringLiteral("奖项"));
    QVERIFY(root->isExpanded());
    QCOMPARE(root->childCount(), 5);
    QCOMPARE(root->child(4)->text(0), QStringLiteral("特等奖"));

    savePng(w.f.folder / "prize" / "ipad.png", Qt::blue);
    tree.setCurrentItem(root->child(2)); // 二等奖, ipad.png
    QCOMPARE(w.page->preview().image().pixelColor(1, 1), QColor(Qt::blue));
    tree.setCurrentItem(root); // the root item shows nothing new
    QCOMPARE(w.page->preview().image().pixelColor(1, 1), QColor(Qt::blue));
    tree.setCurrentItem(root->child(0)); // its picture is missing: unchanged
    QCOMPARE(w.page->preview().image().pixelColor(1, 1), QColor(Qt::blue));
}

void WinnerPageTest::choosingPictures() {
    WinnerPage w;
    std::vector<PrizeRecord>& records = w.f.app->prizeTable().records();
    savePng(w.picked / "金杯.png", Qt::yellow);

    // Copied into prize/ (made when missing), shown, kept in the prize file.
    QVERIFY(w.page->assignPicture(1, w.picked / "金杯.png"));
    QCOMPARE(ReadBytes(w.f.folder / "prize" / "金杯.png"), ReadBytes(w.picked / "金杯.png"));
    QCOMPARE(records[1].image, Gbk::fromUtf8("金杯.png"));
    QCOMPARE(w.page->preview().image().pixelColor(1, 1), QColor(Qt::yellow));
    QVERIFY(w.f.readFile("lottery.ini").find(Gbk::fromUtf8("IMAGE=金杯.png")) != std::string::npos);

    // A different picture of a name already in prize/ never replaces it, nor
    // is it replaced by it: it is copied under a free name beside it, whether
    // a prize uses the old one or not.
    savePng(w.picked / "other" / "金杯.png", Qt::red);
    QVERIFY(w.page->assignPicture(3, w.picked / "other" / "金杯.png"));
    QCOMPARE(records[3].image, Gbk::fromUtf8("金杯_2.png"));
    QCOMPARE(ReadBytes(w.f.folder / "prize" / "金杯.png"), ReadBytes(w.picked / "金杯.png"));
    QCOMPARE(w.page->preview().image().pixelColor(1, 1), QColor(Qt::red));
    savePng(w.f.folder / "prize" / "spare.png", Qt::green);
    savePng(w.picked / "spare.png", Qt::red);
    QVERIFY(w.page->assignPicture(2, w.picked / "spare.png"));
    QCOMPARE(records[2].image, std::string("spare_2.png"));
    QCOMPARE(w.page->preview().image().pixelColor(1, 1), QColor(Qt::red));

    // The same picture that already lies there is used as it is.
    QVERIFY(w.page->assignPicture(4, w.f.folder / "prize" / "spare.png"));
    QCOMPARE(records[4].image, std::string("spare.png"));
    QCOMPARE(w.page->preview().image().pixelColor(1, 1), QColor(Qt::green));
    QVERIFY(!fs::exists(w.f.folder / "prize" / "spare_3.png"));
}

QTEST_MAIN(WinnerPageTest)
#include "tst_WinnerPage.moc"
