/*
 * Checks NameReadings, which turns a file of "name=pinyin" lines into readings (name, syllables,
 * 1-based line) and bad lines (line, raw text, GBK reason). It also checks
 * NameReadingsTexts::Problems, which builds the start-up message from them. Inputs are UTF-8
 * literals passed through gbk() before parsing, and reasons are compared after Gbk::toUtf8. The
 * last test runs the path through CLotteryApp: load at start, report in startupProblems, re-read
 * with ReloadNameReadings.
 */
#include "settings/NameReadings.h"

#include "AppTestSupport.h"
#include "settings/NameReadingsTexts.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// One well-formed line and what the parser must make of it; the title also names the generated
// test.
struct GoodLine {
    const char* title;
    const char* line;      // UTF-8, as the operator writes it
    const char* name;      // the name read from it, UTF-8
    const char* syllables; // as given to the voice
};

void PrintTo(const GoodLine& c, std::ostream* os) {
    *os << c.title;
}

class ReadingsFileGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ReadingsFileGoodLine, GivesOneReading) {
    const NameReadings readings = NameReadings::Parse(gbk(GetParam().line));
    EXPECT_TRUE(readings.badLines().empty());
    ASSERT_EQ(readings.readings().size(), 1u);
    EXPECT_EQ(readings.readings()[0].name, GetParam().name);
    EXPECT_EQ(readings.readings()[0].syllables, GetParam().syllables);
    EXPECT_EQ(readings.readings()[0].line, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadingsFileGoodLine,
    ::testing::Values(
        GoodLine{"Surname", "任=ren2", "任", "ren2"},
        GoodLine{"WholeName", "单伟=shan4 wei3", "单伟", "shan4 wei3"},
        GoodLine{"SyllablesTogether", "单伟=shan4wei3", "单伟", "shan4 wei3"},
        GoodLine{"BlanksAroundAndCrLf", "  长孙 = zhang3  sun1 \r\n", "长孙", "zhang3 sun1"},
        GoodLine{"FullWidthEqualsAndLetters", "任＝ｒｅｎ２", "任", "ren2"},
        GoodLine{"UpperCase", "任=REN2", "任", "ren2"},
        GoodLine{"UmlautAsV", "吕伟=lü3 wei3", "吕伟", "lv3 wei3"},
        GoodLine{"NeutralTone", "王的=wang2 de5", "王的", "wang2 de5"},
        GoodLine{"PaddedNameAsTheListShowsIt", "王　伟=wang2 wei3", "王伟", "wang2 wei3"}),
    [](const ::testing::TestParamInfo<GoodLine>& info) { return std::string(info.param.title); });

struct BadLineCase {
    const char* title;
    const char* line;   // UTF-8
    const char* reason; // the reason given, UTF-8
};

void PrintTo(const BadLineCase& c, std::ostream* os) {
    *os << c.title;
}

class ReadingsFileBadLine : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(ReadingsFileBadLine, IsKeptOutWithItsReason) {
    // A good line before and after: a bad line costs only itself.
    const std::string file = gbk("任=ren2\n") + gbk(GetParam().line) + gbk("\n单伟=shan4 wei3\n");
    const NameReadings readings = NameReadings::Parse(file);
    ASSERT_EQ(readings.badLines().size(), 1u);
    EXPECT_EQ(readings.badLines()[0].line, 2);
    EXPECT_EQ(readings.badLines()[0].text, gbk(GetParam().line));
    EXPECT_EQ(Gbk::toUtf8(readings.badLines()[0].reason), GetParam().reason);
    EXPECT_EQ(readings.readings().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadingsFileBadLine,
    ::testing::Values(
        BadLineCase{"NoEquals", "任 ren2", "没有等号：应写成“姓或名字=拼音”，例如 任=ren2"},
        BadLineCase{"NoName", "=ren2", "等号左边没有写姓或名字，例如 任=ren2"},
        BadLineCase{"StaffNumberOnTheLeft", "A001单伟=shan4 wei3",
                    "等号左边只能写汉字的姓或名字，不带工号、部门或字母，例如 单伟=shan4 wei3"},
        BadLineCase{"NoReading", "任=", "等号右边没有写读音，例如 任=ren2"},
        BadLineCase{"NoTone", "华=hua",
                    "“hua”不是带声调数字的拼音：每个字写拼音和声调 1～5（5 是轻声），ü 写作 v，"
                    "例如 ren2、lv3"},
        BadLineCase{"ToneOutOfRange", "华=hua6",
                    "“hua6”不是带声调数字的拼音：每个字写拼音和声调 1～5（5 是轻声），ü 写作 v，"
                    "例如 ren2、lv3"},
        BadLineCase{"NoSuchSyllable", "华=hxa4",
                    "“hxa4”不是带声调数字的拼音：每个字写拼音和声调 1～5（5 是轻声），ü 写作 v，"
                    "例如 ren2、lv3"},
        BadLineCase{"CharactersOnTheRight", "华=化",
                    "“化”不是带声调数字的拼音：每个字写拼音和声调 1～5（5 是轻声），ü 写作 v，"
                    "例如 ren2、lv3"},
        BadLineCase{"TooFewSyllables", "长孙=zhang3",
                    "左边 2 个字，右边 1 个读音：每个字写一个读音，例如 单伟=shan4 wei3"},
        BadLineCase{"TooManySyllables", "燕=yan1 yan4",
                    "左边 1 个字，右边 2 个读音：每个字写一个读音，例如 单伟=shan4 wei3"},
        BadLineCase{"Repeated", "任=ren4", "这个姓或名字在第 1 行已有读音，这一行没有用上"}),
    [](const ::testing::TestParamInfo<BadLineCase>& info) {
        return std::string(info.param.title);
    });

TEST(ReadingsFile, RemarksAndBlankLinesAreNoReadingsAndNoProblems) {
    const NameReadings readings = NameReadings::Parse(
        gbk("# 公司里姓任的都读 ren2\r\n\r\n   \r\n　\r\n任=ren2\r\n#单=dan1\r\n"));
    EXPECT_TRUE(readings.badLines().empty());
    ASSERT_EQ(readings.readings().size(), 1u);
    EXPECT_EQ(readings.readings()[0].line, 5);
}

TEST(ReadingsFile, AFileSavedAsUtf8IsReadToo) {
    // EF BB BF is the UTF-8 byte-order mark. With it the text is taken as UTF-8, and the name
    // comes back as the UTF-8 "任" with no gbk() conversion.
    const NameReadings withMark = NameReadings::Parse("\xEF\xBB\xBF任=ren2\n单伟=shan4 wei3\n");
    EXPECT_TRUE(withMark.badLines().empty());
    EXPECT_EQ(withMark.readings().size(), 2u);
    EXPECT_EQ(withMark.readings()[0].name, "任");
    // Without the mark the same UTF-8 line still yields one reading; only the count is checked.
    const NameReadings withoutMark = NameReadings::Parse("任=ren2\n");
    EXPECT_EQ(withoutMark.readings().size(), 1u);
}

TEST(ReadingsFile, LinesOfDamagedOrOverlongBytesAreToldLikeAnyBadLine) {
    const std::string damaged = std::string("\x81\x20=ren2\n") + gbk("任=ren2\n") +
                                std::string(NameReadings::kMaxLineBytes + 1, 'a') + "\n";
    const NameReadings readings = NameReadings::Parse(damaged);
    ASSERT_EQ(readings.badLines().size(), 2u);
    EXPECT_EQ(readings.badLines()[0].line, 1);
    EXPECT_EQ(readings.badLines()[0].reason, NameReadingsTexts::NotText());
    EXPECT_EQ(readings.badLines()[1].line, 3);
    EXPECT_EQ(Gbk::toUtf8(readings.badLines()[1].reason),
              "这一行太长（超过 200 字节），一行只写一个姓或名字和它的读音");
    EXPECT_EQ(readings.readings().size(), 1u);
}

TEST(ReadingsFile, AMissingFileIsNoProblemAnUnreadableOneIsSaid) {
    TempFolder dir;
    const NameReadings missing = NameReadings::Load(dir / "读音.txt");
    EXPECT_FALSE(missing.fileFound());
    EXPECT_TRUE(missing.readings().empty());
    EXPECT_EQ(NameReadingsTexts::Problems(dir / "读音.txt", missing), "");

    // A folder at the file's path counts as found but cannot be read, so fileProblem is set and no
    // readings come back. rfind(prefix, 0) == 0 tests that the text starts with the prefix.
    std::filesystem::create_directory(dir / "读音.txt");
    const NameReadings folder = NameReadings::Load(dir / "读音.txt");
    EXPECT_TRUE(folder.fileFound());
    EXPECT_TRUE(folder.readings().empty());
    EXPECT_EQ(Gbk::toUtf8(folder.fileProblem()).rfind("读音文件无法读取：", 0), 0u)
        << Gbk::toUtf8(folder.fileProblem());

    TempFolder other;
    // The file is all '#' remark bytes, so the problem can only come from its size, one byte over
    // kMaxFileBytes.
    WriteBytes(other / "读音.txt", std::string(NameReadings::kMaxFileBytes + 1, '#'));
    EXPECT_FALSE(NameReadings::Load(other / "读音.txt").fileProblem().empty());
}

TEST(ReadingsFile, TheStartUpProblemListsEachBadLineAndWhatToDo) {
    TempFolder dir;
    // 2 bad readings plus 9 lines of "x" make 11 bad lines. The message lists the first ones one
    // by one and folds the rest into "……还有 3 行", so 8 are listed singly.
    std::string file = gbk("任=ren\n单伟=shan4\n");
    for (int i = 0; i < 9; ++i) {
        file += "x\n";
    }
    WriteBytes(dir / "读音.txt", file);
    const std::string problem = Gbk::toUtf8(
        NameReadingsTexts::Problems(dir / "读音.txt", NameReadings::Load(dir / "读音.txt")));
    EXPECT_NE(problem.find("有 11 行没有用上，其余的读音照用："), std::string::npos) << problem;
    EXPECT_NE(problem.find("第 1 行“任=ren”：“ren”不是带声调数字的拼音"), std::string::npos)
        << problem;
    EXPECT_NE(problem.find("第 2 行“单伟=shan4”：左边 2 个字，右边 1 个读音"), std::string::npos)
        << problem;
    EXPECT_NE(problem.find("……还有 3 行。"), std::string::npos) << problem;
    EXPECT_NE(problem.find("在设置的“语音”页按“读取读音”"), std::string::npos) << problem;
}

class ReadingsAtStart : public AppFolderTest {};

TEST_F(ReadingsAtStart, TheShowReadsTheFileAndTellsItsBadLinesAtStart) {
    WriteBytes(file("读音.txt"), gbk("任=ren2\n华=hua\n"));
    CLotteryApp app(folder());
    app.LoadDisplaySettings();
    ASSERT_EQ(app.nameReadings().readings().size(), 1u);
    EXPECT_EQ(app.nameReadings().readings()[0].name, "任");
    const std::vector<std::string> problems = app.startupProblems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(Gbk::toUtf8(problems[0]).find("第 2 行“华=hua”"), std::string::npos);

    // Mended while the show runs, and read again: the problem is gone.
    WriteBytes(file("读音.txt"), gbk("任=ren2\n华=hua4\n"));
    // Re-reading replaces both the readings and the reading problem, so startupProblems empties
    // without a restart.
    app.ReloadNameReadings();
    EXPECT_EQ(app.nameReadings().readings().size(), 2u);
    EXPECT_TRUE(app.startupProblems().empty());
}

} // namespace
