// The three text-area pages: each change reaches the live settings and the
// show at once; the page saves what the operator set when the sheet closes.
#include "SheetFixture.h"
#include "base/Gbk.h"
#include "platform/FontSetup.h"
#include "platform/QtText.h"
#include "sheet/CPpLotty.h"
#include "sheet/CPpMainTitle.h"
#include "sheet/CPpTitle.h"
#include "widgets/CColorSwatch.h"
#include "widgets/CFontNameCombo.h"
#include "widgets/CValueSpinCtrl.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace fs = std::filesystem;

namespace {

// Looks the child up by object name anywhere below the page and stops the whole test run with
// qFatal if it is missing, so every caller can dereference the result without a null check.
template <class T> T* child(QWidget& page, const char* name) {
    T* found = page.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("no child %s", name);
    }
    return found;
}

// Creates any missing folders first, so a nested path such as image/deep/Hall.BMP can be written,
// then saves a solid 64 x 48 picture in the given format. Being one colour throughout, any pixel
// can later tell which picture became the background.
void savePicture(const fs::path& file, QColor colour, const char* format) {
    fs::create_directories(file.parent_path());
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(QString::fromStdString(file.string()), format));
}

// Gathers the combo's item texts in their display order, so a whole list can be compared in one
// QCOMPARE.
QStringList entries(const QComboBox& combo) {
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i) {
        texts << combo.itemText(i);
    }
    return texts;
}

} // namespace

// Each slot builds its own SheetFixture, so no settings or files carry over from one slot to the
// next; initTestCase runs once, before the first slot builds a page.
class StylePagesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FontSetup::installSubstitutions(); }
    void startingValuesFromTheLiveSettings();
    void mainTitleNumbersFallBackOnScreenOnly();
    void listPageStepsByTenUpToItsLimit();
    void titleTextEmptyKeepsTheScreenSavesEmpty();
    void drawModeIsSavedOnlyWhenChanged();
    void announceIsSavedOnlyWhenChangedAndGoesLive();
    void clickerIsSavedOnlyWhenChangedAndGoesLive();
    void showScreenIsSavedOnlyWhenChangedAndMovesTheShow();
    void fillScreenGoesLiveAndIsSavedOnlyWhenChanged();
    void colourAndFontGoLive();
    void fontNotInstalledIsKept();
    void backgroundListFromImageFolder();
    void backgroundChoice();
    void customBackgroundIsCopiedIntoImage();
};

// The left value is changed in memory after the fixture loads, so the page showing 321 proves it
// reads the live settings when it is built, not the file. A repaint count of 0 shows that building
// a page asks the show for nothing.
void StylePagesTest::startingValuesFromTheLiveSettings() {
    SheetFixture f;
    f.app->looks().prompt.left = 321;
    CPpTitle page(f.context);
    QCOMPARE(child<QLineEdit>(page, "left")->text(), QStringLiteral("321"));
    QCOMPARE(child<QLineEdit>(page, "fontSize")->text(), QStringLiteral("60"));
    QCOMPARE(child<QLineEdit>(page, "height")->text(), QStringLiteral("50"));
    QVERIFY(child<QLineEdit>(page, "left")->isReadOnly());
    QCOMPARE(child<CColorSwatch>(page, "swatch")->colorRef(), f.app->looks().prompt.color);
    const auto* spin = child<CValueSpinCtrl>(page, "topSpin");
    QCOMPARE(spin->maximum(), 2000.0);
    QCOMPARE(child<CValueSpinCtrl>(page, "widthSpin")->maximum(), 3000.0);
    QCOMPARE(child<CValueSpinCtrl>(page, "fontSizeSpin")->maximum(), 200.0);
    QCOMPARE(f.repaints, 0);

    CPpMainTitle main(f.context);
    QCOMPARE(child<QLineEdit>(main, "titleText")->text(), QStringLiteral("泽岚信息元旦晚会抽奖"));
    QCOMPARE(child<QLineEdit>(main, "listFile")->text(), QStringLiteral("抽奖名单.txt"));
    QVERIFY(child<QLineEdit>(main, "listFile")->isReadOnly());
    QCOMPARE(f.repaints, 0);
}

