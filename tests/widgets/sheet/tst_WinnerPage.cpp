// The winners tab: CSV export and prize pictures (the list import has its own test).
#include "SheetFixture.h"
#include "base/Gbk.h"
#include "platform/FontSetup.h"
#include "sheet/CPpWinner.h"
#include "widgets/CPngPreview.h"

#include <QTreeWidget>
#include <QtTest>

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
    void exportsWinnersAsCsv();
    void exportRefusals();
    void prizeTreeAndPreview();
    void choosingPictures();
};

void WinnerPageTest::exportsWinnersAsCsv() {
    WinnerPage w;
    WriteBytes(w.f.file("中奖结果.txt"), Gbk::fromUtf8("(鼓励奖)1001 张三\r\n(一等奖)李四\r\n"));
    QVERIFY(w.page->exportWinners(w.picked / "out.CSV"));
    QCOMPARE(ReadBytes(w.picked / "out.CSV"), Gbk::fromUtf8("鼓励奖,1001 张三\r\n一等奖,李四\r\n"));
    QVERIFY(QString::fromStdString(w.f.messages.back()).contains(QStringLiteral("2 条")));
}

void WinnerPageTest::exportRefusals() {
    WinnerPage w;
    // No winners yet: the show's own words.
    QVERIFY(!w.page->exportWinners(w.picked / "out.csv"));
    QCOMPARE(w.f.messages.back(), std::string("当前没有中奖结果！"));
    WriteBytes(w.f.file("中奖结果.txt"), "");
    QVERIFY(!w.page->exportWinners(w.picked / "out.csv"));
    QCOMPARE(w.f.messages.size(), std::size_t{2});
    QVERIFY(!fs::exists(w.picked / "out.csv"));

    WriteBytes(w.f.file("中奖结果.txt"), Gbk::fromUtf8("(鼓励奖)张三\r\n"));
    QVERIFY(!w.page->exportWinners(w.picked / "out.txt")); // not a CSV: told
    QCOMPARE(w.f.messages.size(), std::size_t{3});
    QVERIFY(!fs::exists(w.picked / "out.txt"));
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

    // A file of that name in prize/ that a prize uses is never replaced.
    savePng(w.picked / "other" / "金杯.png", Qt::red);
    QVERIFY(!w.page->assignPicture(3, w.picked / "other" / "金杯.png"));
    QCOMPARE(records[3].image, std::string("iphone.png"));
    QCOMPARE(ReadBytes(w.f.folder / "prize" / "金杯.png"), ReadBytes(w.picked / "金杯.png"));

    // One that no prize uses is taken as it lies in prize/, without copying.
    savePng(w.f.folder / "prize" / "spare.png", Qt::green);
    savePng(w.picked / "spare.png", Qt::red);
    QVERIFY(w.page->assignPicture(3, w.picked / "spare.png"));
    QCOMPARE(records[3].image, std::string("spare.png"));
    QCOMPARE(w.page->preview().image().pixelColor(1, 1), QColor(Qt::green));
}

QTEST_MAIN(WinnerPageTest)
#include "tst_WinnerPage.moc"
