#include "AppTestSupport.h"
#include "PrizeTable.h"
#include "ProfileAccess.h"
#include "ProfileDocument.h"
#include "Templates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

class BadInputTest : public AppFolderTest {};

} // namespace

TEST_F(BadInputTest, HugeCountIsBounded) {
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