// The main title treats 0 differently: the page and its values hold 0, while the live setting
// falls back to 140. The block scope ends the page before the style file is read back, and
// sheetClosing is what writes it.
void StylePagesTest::mainTitleNumbersFallBackOnScreenOnly() {
    SheetFixture f;
    f.app->looks().mainTitle.left = 1;
    {
        CPpMainTitle page(f.context);
        auto* left = child<CValueSpinCtrl>(page, "leftSpin");
        left->Step(-1);
        QCOMPARE(child<QLineEdit>(page, "left")->text(), QStringLiteral("0"));
        QCOMPARE(f.app->looks().mainTitle.left, 140); // on screen: the built-in place
        QCOMPARE(page.values().left, 0);
        // A step below the bottom of the range changes nothing, so the repaint count stays at 1
        // instead of rising to 2.
        left->Step(-1); // stays at the bottom of the range, nothing to repaint
        QCOMPARE(child<QLineEdit>(page, "left")->text(), QStringLiteral("0"));
        QCOMPARE(f.repaints, 1);
        child<CValueSpinCtrl>(page, "topSpin")->Step(3);
        QCOMPARE(f.app->looks().mainTitle.top, 18);
        QCOMPARE(f.repaints, 2);
        page.sheetClosing();
    }
    QCOMPARE(f.styleValue("MAINTITLESTYLE", "LEFT"), std::string("0"));
    QCOMPARE(f.styleValue("MAINTITLESTYLE", "TOP"), std::string("18"));
    // The other areas take what is set, 0 included.
    CPpTitle prompt(f.context);
    child<QLineEdit>(prompt, "width")->setText(QStringLiteral("0"));
    QCOMPARE(f.app->looks().prompt.width, 0);
}

// Starting at 2995 with a step of 10, one step clamps to the 3000 limit and a second step leaves
// it there, so the file later holds 3000, not 3005.
void StylePagesTest::listPageStepsByTenUpToItsLimit() {
    SheetFixture f;
    f.app->looks().list.left = 2995;
    CPpLotty page(f.context);
    auto* left = child<CValueSpinCtrl>(page, "leftSpin");
    QCOMPARE(left->step(), 10.0);
    QCOMPARE(child<CValueSpinCtrl>(page, "fontSizeSpin")->step(), 1.0);
    left->Step(1);
    QCOMPARE(f.app->looks().list.left, 3000);
    left->Step(1);
    QCOMPARE(child<QLineEdit>(page, "left")->text(), QStringLiteral("3000"));
    // Keyboard: the arrow keys in the read-only edit step too.
    auto* height = child<QLineEdit>(page, "height");
    QTest::keyClick(height, Qt::Key_Down);
    QCOMPARE(f.app->looks().list.height, 35);
    page.sheetClosing();
    QCOMPARE(f.styleValue("LISTSTYLE", "LEFT"), std::string("3000"));
    QCOMPARE(f.styleValue("LISTSTYLE", "HEIGHT"), std::string("35"));
}

// Clearing the title leaves the screen with the last non-empty text, yet the file receives an
// empty MAINTITLE. The CRLF on both sides of the search makes sure it matches a whole line.
void StylePagesTest::titleTextEmptyKeepsTheScreenSavesEmpty() {
    SheetFixture f;
    CPpMainTitle page(f.context);
    auto* title = child<QLineEdit>(page, "titleText");
    title->setText(QStringLiteral("新春联欢"));
    QCOMPARE(f.app->looks().mainTitleText, Gbk::fromUtf8("新春联欢"));
    title->clear();
    QCOMPARE(f.app->looks().mainTitleText, Gbk::fromUtf8("新春联欢"));
    page.sheetClosing();
    const std::string file = f.readFile("zanvor.ini");
    QVERIFY(file.find("\r\nMAINTITLE=\r\n") != std::string::npos);
    // The style keys come first, and the template's comments survive.
    QVERIFY(file.find(Gbk::fromUtf8(";总标题样式")) != std::string::npos);
}

