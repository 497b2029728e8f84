// The names part of the voice tab: the readings file as the show uses it, read
// again on the operator's word, and "朗读名单" handing the show's voice the
// same text the show would say of those names as winners.
#include "SheetFixture.h"
#include "base/Gbk.h"
#include "settings/NameReadingsTexts.h"
#include "sheet/CPpVoice.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

template <typename T> T* child(QWidget& page, const char* name) {
    T* widget = page.findChild<T*>(QString::fromLatin1(name));
    if (!widget) {
        qFatal("no child %s", name);
    }
    return widget;
}

void writeGbk(const std::filesystem::path& file, const char* utf8) {
    WriteBytes(file, Gbk::fromUtf8(utf8));
}

// The show's voice, as the page reaches it: what it is asked to say (UTF-8),
// and its answer.
struct Voice {
    std::vector<std::string> said;
    Result<> answer;

    void attach(SheetContext& context) {
        context.speak = [this](const std::string& gbkText) -> Result<> {
            said.push_back(Gbk::toUtf8(gbkText));
            return answer;
        };
    }
};

} // namespace

class NameReadingBoxTest : public QObject {
    Q_OBJECT
private slots:
    void readNamesAloudSaysTheListsNamesAsTheShowWould();
    void readReadingsTakesTheEditedFile();
    void whatCannotBeReadIsSaid();
};

void NameReadingBoxTest::readNamesAloudSaysTheListsNamesAsTheShowWould() {
    SheetFixture show;
    writeGbk(show.folder / "抽奖名单.txt", "A001 王　伟\r\nA002 李娜\r\n销售部 任芳\r\n"
                                           "A003单伟\r\nA004 张三\r\nA005 乐天\r\nA006 赵六\r\n");
    Voice voice;
    voice.attach(show.context);
    CPpVoice page(show.context);
    // Written after the page opened: the button reads the file anew.
    writeGbk(show.folder / "读音.txt", "乐=yue4\n华=hua\n");

    child<QPushButton>(page, "readNamesAloud")->click();

    // The names with a reading of their own first, then the others, five in all,
    // each found in its line as the announcement of winners finds it.
    QCOMPARE(voice.said, (std::vector<std::string>{"ren2芳，shan4伟，yue4天，王伟，李娜。"}));
    QCOMPARE(show.app->nameReadings().readings().size(), std::size_t(1));
    const QString heard = child<QLabel>(page, "namesHeard")->text();
    QVERIFY2(heard.contains(QStringLiteral("销售部 任芳 → 任芳（读作 ren2芳）")),
             qPrintable(heard));
    QVERIFY2(heard.contains(QStringLiteral("A001 王　伟 → 王伟")), qPrintable(heard));
    QVERIFY2(!heard.contains(QStringLiteral("张三")), qPrintable(heard));
    const QString readings = child<QLabel>(page, "readings")->text();
    QVERIFY2(readings.contains(QStringLiteral("1 条读音")), qPrintable(readings));
    QVERIFY2(readings.contains(QStringLiteral("第 2 行“华=hua”：“hua”不是带声调数字的拼音")),
             qPrintable(readings));
}

void NameReadingBoxTest::readReadingsTakesTheEditedFile() {
    SheetFixture show;
    CPpVoice page(show.context);
    QLabel* readings = child<QLabel>(page, "readings");
    QVERIFY2(readings->text().startsWith(QStringLiteral("还没有 ")), qPrintable(readings->text()));

    writeGbk(show.folder / "读音.txt", "任=ren4\n单伟=shan4 wei2\n");
    child<QPushButton>(page, "readReadings")->click();
    QVERIFY2(readings->text().contains(QStringLiteral("中的 2 条读音。")),
             qPrintable(readings->text()));
    QVERIFY(!readings->text().contains(QStringLiteral("没有用上")));
    // The show reads its winners with them from now on.
    QCOMPARE(show.app->nameReadings().readings().size(), std::size_t(2));
    QCOMPARE(show.app->nameReadings().readings()[1].syllables, std::string("shan4 wei2"));
}

void NameReadingBoxTest::whatCannotBeReadIsSaid() {
    SheetFixture show;
    CPpVoice page(show.context);
    QPushButton* aloud = child<QPushButton>(page, "readNamesAloud");
    QLabel* heard = child<QLabel>(page, "namesHeard");

    aloud->click(); // the fixture's folder has no list
    QVERIFY2(heard->text().startsWith(QStringLiteral("找不到名单文件")), qPrintable(heard->text()));

    writeGbk(show.folder / "抽奖名单.txt", "A001 任伟\r\n");
    aloud->click(); // no show to speak
    QCOMPARE(heard->text(), QStringLiteral("这里不能朗读：没有接上放映的声音。"));

    Voice voice;
    voice.answer = Result<>::failure(NameReadingsTexts::NotDuringARoll());
    voice.attach(show.context);
    aloud->click(); // the show is rolling
    QCOMPARE(voice.said.size(), std::size_t(1));
    QCOMPARE(heard->text(), QStringLiteral("没有朗读：抽奖正在进行，等这一轮停下后再朗读名单。"));
}

QTEST_MAIN(NameReadingBoxTest)
#include "tst_NameReadingBox.moc"
