/*
 * Checks PrizeTable against lottery.ini. load() reads [SYSTEM] COUNT and MAXPERCOUNT and the
 * sections NO1 to NOn into PrizeRecords in draw order. save() writes the records back whole, and
 * saveProgress() writes the file after one turn of the first prize. saveProgress leaves the
 * in-memory records unchanged, so drawOneTurn and the tests call load() after it to see the turn.
 * Files are checked byte for byte or through ProfileDocument.
 */
#include "settings/PrizeTable.h"

#include "AppTestSupport.h"
#include "settings/ProfileDocument.h"
#include "settings/Templates.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class PrizeTableTest : public AppFolderTest {
protected:
    std::filesystem::path prizeFile() const { return file("lottery.ini"); }
    // Rereads the bytes on every call, so each check sees the file as the last save left it.
    ProfileDocument fileNow() const { return ProfileDocument(ReadBytes(prizeFile())); }

    std::vector<std::string> names(const PrizeTable& table) const {
        std::vector<std::string> out;
        for (const PrizeRecord& r : table.records()) {
            out.push_back(Gbk::toUtf8(r.name));
        }
        return out;
    }

    // One turn as the draw makes it: the current prize gives perCount winners;
    // a prize left without winners leaves the table before the save; the file
    // is written and read back.
    void drawOneTurn(PrizeTable& table) {
        // Copied, because load() below replaces the records a reference would point into.
        const PrizeRecord current = table.records().front();
        // As the tests below show, the first argument is taken off the first prize's TOTALCOUNT
        // and the second is stored as its CURINDEX. For example, the template's 鼓励奖 (30 total, 5
        // per, 0 drawn) gives saveProgress(5, 5), leaving TOTALCOUNT=25 and CURINDEX=5.
        ASSERT_TRUE(table.saveProgress(current.perCount, current.drawnCount + current.perCount));
        table.load();
    }
};

// Builds an expected record from a UTF-8 name and image through setName and setImage.
PrizeRecord record(const char* nameUtf8, int total, int per, int drawn, const char* image) {
    PrizeRecord r;
    r.setName(gbk(nameUtf8));
    r.totalCount = total;
    r.perCount = per;
    r.drawnCount = drawn;
    r.setImage(gbk(image));
    return r;
}

} // namespace

TEST_F(PrizeTableTest, TemplateLoadsFivePrizesInDrawOrder) {
    WriteBytes(prizeFile(), Templates::PrizeTemplate());
    PrizeTable table(prizeFile());
    table.load();
    const std::vector<PrizeRecord> expected = {
        record("鼓励奖", 30, 5, 0, "蓝牙耳机.png"), record("三等奖", 20, 4, 0, "行李箱.png"),
        record("二等奖", 15, 5, 0, "ipad.png"),     record("一等奖", 10, 5, 0, "iphone.png"),
        record("特等奖", 2, 1, 0, "单反相机.png"),
    };
    EXPECT_EQ(names(table),
              (std::vector<std::string>{"鼓励奖", "三等奖", "二等奖", "一等奖", "特等奖"}));
    EXPECT_EQ(table.records(), expected);
    // 6 comes from the template's MAXPERCOUNT=6, and 77 is 30 + 20 + 15 + 10 + 2.
    EXPECT_EQ(table.listRowCount(), 6);
    EXPECT_EQ(table.totalRemaining(), 77);
    EXPECT_EQ(table.lastPrizeName(), gbk("特等奖"));
}