// A box left at its starting index writes no key at all. Each change writes the upper-case word,
// and the fixture's lower-case "classic" is still read as index 1.
void StylePagesTest::drawModeIsSavedOnlyWhenChanged() {
    SheetFixture f;
    {
        CPpMainTitle page(f.context);
        QCOMPARE(child<QComboBox>(page, "drawMode")->currentIndex(), 0); // fair: no key
        page.sheetClosing();
        QCOMPARE(f.styleValue("SYSTEM", "DRAWMODE"), std::string());
    }
    {
        CPpMainTitle page(f.context);
        child<QComboBox>(page, "drawMode")->setCurrentIndex(1);
        page.sheetClosing();
        QCOMPARE(f.styleValue("SYSTEM", "DRAWMODE"), std::string("CLASSIC"));
    }
    SheetFixture classic("[SYSTEM]\r\nDRAWMODE=classic\r\n");
    CPpMainTitle page(classic.context);
    QCOMPARE(child<QComboBox>(page, "drawMode")->currentIndex(), 1);
    child<QComboBox>(page, "drawMode")->setCurrentIndex(0);
    page.sheetClosing();
    QCOMPARE(classic.styleValue("SYSTEM", "DRAWMODE"), std::string("FAIR"));
}

// Same pattern for the announce box: "1" in the file reads as checked, and after sheetClosing the
// live setting follows the saved ON or OFF.
void StylePagesTest::announceIsSavedOnlyWhenChangedAndGoesLive() {
    SheetFixture f;
    {
        CPpMainTitle page(f.context);
        QVERIFY(!child<QCheckBox>(page, "announce")->isChecked()); // no key: quiet
        page.sheetClosing();
        QCOMPARE(f.styleValue("SYSTEM", "ANNOUNCE"), std::string());
    }
    {
        CPpMainTitle page(f.context);
        child<QCheckBox>(page, "announce")->setChecked(true);
        page.sheetClosing();
        QCOMPARE(f.styleValue("SYSTEM", "ANNOUNCE"), std::string("ON"));
        QVERIFY(f.app->announce().on); // the running show speaks at once
    }
    SheetFixture speaking("[SYSTEM]\r\nANNOUNCE=1\r\n");
    CPpMainTitle page(speaking.context);
    QVERIFY(child<QCheckBox>(page, "announce")->isChecked());
    child<QCheckBox>(page, "announce")->setChecked(false);
    page.sheetClosing();
    QCOMPARE(speaking.styleValue("SYSTEM", "ANNOUNCE"), std::string("OFF"));
    QVERIFY(!speaking.app->announce().on);
}

// Unlike fill screen, ticking the clicker box changes nothing live until sheetClosing. "yes" in
// the file counts as on.
void StylePagesTest::clickerIsSavedOnlyWhenChangedAndGoesLive() {
    SheetFixture f;
    {
        CPpMainTitle page(f.context);
        QVERIFY(!child<QCheckBox>(page, "clickerKeys")->isChecked()); // no key: off
        page.sheetClosing();
        QCOMPARE(f.styleValue("SYSTEM", "CLICKER"), std::string());
    }
    {
        CPpMainTitle page(f.context);
        child<QCheckBox>(page, "clickerKeys")->setChecked(true);
        QVERIFY(!f.app->clickerKeys().on); // kept when the sheet closes
        page.sheetClosing();
        QCOMPARE(f.styleValue("SYSTEM", "CLICKER"), std::string("ON"));
        QVERIFY(f.app->clickerKeys().on); // the running show takes the keys at once
    }
    SheetFixture clicking("[SYSTEM]\r\nCLICKER=yes\r\n");
    CPpMainTitle page(clicking.context);
    QVERIFY(child<QCheckBox>(page, "clickerKeys")->isChecked());
    child<QCheckBox>(page, "clickerKeys")->setChecked(false);
    page.sheetClosing();
    QCOMPARE(clicking.styleValue("SYSTEM", "CLICKER"), std::string("OFF"));
    QVERIFY(!clicking.app->clickerKeys().on);
}

