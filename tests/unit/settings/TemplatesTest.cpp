/*
 * Pins Templates::StyleTemplate and Templates::PrizeTemplate byte for byte against GBK text typed
 * here as UTF-8 lines. It also shows that ProfileDocument skips the prize template's line with no
 * '=' and returns an empty string for absent keys.
 */
#include "settings/Templates.h"

#include "base/Gbk.h"
#include "settings/ProfileDocument.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace {

// The expected files, typed here line by line and converted to GBK.
std::string gbkLines(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* line : lines) {
        // Every line ends in \r\n, the last one included, so each template must end with a line
        // break.
        out += Gbk::fromUtf8(line) + "\r\n";
    }
    return out;
}

} // namespace

TEST(Templates, StyleTemplateIsByteExact) {
    const std::string expected = gbkLines({
        ";奖项设置",
        "[SYSTEM]",
        "MAINTITLE=泽岚信息元旦晚会抽奖",
        "LOTTERYFILE=抽奖名单.txt",
        ";总标题样式",
        "[MAINTITLESTYLE]",
        "FONTCOLOR=255,255,99",
        "FONTNAME=黑体",
        "FONTSIZE=55",
        "LEFT=140",
        "WIDTH=750",
        "TOP=15",
        "HEIGHT=70",
        ";标题样式",
        "[TITLESTYLE]",
        "FONTCOLOR=255,255,0",
        "FONTNAME=黑体",
        "FONTSIZE=60",
        "LEFT=210",
        "WIDTH=490",
        "TOP=140",
        "HEIGHT=50",
        "[LISTSTYLE]",
        "FONTCOLOR=255,255,100",
        "FONTNAME=黑体",
        "FONTSIZE=55",
        "LEFT=250",
        "WIDTH=410",
        "TOP=240",
        "HEIGHT=45",
    });
    // A length mismatch means the typed list itself is off, and the fatal check stops the test
    // before the larger comparison.
    ASSERT_EQ(expected.size(), 420u);
    // This side uses the same converter as the expected text, so the literal bytes below check the
    // converter independently.
    EXPECT_EQ(Templates::StyleTemplate(), expected);
    // std::filesystem::u8path(";奖项设置") CR LF in code page 936, checked byte by byte.
    EXPECT_EQ(Templates::StyleTemplate().substr(0, 11),
              "\x3B\xBD\xB1\xCF\xEE\xC9\xE8\xD6\xC3\x0D\x0A");
}

TEST(Templates, PrizeTemplateIsByteExact) {
    // The 第一个 line sits inside SYSTEM with no '=', and the last test shows readers skip it.
    const std::string expected = gbkLines({
        ";奖项设置",     "[SYSTEM]",    "COUNT=5",
        "MAXPERCOUNT=6", "第一个",      "[NO1]",
        ";奖项名称",     "NAME=鼓励奖", "TOTALCOUNT=30",
        "PERCOUNT=5",    "CURINDEX=0",  "IMAGE=蓝牙耳机.png",
        "[NO2]",         "NAME=三等奖", "TOTALCOUNT=20",
        "PERCOUNT=4",    "CURINDEX=0",  "IMAGE=行李箱.png",
        "[NO3]",         "NAME=二等奖", "TOTALCOUNT=15",
        "PERCOUNT=5",    "CURINDEX=0",  "IMAGE=ipad.png",
        "[NO4]",         "NAME=一等奖", "TOTALCOUNT=10",
        "PERCOUNT=5",    "CURINDEX=0",  "IMAGE=iphone.png",
        "[NO5]",         "NAME=特等奖", "TOTALCOUNT=2",
        "PERCOUNT=1",    "CURINDEX=0",  "IMAGE=单反相机.png",
    });
    ASSERT_EQ(expected.size(), 450u);
    EXPECT_EQ(Templates::PrizeTemplate(), expected);
}

TEST(Templates, LabelLineOfThePrizeTemplateIsIgnoredByReaders) {
    const ProfileDocument doc(Templates::PrizeTemplate());
    EXPECT_EQ(doc.value("SYSTEM", "MAXPERCOUNT"), "6");
    // Looking up the label line's text as a key gives an empty string, the same result as the
    // absent WINNERFILE key of the style template below.
    EXPECT_EQ(doc.value("SYSTEM", Gbk::fromUtf8("第一个")), "");
    EXPECT_EQ(doc.value("NO1", "NAME"), Gbk::fromUtf8("鼓励奖"));
    EXPECT_EQ(ProfileDocument(Templates::StyleTemplate()).value("SYSTEM", "WINNERFILE"), "");
}