TEST_F(PrizeTableTest, OneTurnRewritesTheWholeFile) {
    WriteBytes(prizeFile(), Templates::PrizeTemplate());
    PrizeTable table(prizeFile());
    table.load();
    drawOneTurn(table);
    // The whole file is written anew from the records: [SYSTEM] with COUNT and MAXPERCOUNT, then
    // five keys per prize in a fixed order. Only 鼓励奖 changed, from 30 to 25 with CURINDEX 5.
    const std::string expected = gbk(
        "[SYSTEM]\r\nCOUNT=5\r\nMAXPERCOUNT=6\r\n"
        "[NO1]\r\nNAME=鼓励奖\r\nTOTALCOUNT=25\r\nPERCOUNT=5\r\nCURINDEX=5\r\nIMAGE=蓝牙耳机."
        "png\r\n"
        "[NO2]\r\nNAME=三等奖\r\nTOTALCOUNT=20\r\nPERCOUNT=4\r\nCURINDEX=0\r\nIMAGE=行李箱.png\r\n"
        "[NO3]\r\nNAME=二等奖\r\nTOTALCOUNT=15\r\nPERCOUNT=5\r\nCURINDEX=0\r\nIMAGE=ipad.png\r\n"
        "[NO4]\r\nNAME=一等奖\r\nTOTALCOUNT=10\r\nPERCOUNT=5\r\nCURINDEX=0\r\nIMAGE=iphone.png\r\n"
        "[NO5]\r\nNAME=特等奖\r\nTOTALCOUNT=2\r\nPERCOUNT=1\r\nCURINDEX=0\r\nIMAGE=单反相机."
        "png\r\n");
    EXPECT_EQ(ReadBytes(prizeFile()), expected); // comments and the label line are gone
    EXPECT_EQ(table.records().front(), record("鼓励奖", 25, 5, 5, "蓝牙耳机.png"));
    // 72 is the template's 77 less the 5 drawn.
    EXPECT_EQ(table.totalRemaining(), 72);
}

TEST_F(PrizeTableTest, ShowRunsFromTemplateToExhausted) {
    WriteBytes(prizeFile(), Templates::PrizeTemplate());
    PrizeTable table(prizeFile());
    table.load();
    // Six turns of 5 use up 鼓励奖's 30 places, so it leaves. The rest move up one section (NO1
    // becomes 三等奖) and NO5 reads empty; 47 is 20 + 15 + 10 + 2.
    for (int turn = 1; turn <= 6; ++turn) {
        drawOneTurn(table);
    }
    EXPECT_EQ(fileNow().value("SYSTEM", "COUNT"), "4");
    EXPECT_EQ(fileNow().value("NO1", "NAME"), gbk("三等奖"));
    EXPECT_EQ(fileNow().value("NO1", "CURINDEX"), "0");
    EXPECT_EQ(fileNow().value("NO5", "NAME"), "");
    EXPECT_EQ(names(table), (std::vector<std::string>{"三等奖", "二等奖", "一等奖", "特等奖"}));
    EXPECT_EQ(table.totalRemaining(), 47);

    int turns = 6;
    // The bound of 100 turns ends the loop if a turn ever failed to shrink the table.
    while (!table.empty() && turns < 100) {
        drawOneTurn(table);
        ++turns;
    }
    // Turns per prize are total over per: 30/5, 20/4, 15/5, 10/5 and 2/1.
    EXPECT_EQ(turns, 6 + 5 + 3 + 2 + 2);
    EXPECT_EQ(ReadBytes(prizeFile()), "[SYSTEM]\r\nCOUNT=0\r\nMAXPERCOUNT=6\r\n");
    EXPECT_EQ(table.totalRemaining(), 0);
    EXPECT_EQ(table.lastPrizeName(), gbk("特等奖")); // kept from the last load that had prizes
}

TEST_F(PrizeTableTest, EditedRowCountHoldsUntilTheNextSave) {
    std::string edited = Templates::PrizeTemplate();
    edited.replace(edited.find("MAXPERCOUNT=6"), 13, "MAXPERCOUNT=8");
    WriteBytes(prizeFile(), edited);
    PrizeTable table(prizeFile());
    table.load();
    EXPECT_EQ(table.listRowCount(), 8);
    // The save writes MAXPERCOUNT=6 though 8 was loaded, while the table keeps reporting 8 until
    // load() reads the file again.
    ASSERT_TRUE(table.saveProgress(5, 5));
    EXPECT_EQ(table.listRowCount(), 8);
    EXPECT_EQ(fileNow().value("SYSTEM", "MAXPERCOUNT"), "6");
    table.load();
    EXPECT_EQ(table.listRowCount(), 6);
}

