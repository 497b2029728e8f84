// The reasons the operator reads: the show's own phrase for the kind, the
// platform's words after it, bounded for a message box.
#include "base/ErrorTexts.h"

#include "PrintErrorKind.h"
#include "base/FileIo.h"
#include "base/Gbk.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct ReasonCase {
    const char* name;
    ErrorKind kind;
    const char* detail;   // UTF-8
    const char* expected; // UTF-8
};

void PrintTo(const ReasonCase& c, std::ostream* os) {
    *os << c.name;
}

class Reason : public ::testing::TestWithParam<ReasonCase> {};

} // namespace

TEST_P(Reason, IsTheShowsPhraseWithThePlatformsDetailAfterIt) {
    const ReasonCase& c = GetParam();
    EXPECT_EQ(Gbk::toUtf8(ErrorTexts::Reason(c.kind, c.detail)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Reason,
    ::testing::Values(
        ReasonCase{"notFound", ErrorKind::NotFound, "/show/抽奖名单.txt: No such file or directory",
                   "文件或文件夹不存在（/show/抽奖名单.txt: No such file or directory）"},
        ReasonCase{"accessDenied", ErrorKind::AccessDenied, "/show/x: Permission denied",
                   "没有访问权限（/show/x: Permission denied）"},
        ReasonCase{"readOnly", ErrorKind::ReadOnly, "/show/x: Read-only file system",
                   "磁盘只读（/show/x: Read-only file system）"},
        ReasonCase{"noSpace", ErrorKind::NoSpace, "No space left on device",
                   "磁盘已满（No space left on device）"},
        ReasonCase{"tooLarge", ErrorKind::TooLarge, "/show/x: File too large",
                   "文件过大（/show/x: File too large）"},
        ReasonCase{"notAFile", ErrorKind::NotAFile, "/show/x: Is a directory",
                   "不是普通文件（/show/x: Is a directory）"},
        ReasonCase{"malformed", ErrorKind::Malformed, "", "内容已损坏或格式不对"},
        ReasonCase{"io", ErrorKind::Io, "/show/x: Input/output error",
                   "读写出错（/show/x: Input/output error）"},
        ReasonCase{"unspecifiedIsItsTextAlone", ErrorKind::Unspecified, "已经说明", "已经说明"}),
    [](const auto& info) { return std::string(info.param.name); });

// A reason stands inside a sentence of a message box: a long file name is cut
// at a word, the phrase and the brackets always whole.
TEST(ErrorTexts, ALongReasonIsCutAtAWordWithinItsBound) {
    const std::string path = "/show/" + std::string(300, 'x') + "/抽奖名单.txt";
    const std::string reason =
        ErrorTexts::Reason(ErrorKind::AccessDenied, path + ": Permission denied");
    EXPECT_LE(reason.size(), ErrorTexts::kMaxReasonBytes);
    EXPECT_EQ(Gbk::toUtf8(reason), "没有访问权限（/show/…）");
}

TEST(ErrorTexts, AFailureOfTheFileLayerIsToldInTheShowsWords) {
    const Result<std::string> missing =
        FileIo::ReadFile(std::filesystem::u8path("/nonexistent/抽奖名单.txt"), 100);
    ASSERT_FALSE(missing);
    // The show's words, then the file, then the platform's own words for the
    // failure (strerror on Linux, the system's message on Windows).
    const std::string told = Gbk::toUtf8(ErrorTexts::Reason(missing));
    const std::string start = "文件或文件夹不存在（/nonexistent/抽奖名单.txt: ";
    const std::string end = "）";
    EXPECT_EQ(told.rfind(start, 0), 0u) << told;
    ASSERT_GT(told.size(), start.size() + end.size()) << told;
    EXPECT_EQ(told.compare(told.size() - end.size(), end.size(), end), 0) << told;
    EXPECT_EQ(Gbk::toUtf8(ErrorTexts::TooManyLines(2000000)), "文件过大（超过 2000000 行）");
}
