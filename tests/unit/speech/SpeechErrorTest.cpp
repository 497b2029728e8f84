/*
 * Tests SpeechErrorTable, the lookup from numeric speech error codes to a symbol and a GBK
 * message. It also tests SpeechErrorLatch, which formats a code and source line into a status
 * string and passes it to a print callback. The table tests check the size, uniqueness, group
 * ends, gaps and message wording, converting messages to UTF-8 to compare them with literals. The
 * latch tests show that a failure closes the latch, so later reports, successes included, are not
 * printed until clear. Successes leave the latch open.
 */
#include "base/Gbk.h"
#include "speech/SpeechErrorLatch.h"
#include "speech/SpeechErrorTable.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Turns a UTF-8 literal into the GBK text the table and the latch use.
std::string g(const char* utf8) {
    return Gbk::fromUtf8(utf8);
}

std::string messageOf(int code) {
    const SpeechErrorTable::Entry* entry = SpeechErrorTable::Find(code);
    // An absent code reads as "(none)", so a missing entry shows up in the failure message instead
    // of being dereferenced as null.
    return entry ? Gbk::toUtf8(entry->message) : "(none)";
}

std::string symbolOf(int code) {
    const SpeechErrorTable::Entry* entry = SpeechErrorTable::Find(code);
    return entry ? entry->symbol : "(none)";
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

TEST(SpeechErrorTable, HoldsTheGroupsCodeByCode) {
    const auto& table = SpeechErrorTable::All();
    EXPECT_EQ(table.size(), 117u);
    std::set<int> codes;
    for (const auto& entry : table) {
        EXPECT_TRUE(codes.insert(entry.code).second) << "code twice: " << entry.code;
        // Every message ends with the full-width exclamation mark.
        const std::string utf8 = Gbk::toUtf8(entry.message);
        // The full-width mark is three bytes in UTF-8, hence the last three bytes are compared.
        EXPECT_EQ(utf8.substr(utf8.size() - 3), "！") << entry.symbol;
    }
    // The first and last code of every group, and the gap at 10120.
    const std::pair<int, const char*> ends[] = {
        {9001, "WAV_IN_FILE_ERROR"},
        {9009, "WAV_FLAG_FACT_ERROR"},
        {-1, "MSP_ERROR_FAIL"},
        {-2, "MSP_ERROR_EXCEPTION"},
        {10100, "MSP_ERROR_GENERAL"},
        {10119, "MSP_ERROR_NO_MORE_DATA"},
        {10121, "MSP_ERROR_ALREADY_EXIST"},
        {10130, "MSP_ERROR_CODING_LIB_NOT_LOAD"},
        {10200, "MSP_ERROR_NET_GENERAL"},
        {10213, "MSP_ERROR_NET_NOTDGRAMSOCK"},
        {10300, "MSP_ERROR_MSG_GENERAL"},
        {10324, "MSP_ERROR_MSG_INVALID_SESSION_ID"},
        {10400, "MSP_ERROR_DB_GENERAL"},
        {10406, "MSP_ERROR_DB_INVALID_SQL"},
        {10500, "MSP_ERROR_RES_GENERAL"},
        {10511, "MSP_ERROR_RES_SKIP"},
        {10600, "MSP_ERROR_TTS_GENERAL"},
        {10602, "MSP_ERROR_TTS_TEXT_EMPTY"},
        {10700, "MSP_ERROR_REC_GENERAL"},
        {10709, "MSP_ERROR_REC_URI_FETCH_ERROR"},
        {10800, "MSP_ERROR_EP_GENERAL"},
        {10803, "MSP_ERROR_EP_INITIALIZED"},
        {12000, "MSP_ERROR_HTTP_BASE"},
        {10112, "MSP_ERROR_NULL_HANDLE"},
    };
    for (const auto& [code, symbol] : ends) {
        EXPECT_EQ(symbolOf(code), symbol) << code;
    }
    // Codes just past each group's end, the gap at 10120, 0 and small numbers outside every group
    // have no entry.
    for (int absent : {0, 9000, 9010, 10120, 10131, 10214, 10325, 10603, 10804, 1, -3}) {
        EXPECT_EQ(SpeechErrorTable::Find(absent), nullptr) << absent;
    }
}

TEST(SpeechErrorTable, MessagesFollowTheirGroupsWording) {
    const std::pair<int, const char*> quoted[] = {
        {9003, "输入PCM文件错误！"}, {9007, "WAV文件标志错误！"},     {-1, "失败！"},
        {10100, "基码！"},           {10101, "内存越界！"},           {10106, "无效的参数！"},
        {10107, "无效的参数值！"},   {10112, "无效的Session ID！"},   {10114, "超时！"},
        {10123, "忙碌！"},           {10202, "网络套接字连接错误！"}, {10212, "网络连接关闭！"},
        {10301, "消息解析错误！"},   {10322, "新建响应消息失败！"},   {10706, "REC无效的语言！"},
        {10601, "合成文本结束！"},   {10801, "EP连接没有名字！"},     {12000, "HTTP错误基码！"},
    };
    for (const auto& [code, message] : quoted) {
        EXPECT_EQ(messageOf(code), message) << code;
    }
    const std::pair<int, const char*> groups[] = {
        {10200, "网络"}, {10300, "消息"}, {10400, "数据库"}, {10500, "资源"},
        {10600, "合成"}, {10700, "REC"},  {10800, "EP"},
    };
    for (const auto& [base, prefix] : groups) {
        EXPECT_EQ(messageOf(base), std::string(prefix) + "一般错误！");
        // The walk goes up from the base until the first code without an entry, so each group's
        // run up to its first gap is checked. 10322 is exempt from the prefix rule.
        for (int code = base + 1; SpeechErrorTable::Find(code); ++code) {
            if (code != 10322) {
                EXPECT_TRUE(startsWith(messageOf(code), prefix)) << code << " " << messageOf(code);
            }
        }
    }
}

TEST(SpeechErrorLatch, OnlyTheFirstFailureIsWrittenUntilCleared) {
    std::vector<std::string> printed;
    SpeechErrorLatch latch([&](const std::string& line) { printed.push_back(line); });
    std::string status = g("正在合成……");

    latch.ReportSpeechError(10106, 1536, status);
    latch.ReportSpeechError(10108, 1550, status);
    EXPECT_EQ(Gbk::toUtf8(status), "error 10106:line 1536 , MSP_ERROR_INVALID_PARA , 无效的参数！");
    EXPECT_EQ(printed, std::vector<std::string>{status});
    EXPECT_TRUE(latch.isSet());

    // A success after the failure is suppressed too.
    latch.ReportSpeechError(9000, 1587, status);
    EXPECT_EQ(printed.size(), 1u);

    // clear reopens the latch, so the next failure is written and printed.
    latch.clear();
    latch.ReportSpeechError(10202, 2002, status);
    EXPECT_EQ(Gbk::toUtf8(status),
              "error 10202:line 2002 , MSP_ERROR_NET_CONNECTSOCK , 网络套接字连接错误！");
    EXPECT_EQ(printed.size(), 2u);
}

TEST(SpeechErrorLatch, SuccessesAreWrittenAndLeaveTheLatchOpen) {
    std::vector<std::string> printed;
    SpeechErrorLatch latch([&](const std::string& line) { printed.push_back(line); });
    std::string status;
    // Codes 0 and 9000 are successes. Each is written to status and printed, and isSet stays
    // false.
    latch.ReportSpeechError(0, 1536, status);
    EXPECT_EQ(Gbk::toUtf8(status), "error 0:line 1536 , MSP_SUCCESS , 成功！");
    latch.ReportSpeechError(9000, 1587, status);
    EXPECT_EQ(Gbk::toUtf8(status), "error 9000:line 1587 , WAV_SUCCESS , WAV转换成功！");
    EXPECT_FALSE(latch.isSet());
    EXPECT_EQ(printed.size(), 2u);
}

TEST(SpeechErrorLatch, CodeInNoGroupIsOtherAndClosesTheLatch) {
    // -2147483647 - 1 spells the lowest int, since 2147483648 does not fit in int as a literal.
    for (int code : {10120, 1, -3, 2147483647, -2147483647 - 1}) {
        SpeechErrorLatch latch;
        std::string symbol, message;
        // The first description of a code outside the table gives "other" and sets the latch.
        // After that, even code 0 returns false.
        ASSERT_TRUE(latch.DescribeSpeechError(code, symbol, message)) << code;
        EXPECT_EQ(symbol, "other");
        EXPECT_EQ(Gbk::toUtf8(message), "其他错误！");
        EXPECT_TRUE(latch.isSet());
        EXPECT_FALSE(latch.DescribeSpeechError(0, symbol, message));
    }
    std::string status = "kept";
    SpeechErrorLatch closed;
    // A fresh latch writes its first failure over whatever status held.
    closed.ReportSpeechError(-1, 1, status);
    EXPECT_EQ(status, "error -1:line 1 , MSP_ERROR_FAIL , " + g("失败！"));
}