TEST_F(PrizeTableTest, RowCountDefaultsToSixWhenEmpty) {
    WriteBytes(prizeFile(), "[SYSTEM]\r\nCOUNT=1\r\nMAXPERCOUNT=\r\n[NO1]\r\nNAME=x\r\n");
    PrizeTable table(prizeFile());
    table.load();
    EXPECT_EQ(table.listRowCount(), 6);
}

// COUNT=3 caps the read: only NO1 to NO3 load (10 + 20 + 30 = 60 remaining). save() rewrites from
// those three records, so NO4 and NO5 vanish from the file.
TEST_F(PrizeTableTest, SectionsAboveCountAreNeverReadAndDropOnSave) {
    std::string text = "[SYSTEM]\r\nCOUNT=3\r\n";
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        text += "[NO" + n + "]\r\nNAME=P" + n + "\r\nTOTALCOUNT=" + n + "0\r\nPERCOUNT=1\r\n";
    }
    WriteBytes(prizeFile(), text);
    PrizeTable table(prizeFile());
    table.load();
    EXPECT_EQ(names(table), (std::vector<std::string>{"P1", "P2", "P3"}));
    EXPECT_EQ(table.totalRemaining(), 60);
    EXPECT_EQ(table.lastPrizeName(), "P3");
    ASSERT_TRUE(table.save());
    const std::string saved = ReadBytes(prizeFile());
    EXPECT_EQ(saved.find("[NO4]"), std::string::npos);
    EXPECT_EQ(saved.find("[NO5]"), std::string::npos);
    EXPECT_EQ(fileNow().value("SYSTEM", "COUNT"), "3");
}

// COUNT=3 with only NO1 present: the missing sections become default records. lastPrizeName comes
// from the empty third record, and only NO1's 4 places count.
TEST_F(PrizeTableTest, CountAboveTheSectionsPresentGivesEmptyRecords) {
    WriteBytes(prizeFile(), "[SYSTEM]\r\nCOUNT=3\r\n[NO1]\r\nNAME=A\r\nTOTALCOUNT=4\r\n");
    PrizeTable table(prizeFile());
    table.load();
    ASSERT_EQ(table.records().size(), 3u);
    EXPECT_EQ(table.records()[1], PrizeRecord());
    EXPECT_EQ(table.records()[2], PrizeRecord());
    EXPECT_EQ(table.lastPrizeName(), "");
    EXPECT_EQ(table.totalRemaining(), 4);
}

TEST_F(PrizeTableTest, SaveKeepsDrawnCountsWhileProgressStoresZeroForOthers) {
    PrizeTable table(prizeFile());
    // records() hands out the table's own list, so the test sets records directly without any
    // file.
    table.records() = {record("一", 10, 2, 3, "a.png"), record("二", 8, 4, 4, "")};
    ASSERT_TRUE(table.save());
    EXPECT_EQ(fileNow().value("NO1", "CURINDEX"), "3");
    EXPECT_EQ(fileNow().value("NO2", "CURINDEX"), "4");
    EXPECT_EQ(fileNow().value("NO1", "TOTALCOUNT"), "10");
    EXPECT_EQ(fileNow().value("NO2", "IMAGE"), "");

    // saveProgress acts on the first record only, leaving 10 - 4 = 6 places with CURINDEX 7. Every
    // other prize is written with CURINDEX 0 and its TOTALCOUNT unchanged, whereas save() kept
    // NO2's 4.
    ASSERT_TRUE(table.saveProgress(4, 7));
    EXPECT_EQ(fileNow().value("NO1", "CURINDEX"), "7");
    EXPECT_EQ(fileNow().value("NO1", "TOTALCOUNT"), "6");
    EXPECT_EQ(fileNow().value("NO2", "CURINDEX"), "0");
    EXPECT_EQ(fileNow().value("NO2", "TOTALCOUNT"), "8");
    EXPECT_EQ(table.records()[0].totalCount, 10); // the table itself waits for the reload
}

