/*
 * Checks the on/off switches kept in the [SYSTEM] section of the style file. It covers how an
 * ANNOUNCE value is read, trimmed and matched without regard to case, and what a missing file or
 * the template gives. It also checks that writing one key changes only that key. Read returns both
 * whether the switch is on and whether the value was recognised, so an unknown value can be told
 * apart from a plain off.
 */
#include "settings/AnnounceSetting.h"

#include "TempFolder.h"
#include "settings/Templates.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct AnnounceCase {
    const char* value;
    bool on;
    // False when the text is none of the known values; on is then false too.
    bool recognised;
};

void PrintTo(const AnnounceCase& c, std::ostream* os) {
    *os << '"' << c.value << '"';
}

class AnnounceValue : public ::testing::TestWithParam<AnnounceCase> {};

// The value as written in [SYSTEM] of zanvor.ini, blanks around it included.
TEST_P(AnnounceValue, ReadsFromTheStyleFile) {
    TempFolder dir;
    // The value follows another key of the same section and ends in CRLF.
    const std::string text =
        std::string("[SYSTEM]\r\nMAINTITLE=x\r\nANNOUNCE=") + GetParam().value + "\r\n";
    WriteBytes(dir / "zanvor.ini", text);
    const AnnounceSetting::Reading r = AnnounceSetting::Read(dir / "zanvor.ini");
    EXPECT_EQ(r.on, GetParam().on);
    EXPECT_EQ(r.recognised, GetParam().recognised);
    // Reading leaves the bytes, CRLFs included, as they were.
    EXPECT_EQ(ReadBytes(dir / "zanvor.ini"), text); // read, never written
}

// An empty value counts as a recognised off. Case and surrounding blanks do not matter.
INSTANTIATE_TEST_SUITE_P(
    Settings, AnnounceValue,
    ::testing::Values(AnnounceCase{"", false, true}, AnnounceCase{"ON", true, true},
                      AnnounceCase{" on ", true, true}, AnnounceCase{"1", true, true},
                      AnnounceCase{"Yes", true, true}, AnnounceCase{"OFF", false, true},
                      AnnounceCase{"0", false, true},
                      // A value the program does not know keeps the show quiet
                      // rather than guessing that it should speak.
                      AnnounceCase{"ONN", false, false}, AnnounceCase{"2", false, false}));

TEST(AnnounceSetting, TheTemplateAndAMissingFileStayQuiet) {
    TempFolder dir;
    // A file that does not exist reads as off.
    EXPECT_FALSE(AnnounceSetting::Read(dir / "zanvor.ini").on);
    WriteBytes(dir / "zanvor.ini", Templates::StyleTemplate());
    const AnnounceSetting::Reading r = AnnounceSetting::Read(dir / "zanvor.ini");
    EXPECT_FALSE(r.on);
    EXPECT_TRUE(r.recognised);
    // The template has no ANNOUNCE key, so a missing key reads as off and recognised.
    EXPECT_EQ(Templates::StyleTemplate().find("ANNOUNCE"), std::string::npos);
}

TEST(AnnounceSetting, WritingKeepsTheRestOfTheFileAndReadsBack) {
    TempFolder dir;
    // Another key of the same section and a later section must both survive each write.
    const std::string before = "[SYSTEM]\r\nMAINTITLE=x\r\n[MAINTITLE]\r\nFONTSIZE=55\r\n";
    WriteBytes(dir / "zanvor.ini", before);
    // Written on and then off, so that both values are checked as they read back.
    ASSERT_TRUE(AnnounceSetting::Write(dir / "zanvor.ini", true));
    EXPECT_TRUE(AnnounceSetting::Read(dir / "zanvor.ini").on);
    ASSERT_TRUE(AnnounceSetting::Write(dir / "zanvor.ini", false));
    EXPECT_FALSE(AnnounceSetting::Read(dir / "zanvor.ini").on);
    const std::string after = ReadBytes(dir / "zanvor.ini");
    EXPECT_NE(after.find("MAINTITLE=x\r\n"), std::string::npos);
    EXPECT_NE(after.find("[MAINTITLE]\r\nFONTSIZE=55\r\n"), std::string::npos);
}

} // namespace

namespace {

// CLICKER is read and written as ANNOUNCE is, each key on its own.
TEST(SwitchSetting, EachKeyIsReadAndWrittenOnItsOwn) {
    TempFolder dir;
    WriteBytes(dir / "zanvor.ini", "[SYSTEM]\r\nANNOUNCE=ON\r\nCLICKER=off\r\n");
    EXPECT_TRUE(SwitchSetting::Read(dir / "zanvor.ini", SwitchSetting::kAnnounce).on);
    EXPECT_FALSE(SwitchSetting::Read(dir / "zanvor.ini", SwitchSetting::kClicker).on);
    ASSERT_TRUE(SwitchSetting::Write(dir / "zanvor.ini", SwitchSetting::kClicker, true));
    EXPECT_TRUE(SwitchSetting::Read(dir / "zanvor.ini", SwitchSetting::kClicker).on);
    EXPECT_TRUE(AnnounceSetting::Read(dir / "zanvor.ini").on);
    // CLICKER is rewritten in place in the form ON, and the ANNOUNCE line is left as it was.
    EXPECT_EQ(ReadBytes(dir / "zanvor.ini"), "[SYSTEM]\r\nANNOUNCE=ON\r\nCLICKER=ON\r\n");
    EXPECT_EQ(Templates::StyleTemplate().find("CLICKER"), std::string::npos);
}

} // namespace