// The screen list: the primary (the default) first, then each screen by its
// place; a choice is written by the screen's name and moves the show; a name
// the style file holds that is not connected now stays the choice.
void StylePagesTest::showScreenIsSavedOnlyWhenChangedAndMovesTheShow() {
    // Declared outside every fixture so the count accumulates: 0 when nothing is chosen, 1 after
    // choosing screen 1, still 1 when the missing HDMI-1 is only kept, and 2 after switching back
    // to the default.
    int moves = 0;
    {
        SheetFixture f;
        f.context.moveShow = [&moves] { ++moves; };
        CPpMainTitle page(f.context);
        QComboBox* screen = child<QComboBox>(page, "showScreen");
        QCOMPARE(entries(*screen),
                 QStringList({QStringLiteral("主屏幕（默认）"),
                              QStringLiteral("屏幕 1：show，1280×1024，主屏幕")}));
        QCOMPARE(screen->currentIndex(), 0);
        page.sheetClosing();
        QCOMPARE(f.styleValue("SYSTEM", "SCREEN"), std::string());
        QCOMPARE(moves, 0);
    }
    {
        SheetFixture f;
        f.context.moveShow = [&moves] { ++moves; };
        CPpMainTitle page(f.context);
        child<QComboBox>(page, "showScreen")->setCurrentIndex(1);
        QCOMPARE(moves, 0); // when the sheet closes
        page.sheetClosing();
        QCOMPARE(f.styleValue("SYSTEM", "SCREEN"), std::string("show"));
        QCOMPARE(f.app->showScreen(), std::string("show"));
        QCOMPARE(moves, 1);
    }
    // This fixture outlives the next block, so the last page reads the same app and file the first
    // one closed.
    SheetFixture away("[SYSTEM]\r\nSCREEN=HDMI-1\r\n");
    away.context.moveShow = [&moves] { ++moves; };
    {
        CPpMainTitle page(away.context);
        QComboBox* screen = child<QComboBox>(page, "showScreen");
        QCOMPARE(screen->currentText(), QStringLiteral("HDMI-1（现在没有连接）"));
        page.sheetClosing();
        QCOMPARE(away.styleValue("SYSTEM", "SCREEN"), std::string("HDMI-1"));
        QCOMPARE(moves, 1);
    }
    CPpMainTitle page(away.context);
    child<QComboBox>(page, "showScreen")->setCurrentIndex(0);
    page.sheetClosing();
    QCOMPARE(away.styleValue("SYSTEM", "SCREEN"), std::string());
    QCOMPARE(away.app->showScreen(), std::string());
    QCOMPARE(moves, 2);
}

// The show follows the box at once (it is told to lay itself out and repaint);
// the file keeps the key as it was unless the box ends changed.
void StylePagesTest::fillScreenGoesLiveAndIsSavedOnlyWhenChanged() {
    // Fill screen goes live as soon as the box is ticked, and the show is repainted. The saved key
    // depends only on whether the box ends up different from where it started.
    SheetFixture f;
    {
        CPpMainTitle page(f.context);
        QVERIFY(!child<QCheckBox>(page, "fillScreen")->isChecked()); // no key: the old layout
        page.sheetClosing();
        QCOMPARE(f.styleValue("SYSTEM", "FILLSCREEN"), std::string());
    }
    {
        CPpMainTitle page(f.context);
        const int repaints = f.repaints;
        child<QCheckBox>(page, "fillScreen")->setChecked(true);
        QVERIFY(f.app->fillScreen().on);
        QVERIFY(f.repaints > repaints);
        child<QCheckBox>(page, "fillScreen")->setChecked(false);
        // Off and then on again still ends different from the starting state with no key, so ON is
        // written.
        child<QCheckBox>(page, "fillScreen")->setChecked(true);
        page.sheetClosing();
        QCOMPARE(f.styleValue("SYSTEM", "FILLSCREEN"), std::string("ON"));
    }
    SheetFixture filling("[SYSTEM]\r\nFILLSCREEN=yes\r\n");
    {
        CPpMainTitle page(filling.context);
        QVERIFY(child<QCheckBox>(page, "fillScreen")->isChecked());
        child<QCheckBox>(page, "fillScreen")->setChecked(false);
        // Here the box ends as it began, so the file keeps its own spelling "yes" instead of being
        // rewritten as ON.
        child<QCheckBox>(page, "fillScreen")->setChecked(true);
        page.sheetClosing();
        QCOMPARE(filling.styleValue("SYSTEM", "FILLSCREEN"), std::string("yes")); // unchanged
    }
    CPpMainTitle page(filling.context);
    child<QCheckBox>(page, "fillScreen")->setChecked(false);
    QVERIFY(!filling.app->fillScreen().on);
    page.sheetClosing();
    QCOMPARE(filling.styleValue("SYSTEM", "FILLSCREEN"), std::string("OFF"));
}

