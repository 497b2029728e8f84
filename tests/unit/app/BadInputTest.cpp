/*
 * Feeds the profile readers and the prize table oversized or degenerate INI files and checks that
 * the bounds hold. Counts are clamped, and load time and memory stay limited. A file over
 * ProfileAccess::kMaxFileBytes is neither read nor rewritten.
 */
#include "AppTestSupport.h"
#include "PrizeTable.h"
#include "ProfileAccess.h"
#include "ProfileDocument.h"
#include "Templates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>

namespace {

class BadInputTest : public AppFolderTest {};

} // namespace

TEST_F(BadInputTest, HugeCountIsBounded) {
    // The count is clamped to PrizeTable::kMaxCount even though only one prize section exists, and
    // the first record still comes from that section.
    WriteBytes(file("lottery.ini"), "[SYSTEM]\r\nCOUNT=2000000000\r\n[NO1]\r\nNAME=A\r\n");
    PrizeTable table(file("lottery.ini"));
    table.load();
    EXPECT_EQ(table.records().size(), static_cast<std::size_t>(PrizeTable::kMaxCount));
    EXPECT_EQ(table.records().front().name, "A");
}

TEST_F(BadInputTest, FileOfEmptySectionsDoesNotHangTheLoad) {
    // Every prize section looked up among a million section headers: a hang
    // guard with a wide margin, not a speed target.
    std::string text = "[SYSTEM]\r\nCOUNT=2000000000\r\n";
    // Five bytes per header, stopping just under kMaxFileBytes so the file stays within the size
    // that is read.
    while (text.size() < ProfileAccess::kMaxFileBytes - 8) {
        text += "[x]\r\n";
    }
    WriteBytes(file("lottery.ini"), text);
    const auto begin = std::chrono::steady_clock::now();
    PrizeTable table(file("lottery.ini"));
    table.load();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_EQ(table.records().size(), static_cast<std::size_t>(PrizeTable::kMaxCount));
    EXPECT_LT(seconds, 5.0);
}

TEST_F(BadInputTest, FileOfEmptyLinesTakesBoundedMemory) {
    // The largest file that is still read, made of nothing but line ends: the
    // most lines per byte. Measured in a child, whose peak memory is its own.
    WriteBytes(file("zanvor.ini"), "[SYSTEM]\r\nMAINTITLE=x\r\n" +
                                       std::string(ProfileAccess::kMaxFileBytes - 30, '\n'));
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        struct rusage before;
        getrusage(RUSAGE_SELF, &before);
        const std::string title = ProfileAccess::ReadProfileValue(file("zanvor.ini"), "SYSTEM", "MAINTITLE");
        struct rusage after;
        getrusage(RUSAGE_SELF, &after);
        // ru_maxrss is in kilobytes on Linux, so this is the growth of the peak in whole
        // megabytes.
        const long grewMb = (after.ru_maxrss - before.ru_maxrss) / 1024;
        // The exit status carries the result: 255 for a wrong value, otherwise the growth capped
        // at 254 so it can never read as 255. _exit skips the exit handlers and stdio buffers
        // copied from the parent.
        _exit(title != "x" ? 255 : static_cast<int>(std::min(grewMb, 254L)));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 255) << "the value was not read";
    EXPECT_LT(WEXITSTATUS(status), 100) << "peak memory grew by " << WEXITSTATUS(status) << " MB";
}

TEST_F(BadInputTest, FileOverTheBoundIsNeitherReadNorRewritten) {
    // kMaxFileBytes of filler plus the header puts the file just over the bound.
    const std::string big = "[SYSTEM]\r\nCOUNT=5\r\nMAINTITLE=t\r\n" +
                            std::string(ProfileAccess::kMaxFileBytes, ';');
    WriteBytes(file("lottery.ini"), big);
    WriteBytes(file("zanvor.ini"), big);

    EXPECT_EQ(ProfileAccess::ReadProfileValue(file("lottery.ini"), "SYSTEM", "COUNT"), "");
    const FileIo::Result write =
        ProfileAccess::WriteProfileValue(file("lottery.ini"), "SYSTEM", "COUNT", "4");
    EXPECT_FALSE(write);
    EXPECT_NE(write.error.find("too large"), std::string::npos) << write.error;

    // The app sees both files as empty: no prizes, default title and style, and every save
    // refused.
    CLotteryApp app(folder());
    app.LoadDisplaySettings();
    EXPECT_TRUE(app.m_prizeTable.empty());
    EXPECT_EQ(app.m_mainTitle, ""); // read as an empty file: reader defaults
    EXPECT_EQ(app.m_promptAreaStyle.fontSize, 50);
    EXPECT_FALSE(app.SaveMainTitle("new"));
    EXPECT_FALSE(app.SavePromptAreaStyle(app.m_promptAreaStyle));
    // Byte for byte unchanged: a write that was refused did not touch either file.
    EXPECT_EQ(ReadBytes(file("lottery.ini")), big);
    EXPECT_EQ(ReadBytes(file("zanvor.ini")), big);
}