// Two prizes may share a name: a turn of the first never uses up places of
// the second, before or after the first is used up.
TEST_F(PrizeTableTest, OnlyTheCurrentPrizeAdvancesWhateverItsName) {
    PrizeTable table(prizeFile());
    // The first turn takes 2 of the first 奖's 4 places. The second takes the last 2, so that prize
    // leaves and 5 + 6 = 11 remain, with the later 奖 untouched at 6 and 0 drawn.
    table.records() = {record("奖", 4, 2, 0, ""), record("别的", 5, 1, 0, ""),
                       record("奖", 6, 3, 0, "")};
    ASSERT_TRUE(table.saveProgress(2, 2));
    table.load();
    ASSERT_EQ(table.records().size(), 3u);
    EXPECT_EQ(table.records()[0].totalCount, 2);
    EXPECT_EQ(table.records()[0].drawnCount, 2);
    EXPECT_EQ(table.records()[1].totalCount, 5);
    EXPECT_EQ(table.records()[2].totalCount, 6);
    EXPECT_EQ(table.records()[2].drawnCount, 0);

    ASSERT_TRUE(table.saveProgress(2, 4)); // the first is used up and leaves
    table.load();
    ASSERT_EQ(table.records().size(), 2u);
    EXPECT_EQ(names(table), (std::vector<std::string>{"别的", "奖"}));
    EXPECT_EQ(table.records()[1].totalCount, 6);
    EXPECT_EQ(table.records()[1].drawnCount, 0);
    EXPECT_EQ(table.totalRemaining(), 11);
}

TEST_F(PrizeTableTest, OverlongNameAndImageAreCutAtACharacterBoundary) {
    std::string jiang30;
    for (int i = 0; i < 30; ++i) {
        jiang30 += gbk("奖");
    }
    const std::string image = std::string(200, 'x') + jiang30 + ".png"; // 264 bytes
    WriteBytes(prizeFile(), "[SYSTEM]\r\nCOUNT=2\r\n[NO1]\r\nNAME=" + jiang30 +
                                "\r\nIMAGE=" + image + "\r\n[NO2]\r\nNAME=a" + jiang30 + "\r\n");
    PrizeTable table(prizeFile());
    table.load();
    // Each 奖 is two GBK bytes, so jiang30 is 60 bytes. The name alone keeps 50 bytes while "a"
    // plus it keeps 51: the cut falls after 51 bytes, or one byte earlier when that would leave
    // half a 奖. The image keeps 254 bytes, 200 'x' and 27 whole 奖.
    EXPECT_EQ(table.records()[0].name, jiang30.substr(0, 50));
    EXPECT_EQ(table.records()[1].name, "a" + jiang30.substr(0, 50));
    EXPECT_EQ(table.records()[0].image, image.substr(0, 254));
    EXPECT_EQ(table.lastPrizeName(), "a" + jiang30.substr(0, 50));
}

TEST_F(PrizeTableTest, MissingFileEmptiesTheTableButKeepsTheRest) {
    WriteBytes(prizeFile(), Templates::PrizeTemplate());
    PrizeTable table(prizeFile());
    table.load();
    std::filesystem::remove(prizeFile());
    // Loading a missing file empties the records but keeps the row count and last name from the
    // earlier load, and creates no file.
    table.load();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.totalRemaining(), 0);
    EXPECT_EQ(table.listRowCount(), 6);
    EXPECT_EQ(table.lastPrizeName(), gbk("特等奖"));
    EXPECT_FALSE(std::filesystem::exists(prizeFile()));

    // A table whose only load found no file reports 0 rows and no last name; the 6 for an empty
    // MAXPERCOUNT comes only from a file that was read.
    PrizeTable fresh(prizeFile());
    fresh.load();
    EXPECT_EQ(fresh.listRowCount(), 0);
    EXPECT_EQ(fresh.lastPrizeName(), "");
}