// The page must be on screen so that the button's click opens a real modal colour dialog.
void StylePagesTest::colourAndFontGoLive() {
    SheetFixture f;
    CPpLotty page(f.context);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // The operator picks a colour in the colour dialog.
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->accept();
    });
    QTest::mouseClick(child<QPushButton>(page, "colourButton"), Qt::LeftButton);
    // The colour is stored as 0x00BBGGRR: red 10 = 0x0A in the low byte, green 20 = 0x14, blue 30
    // = 0x1E in the high byte. The file writes it back as "10,20,30".
    QCOMPARE(f.app->looks().list.color, std::uint32_t{0x001E140A});
    QCOMPARE(child<CColorSwatch>(page, "swatch")->color(), QColor(10, 20, 30));
    QCOMPARE(f.repaints, 1);
    // A cancelled colour dialog changes nothing.
    QTimer::singleShot(0, this, [] { QApplication::activeModalWidget()->close(); });
    QTest::mouseClick(child<QPushButton>(page, "colourButton"), Qt::LeftButton);
    QCOMPARE(f.app->looks().list.color, std::uint32_t{0x001E140A});
    QCOMPARE(f.repaints, 1);

    auto* fonts = child<CFontNameCombo>(page, "fontName");
    QVERIFY(fonts->count() > 0);
    // The last font in the list is chosen, and the live setting stores its GBK bytes.
    const int last = fonts->count() - 1;
    fonts->setCurrentIndex(last);
    QCOMPARE(f.app->looks().list.fontName, QtText::toGbk(fonts->itemText(last)));
    page.sheetClosing();
    QCOMPARE(f.styleValue("LISTSTYLE", "FONTCOLOR"), std::string("10,20,30"));
    QCOMPARE(f.styleValue("LISTSTYLE", "FONTNAME"), QtText::toGbk(fonts->itemText(last)));
}

// Both cases check that a font name the combo cannot match to an installed family survives
// sheetClosing byte for byte.
void StylePagesTest::fontNotInstalledIsKept() {
    {
        // 黑体 is a name the show maps to an installed face, not a family
        // itself: the list offers it, selected, and it is kept as written.
        SheetFixture f;
        // Guards the premise: if 黑体 were a real family here, the case would not test the mapped
        // path.
        QVERIFY(!QFontDatabase::families().contains(QStringLiteral("黑体")));
        CPpTitle page(f.context);
        auto* fonts = child<CFontNameCombo>(page, "fontName");
        QCOMPARE(fonts->currentText(), QStringLiteral("黑体"));
        page.sheetClosing();
        QCOMPARE(f.styleValue("TITLESTYLE", "FONTNAME"), Gbk::fromUtf8("黑体"));
    }
    // A face this machine has in no form selects nothing and is kept as written.
    SheetFixture f(Gbk::fromUtf8("[TITLESTYLE]\r\nFONTNAME=华康少女体\r\n"));
    CPpTitle page(f.context);
    QCOMPARE(child<CFontNameCombo>(page, "fontName")->currentIndex(), -1);
    page.sheetClosing();
    QCOMPARE(f.styleValue("TITLESTYLE", "FONTNAME"), Gbk::fromUtf8("华康少女体"));
}

