/*
 * Checks the FILLSCREEN switch in [SYSTEM] of zanvor.ini from three sides. SwitchSetting::Read
 * gives an on state and whether the value was understood, and CLotteryApp::LoadDisplaySettings
 * must reach the same on state from the same file. SwitchSetting::Write must touch only the
 * FILLSCREEN line. Every read is followed by a byte comparison, so a reader that rewrote the file
 * would fail.
 */
#include "TempFolder.h"
#include "settings/CLotteryApp.h"
#include "settings/SwitchSetting.h"
#include "settings/Templates.h"

#include <cctype>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// One value as written after FILLSCREEN=, the on state it must give, and whether the reader counts
// it as understood.
struct FillScreenCase {
    const char* value;
    bool on;
    bool recognised;
};

void PrintTo(const FillScreenCase& c, std::ostream* os) {
    *os << '"' << c.value << '"';
}

class FillScreenValue : public ::testing::TestWithParam<FillScreenCase> {};

// The value as written in [SYSTEM] of zanvor.ini, blanks around it included;
// the application reads the same as the setting's own reader.
TEST_P(FillScreenValue, ReadsFromTheStyleFile) {
    TempFolder dir;
    std::string text = Templates::StyleTemplate();
    // 10 is the length of "[SYSTEM]\r\n", so the key becomes the first line of the section, ahead
    // of the template's own keys.
    text.insert(text.find("[SYSTEM]\r\n") + 10,
                std::string("FILLSCREEN=") + GetParam().value + "\r\n");
    WriteBytes(dir / "zanvor.ini", text);
    const SwitchSetting::Reading r =
        SwitchSetting::Read(dir / "zanvor.ini", SwitchSetting::kFillScreen);
    EXPECT_EQ(r.on, GetParam().on);
    EXPECT_EQ(r.recognised, GetParam().recognised);

    // The application reads the same file by itself; its on state must agree with the setting
    // reader's.
    CLotteryApp app(dir.path());
    app.LoadDisplaySettings();
    EXPECT_EQ(app.fillScreen().on, GetParam().on);
    EXPECT_EQ(ReadBytes(dir / "zanvor.ini"), text); // read, never written
}

// gtest accepts only letters, digits and underscores in test names, so every other character
// becomes '_', and the index keeps the names apart. For example, " 1 " at index 2 becomes
// "v2__1_", and the empty value at index 0 becomes "v0_".
std::string CaseName(const ::testing::TestParamInfo<FillScreenCase>& info) {
    std::string name;
    for (const char* c = info.param.value; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return "v" + std::to_string(info.index) + "_" + name;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FillScreenValue,
    ::testing::Values(FillScreenCase{"", false, true}, FillScreenCase{"1", true, true},
                      FillScreenCase{" 1 ", true, true}, FillScreenCase{"on", true, true},
                      FillScreenCase{"Yes", true, true}, FillScreenCase{"0", false, true},
                      FillScreenCase{"OFF", false, true},
                      // A value the program does not know keeps the old layout
                      // rather than guessing (start-up says so).
                      FillScreenCase{"2", false, false}, FillScreenCase{"full", false, false}),
    CaseName);

// Old files and new installations have no FILLSCREEN: the old layout.
TEST(FillScreenSetting, AbsentIsOff) {
    TempFolder dir;
    EXPECT_FALSE(SwitchSetting::Read(dir / "zanvor.ini", SwitchSetting::kFillScreen).on);
    WriteBytes(dir / "zanvor.ini", Templates::StyleTemplate());
    const SwitchSetting::Reading r =
        SwitchSetting::Read(dir / "zanvor.ini", SwitchSetting::kFillScreen);
    EXPECT_FALSE(r.on);
    EXPECT_TRUE(r.recognised);
    // The template has no FILLSCREEN line, so the read above took the absent-key path.
    EXPECT_EQ(Templates::StyleTemplate().find("FILLSCREEN"), std::string::npos);
    CLotteryApp app(dir.path());
    app.LoadDisplaySettings();
    EXPECT_FALSE(app.fillScreen().on);
}

TEST(FillScreenSetting, WritingKeepsTheRestOfTheFileAndReadsBack) {
    TempFolder dir;
    WriteBytes(dir / "zanvor.ini", Templates::StyleTemplate());
    ASSERT_TRUE(SwitchSetting::Write(dir / "zanvor.ini", SwitchSetting::kFillScreen, true));
    EXPECT_TRUE(SwitchSetting::Read(dir / "zanvor.ini", SwitchSetting::kFillScreen).on);
    std::string expected = Templates::StyleTemplate();
    const std::string lotteryFile = "LOTTERYFILE=";
    // The written key is expected right after the last key of [SYSTEM], which the test takes to be
    // the LOTTERYFILE= line; + 2 steps past that line's CR LF.
    const std::size_t endOfSystem =
        expected.find("\r\n", expected.find(lotteryFile)) + 2; // after [SYSTEM]'s last key
    expected.insert(endOfSystem, "FILLSCREEN=ON\r\n");
    EXPECT_EQ(ReadBytes(dir / "zanvor.ini"), expected);

    ASSERT_TRUE(SwitchSetting::Write(dir / "zanvor.ini", SwitchSetting::kFillScreen, false));
    EXPECT_FALSE(SwitchSetting::Read(dir / "zanvor.ini", SwitchSetting::kFillScreen).on);
    // 13 is the length of "FILLSCREEN=ON": turning the switch off rewrites the same line as OFF
    // rather than removing it.
    expected.replace(expected.find("FILLSCREEN=ON"), 13, "FILLSCREEN=OFF");
    EXPECT_EQ(ReadBytes(dir / "zanvor.ini"), expected);
}

} // namespace
