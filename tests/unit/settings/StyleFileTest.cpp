/*
 * Checks how CLotteryApp reads and writes the display settings kept in zanvor.ini in the test
 * folder that AppFolderTest provides. Each test writes raw bytes to that folder and builds an app
 * on it. It then calls LoadDisplaySettings or one of the Save writers and compares looks() and
 * folder() values, or the file's bytes. Text is compared in GBK, so every expected Chinese literal
 * goes through gbk() first. The load tests separate template values, reader defaults for empty
 * keys, and the constructed values kept when no file exists. The write tests cover in-place edits,
 * appended keys and a full round trip.
 */
#include "AppTestSupport.h"
#include "settings/ProfileDocument.h"
#include "settings/Templates.h"
#include "settings/ValueSyntax.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using ValueSyntax::Rgb;

namespace {

// Builds an expected TextAreaStyle from a UTF-8 font name, converting the name to GBK so it
// compares equal to what the loader reads from the file.
TextAreaStyle style(const char* fontUtf8, int size, std::uint32_t colour, int left, int top,
                    int width, int height) {
    TextAreaStyle s;
    s.fontName = gbk(fontUtf8);
    s.fontSize = size;
    s.color = colour;
    s.left = left;
    s.top = top;
    s.width = width;
    s.height = height;
    return s;
}

// Replaces the first whole line `from` (at or after `after`) by `to`, to build
// expected files from the template.
void replaceLine(std::string& text, const char* from, const char* to, std::size_t after = 0) {
    // Wrapping the line in a preceding \n and a trailing \r\n makes only whole lines match:
    // FONTSIZE=5 cannot hit FONTSIZE=55, a line ending in a bare \n is never found, and the first
    // line of the text has no preceding \n and so cannot be replaced.
    const std::string f = "\n" + gbk(from) + "\r\n";
    // Starting at `after` lets a caller reach a later section: FONTNAME=黑体 occurs in three
    // sections, and with no offset the first one, in MAINTITLESTYLE, would be changed.
    const std::size_t at = text.find(f, after);
    // A missing line fails the test and names `from`; ASSERT_NE returns from this helper only, so
    // the caller carries on and its byte comparison fails too.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, f.size(), "\n" + gbk(to) + "\r\n");
}

class StyleFileTest : public AppFolderTest {
protected:
    // Writes the bytes before the app exists and loads right after construction, so each loop
    // iteration gets a fresh app built on its own content.
    std::unique_ptr<CLotteryApp> loaded(const std::string& styleFile) {
        WriteBytes(file("zanvor.ini"), styleFile);
        auto app = std::make_unique<CLotteryApp>(folder());
        app->LoadDisplaySettings();
        return app;
    }
};

} // namespace

TEST_F(StyleFileTest, TemplateLoadsItsOwnValues) {
    CLotteryApp app(folder());
    WriteBytes(file("zanvor.ini"), Templates::StyleTemplate());
    app.LoadDisplaySettings();
    EXPECT_EQ(app.looks().mainTitle, style("黑体", 55, Rgb(255, 255, 99), 140, 15, 750, 70));
    EXPECT_EQ(app.looks().prompt, style("黑体", 60, Rgb(255, 255, 0), 210, 140, 490, 50));
    EXPECT_EQ(app.looks().list, style("黑体", 55, Rgb(255, 255, 100), 250, 240, 410, 45));
    EXPECT_EQ(app.looks().mainTitleText, gbk("泽岚信息元旦晚会抽奖"));
    // The template has no WINNERFILE key, so the winners file falls back to 中奖结果.txt in the
    // folder.
    EXPECT_EQ(app.folder().listFileName(), gbk("抽奖名单.txt"));
    EXPECT_EQ(app.folder().winnersFile(), file("中奖结果.txt"));
}

TEST_F(StyleFileTest, MissingOrEmptyKeysTakeTheReaderDefaults) {
    // Reader defaults, which differ from both the template and a default-constructed
    // TextAreaStyle; each colour defaults to 0.
    const TextAreaStyle mainTitle = style("楷体", 80, 0, 160, 15, 660, 80);
    const TextAreaStyle prompt = style("黑体", 50, 0, 297, 185, 600, 80);
    const TextAreaStyle list = style("黑体", 80, 0, 297, 270, 470, 75);
    // Every key is present with nothing after the '='. TITLESTYLE's FONTSIZE holds only two
    // blanks, and the prompt still gets the default 50 rather than 0, so blanks alone count as
    // empty.
    const std::string emptyKeys =
        "[SYSTEM]\r\nMAINTITLE=\r\nLOTTERYFILE=\r\nWINNERFILE=\r\n"
        "[MAINTITLESTYLE]\r\nFONTCOLOR=\r\nFONTNAME=\r\nFONTSIZE=\r\nLEFT=\r\nTOP=\r\nWIDTH=\r\n"
        "HEIGHT=\r\n"
        "[TITLESTYLE]\r\nFONTCOLOR=\r\nFONTNAME=\r\nFONTSIZE=  \r\nLEFT=\r\nTOP=\r\nWIDTH=\r\n"
        "HEIGHT=\r\n"
        "[LISTSTYLE]\r\nFONTCOLOR=\r\nFONTNAME=\r\nFONTSIZE=\r\nLEFT=\r\nTOP=\r\nWIDTH=\r\n"
        "HEIGHT=\r\n";
    // An empty file, a comment-only file and a file of empty keys must all load the same values.
    for (const std::string& content : {std::string(), std::string("; nothing\r\n"), emptyKeys}) {
        const std::unique_ptr<CLotteryApp> loadedApp = loaded(content);
        const CLotteryApp& app = *loadedApp;
        EXPECT_EQ(app.looks().mainTitle, mainTitle);
        EXPECT_EQ(app.looks().prompt, prompt);
        EXPECT_EQ(app.looks().list, list);
        EXPECT_EQ(app.looks().mainTitleText, "");
        EXPECT_EQ(app.folder().listFileName(), gbk("抽奖名单.txt"));
        EXPECT_EQ(app.folder().winnersFile(), file("中奖结果.txt"));
    }
}