// With no image folder, the list holds only the 自定义 entry.
void StylePagesTest::backgroundListFromImageFolder() {
    SheetFixture f;
    {
        CPpTitle page(f.context);
        QCOMPARE(entries(*child<QComboBox>(page, "background")), QStringList{"自定义"});
    }
    const fs::path image = f.folder / "image";
    savePicture(image / "stage.jpg", Qt::red, "JPG");
    savePicture(image / "stage.png", Qt::blue, "PNG");
    savePicture(image / "deep" / "Hall.BMP", Qt::green, "BMP");
    WriteBytes(image / "notes.txt", "x");
    // Pictures are found in subfolders and regardless of extension case, while the .txt file is
    // skipped. Entries are shown without extension, so stage.jpg and stage.png both appear as
    // "stage", and 自定义 stays last.
    CPpTitle page(f.context);
    auto* combo = child<QComboBox>(page, "background");
    QCOMPARE(combo->currentIndex(), -1);
    QStringList names = entries(*combo);
    QCOMPARE(names.takeLast(), QStringLiteral("自定义"));
    names.sort();
    QCOMPARE(names, (QStringList{"Hall", "stage", "stage"}));
    std::vector<fs::path> found = CPpTitle::findPictures(image);
    QCOMPARE(found.size(), std::size_t{3});
}

void StylePagesTest::backgroundChoice() {
    SheetFixture f;
    const fs::path image = f.folder / "image";
    savePicture(image / "blue.png", Qt::blue, "PNG");
    WriteBytes(image / "broken.jpg", "not a picture");
    CPpTitle page(f.context);
    auto* combo = child<QComboBox>(page, "background");
    const int blue = combo->findText(QStringLiteral("blue"));
    const int broken = combo->findText(QStringLiteral("broken"));

    // activated is emitted directly, the way a user pick sends it. Each background the page shows
    // is recorded by the fixture.
    emit combo->activated(blue);
    QCOMPARE(f.backgrounds.size(), std::size_t{1});
    QCOMPARE(f.backgrounds.back().pixelColor(5, 5), QColor(Qt::blue));

    // A picture that fails to load keeps the previous background.
    emit combo->activated(broken);
    QCOMPARE(f.backgrounds.size(), std::size_t{1});
    QCOMPARE(f.messages.size(), std::size_t{1});
}

// The image folder does not exist yet, so it is created on demand. The copy must match the source
// byte for byte before the picture is shown.
void StylePagesTest::customBackgroundIsCopiedIntoImage() {
    SheetFixture f;
    TempFolder elsewhere;
    savePicture(elsewhere / "红幕.jpg", Qt::red, "JPG");
    CPpTitle page(f.context);
    QVERIFY(!fs::exists(f.folder / "image"));
    QVERIFY(page.useCustomBackground(elsewhere / "红幕.jpg"));
    QCOMPARE(ReadBytes(f.folder / "image/红幕.jpg"), ReadBytes(elsewhere / "红幕.jpg"));
    QCOMPARE(f.backgrounds.size(), std::size_t{1});
    // Red above 200 rather than exactly 255 allows for JPG's lossy colours.
    QCOMPARE(f.backgrounds.back().pixelColor(5, 5).red() > 200, true);

    // The copy fails (image/ is a file): the operator is told, nothing changes.
    SheetFixture g;
    // A plain file named image blocks the folder, so the copy fails. The call returns false,
    // nothing is shown, and one message tells the operator.
    WriteBytes(g.folder / "image", "a file in the way");
    CPpTitle other(g.context);
    QVERIFY(!other.useCustomBackground(elsewhere / "红幕.jpg"));
    QVERIFY(g.backgrounds.empty());
    QCOMPARE(g.messages.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(g.messages[0]).contains(QStringLiteral("无法复制")));
}

// QTEST_MAIN creates the application and runs the slots in declared order. The .moc include is
// needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(StylePagesTest)
#include "tst_StylePages.moc"
