// The winners tab: export as .xlsx and CSV, and prize pictures (the list
// import has its own test).
#include "SheetFixture.h"
#include "WinnerPageRig.h"
#include "base/Gbk.h"
#include "platform/FontSetup.h"
#include "settings/ShowSnapshot.h"
#include "sheet/CPpWinner.h"
#include "sheet/SpreadsheetReader.h"
#include "widgets/CPngPreview.h"

#include <QTreeWidget>
#include <QtTest>

namespace fs = std::filesystem;

namespace {

const char kList[] = "抽奖名单.txt";

using WinnerPage = WinnerPageRig;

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
    void exportsAnXlsxWithASheetPerPrize();
    void exportsWinnersAsCsv();
    void exportRefusals();
    void prizeTreeAndPreview();
    void theTreeFollowsTheLiveTable();
    void choosingPictures();
};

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
    const auto cellsOf = [](const SpreadsheetReader::Sheet& read) {
        Rows rows;
        for (const ParticipantImport::TextRow& row : read.rows) {
            rows.push_back(row.cells);
        }
        return read.error.empty() ? rows : Rows{{read.error}};
    };
    auto sheet = [&out, &cellsOf](std::size_t index) {
        return cellsOf(SpreadsheetReader::ReadXlsxSheet(out, index));
    };
    QCOMPARE(sheet(0), withHeader({}));
    QCOMPARE(sheet(1), withHeader({{"三等奖", "1", "0012", "2014-12-31 20:30:01"},
                                   {"三等奖", "2", "王五", "2014-12-31 20:31:00"}}));
    QCOMPARE(sheet(3), withHeader({{"一等奖", "1", "=1+2 张娟", "2014-12-31 20:32:00"}}));
    QCOMPARE(sheet(5), withHeader({{"一等奖", "1", "钱七", "2014-12-31 20:33:00"}}));
    QCOMPARE(sheet(6), withHeader({{"三等奖", "2", "李四", "2014-12-31 20:31:00"}}));
    // The import reads the first sheet that holds text: here the header of the first.
    QCOMPARE(cellsOf(SpreadsheetReader::ReadXlsx(out)), withHeader({}));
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

// A prize renamed on the prize tab, or used up by a turn behind the sheet,
// shows in the tree at once.
void WinnerPageTest::theTreeFollowsTheLiveTable() {
    WinnerPage w;
    w.f.drawHost.onShowDataChanged = [&w] { w.page->showDataChanged(); };
    std::vector<PrizeRecord> records = w.f.app->prizeTable().records();
    records[1].setName(Gbk::fromUtf8("三等奖（音箱）"));
    records.erase(records.begin());
    QVERIFY(w.f.draw->ApplyPrizeTable(records, w.f.draw->prizeTableVersion()));
    QTreeWidgetItem* root = w.page->tree().topLevelItem(0);
    QCOMPARE(root->childCount(), 4);
    QCOMPARE(root->child(0)->text(0), QStringLiteral("三等奖（音箱）"));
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
    QCOMPARE(ReadBytes(w.f.folder / "prize/金杯.png"), ReadBytes(w.picked / "金杯.png"));
    QCOMPARE(records[1].image, Gbk::fromUtf8("金杯.png"));
    QCOMPARE(w.page->preview().image().pixelColor(1, 1), QColor(Qt::yellow));
    QVERIFY(w.f.readFile("lottery.ini").find(Gbk::fromUtf8("IMAGE=金杯.png")) != std::string::npos);

    // A different picture of a name already in prize/ never replaces it, nor
    // is it replaced by it: it is copied under a free name beside it, whether
    // a prize uses the old one or not.
    savePng(w.picked / "other/金杯.png", Qt::red);
    QVERIFY(w.page->assignPicture(3, w.picked / "other/金杯.png"));
    QCOMPARE(records[3].image, Gbk::fromUtf8("金杯_2.png"));
    QCOMPARE(ReadBytes(w.f.folder / "prize/金杯.png"), ReadBytes(w.picked / "金杯.png"));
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