TEST_F(StyleFileTest, ValuesAsWrittenByHand) {
    // The sections come in a different order from the template and hold values no writer produces:
    // an out-of-range colour, a unit suffix, a negative offset, a two-field colour, a backslash
    // path and a name with no extension.
    const std::unique_ptr<CLotteryApp> loadedApp =
        loaded("[TITLESTYLE]\r\nFONTCOLOR=300,-1,12\r\nFONTSIZE=72px\r\nLEFT=-20\r\n"
               "[LISTSTYLE]\r\nFONTCOLOR=255,255\r\nFONTNAME=" +
               gbk("楷体") + "\r\n[SYSTEM]\r\nLOTTERYFILE=list\\" + gbk("名单.txt") +
               "\r\nWINNERFILE=" + gbk("获奖") + "\r\n");
    const CLotteryApp& app = *loadedApp;
    // Each colour field keeps its low byte: 300 - 256 = 44, -1 becomes 255, and 12 is kept.
    EXPECT_EQ(app.looks().prompt.color, Rgb(44, 255, 12));
    // 72px reads as 72, because number parsing stops at the first non-digit.
    EXPECT_EQ(app.looks().prompt.fontSize, 72);
    EXPECT_EQ(app.looks().prompt.left, -20);
    // The missing third field gives a blue of 0.
    EXPECT_EQ(app.looks().list.color, Rgb(255, 255, 0));
    EXPECT_EQ(app.looks().list.fontName, gbk("楷体"));
    // The name is kept as written, backslash included, while listFile() resolves it under the
    // folder to the same file as list/名单.txt.
    EXPECT_EQ(app.folder().listFileName(), "list\\" + gbk("名单.txt"));
    EXPECT_EQ(app.folder().listFile(), file("list/名单.txt"));
    // A WINNERFILE of 获奖 becomes 获奖.txt in the folder.
    EXPECT_EQ(app.folder().winnersFile(), file("获奖.txt"));
}

TEST_F(StyleFileTest, MissingFileKeepsTheConstructedValues) {
    // With no zanvor.ini, loading leaves every style as constructed, whereas an empty file gives
    // the reader defaults of the earlier test.
    CLotteryApp app(folder());
    app.LoadDisplaySettings();
    EXPECT_EQ(app.looks().mainTitle, TextAreaStyle());
    EXPECT_EQ(app.looks().prompt, TextAreaStyle());
    EXPECT_EQ(app.looks().list, TextAreaStyle());
    EXPECT_EQ(app.looks().mainTitleText, "");
    EXPECT_EQ(app.folder().listFileName(), gbk("抽奖名单.txt"));
    EXPECT_EQ(app.folder().winnersFile(), file("中奖结果.txt"));
    EXPECT_FALSE(std::filesystem::exists(file("zanvor.ini"))); // reading creates nothing
}

TEST_F(StyleFileTest, EachWriterChangesOnlyItsSevenKeys) {
    WriteBytes(file("zanvor.ini"), Templates::StyleTemplate());
    CLotteryApp app(folder());
    std::string expected = Templates::StyleTemplate();
    // Offset of the TITLESTYLE section, which SavePromptAreaStyle writes; replacing from here
    // skips the matching lines of MAINTITLESTYLE.
    const std::size_t prompt = expected.find("[TITLESTYLE]");

    ASSERT_TRUE(app.SavePromptAreaStyle(style("楷体", 48, Rgb(1, 2, 3), -4, 5, 600, 70)));
    // The seven keys are replaced in place, so the file keeps the template's comments and its
    // LEFT, WIDTH, TOP order.
    replaceLine(expected, "FONTCOLOR=255,255,0", "FONTCOLOR=1,2,3", prompt);
    replaceLine(expected, "FONTNAME=黑体", "FONTNAME=楷体", prompt);
    replaceLine(expected, "FONTSIZE=60", "FONTSIZE=48", prompt);
    replaceLine(expected, "LEFT=210", "LEFT=-4", prompt);
    replaceLine(expected, "WIDTH=490", "WIDTH=600", prompt);
    replaceLine(expected, "TOP=140", "TOP=5", prompt);
    replaceLine(expected, "HEIGHT=50", "HEIGHT=70", prompt);
    EXPECT_EQ(ReadBytes(file("zanvor.ini")), expected);

    ASSERT_TRUE(app.SaveListAreaStyle(style("黑体", 55, Rgb(255, 255, 100), 250, 240, 410, 45)));
    EXPECT_EQ(ReadBytes(file("zanvor.ini")), expected); // the same values give the same bytes

    // The replacements below need no offset: MAINTITLESTYLE comes first, and TITLESTYLE's FONTNAME
    // already reads 楷体, so each first match of FONTNAME=黑体, FONTSIZE=55 and HEIGHT=70 is a
    // main-title line.
    ASSERT_TRUE(app.SaveMainTitleStyle(style("宋体", 90, Rgb(255, 0, 0), 1, 2, 3, 4)));
    ASSERT_TRUE(app.SaveMainTitle(gbk("新年晚会")));
    replaceLine(expected, "MAINTITLE=泽岚信息元旦晚会抽奖", "MAINTITLE=新年晚会");
    replaceLine(expected, "FONTCOLOR=255,255,99", "FONTCOLOR=255,0,0");
    replaceLine(expected, "FONTNAME=黑体", "FONTNAME=宋体");
    replaceLine(expected, "FONTSIZE=55", "FONTSIZE=90");
    replaceLine(expected, "LEFT=140", "LEFT=1");
    replaceLine(expected, "WIDTH=750", "WIDTH=3");
    replaceLine(expected, "TOP=15", "TOP=2");
    replaceLine(expected, "HEIGHT=70", "HEIGHT=4");
    EXPECT_EQ(ReadBytes(file("zanvor.ini")), expected);
}

TEST_F(StyleFileTest, WritersAddMissingKeysInTheirOrder) {
    // The existing lines end in a bare \n and there is no MAINTITLESTYLE section, so the writers
    // must append rather than edit.
    WriteBytes(file("zanvor.ini"), ";keep me\r\n[SYSTEM]\nLOTTERYFILE=a.txt\n");
    CLotteryApp app(folder());
    ASSERT_TRUE(app.SaveMainTitleStyle(style("黑体", 55, Rgb(255, 255, 99), 140, 15, 750, 70)));
    ASSERT_TRUE(app.SaveMainTitle(gbk("晚会")));
    // The existing bytes stay as they were, bare \n endings and the comment included. MAINTITLE is
    // written second, yet it lands at the end of SYSTEM, ahead of the MAINTITLESTYLE section the
    // first call appended. New keys end in \r\n and follow FONTCOLOR, FONTNAME, FONTSIZE, LEFT,
    // TOP, WIDTH, HEIGHT, unlike the template's LEFT, WIDTH, TOP.
    EXPECT_EQ(ReadBytes(file("zanvor.ini")),
              ";keep me\r\n[SYSTEM]\nLOTTERYFILE=a.txt\nMAINTITLE=" + gbk("晚会") +
                  "\r\n"
                  "[MAINTITLESTYLE]\r\nFONTCOLOR=255,255,99\r\nFONTNAME=" +
                  gbk("黑体") +
                  "\r\n"
                  "FONTSIZE=55\r\nLEFT=140\r\nTOP=15\r\nWIDTH=750\r\nHEIGHT=70\r\n");
}

TEST_F(StyleFileTest, WrittenStylesLoadBack) {
    CLotteryApp writer(folder());
    const TextAreaStyle a = style("楷体", 100, Rgb(9, 8, 7), 11, 12, 13, 14);
    // Negative offsets and a width of 3000 must survive the write and read unchanged.
    const TextAreaStyle b = style("宋体", 20, Rgb(0, 128, 255), -1, -2, 3000, 40);
    const TextAreaStyle c = style("黑体", 66, Rgb(255, 255, 255), 0, 0, 0, 0);
    ASSERT_TRUE(writer.SaveMainTitleStyle(a)); // creates the file
    ASSERT_TRUE(writer.SavePromptAreaStyle(b));
    ASSERT_TRUE(writer.SaveListAreaStyle(c));
    ASSERT_TRUE(writer.SaveMainTitle(gbk("标题")));
    // A second app reads the file, so nothing can come from the writer's own state.
    CLotteryApp reader(folder());
    reader.LoadDisplaySettings();
    EXPECT_EQ(reader.looks().mainTitle, a);
    EXPECT_EQ(reader.looks().prompt, b);
    // A size of 0 is a value, not an empty field: it reads as 0, not as the default.
    EXPECT_EQ(reader.looks().list, c);
    EXPECT_EQ(reader.looks().mainTitleText, gbk("标题"));
}
