#include "settings/DrawMode.h"

#include "TempFolder.h"
#include "settings/Templates.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct ModeCase {
    const char* value;
    DrawMode mode;
    bool recognised;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << '"' << c.value << '"';
}

class DrawModeValue : public ::testing::TestWithParam<ModeCase> {};

// The value as written in [SYSTEM] of zanvor.ini, blanks around it included.
TEST_P(DrawModeValue, ReadsFromTheStyleFile) {
    TempFolder dir;
    const std::string text =
        std::string("[SYSTEM]\r\nMAINTITLE=x\r\nDRAWMODE=") + GetParam().value + "\r\n";
    WriteBytes(dir / "zanvor.ini", text);
    const DrawModeSetting::Reading r = DrawModeSetting::Read(dir / "zanvor.ini");
    EXPECT_EQ(r.mode, GetParam().mode);
    EXPECT_EQ(r.recognised, GetParam().recognised);
    EXPECT_EQ(ReadBytes(dir / "zanvor.ini"), text); // read, never written
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DrawModeValue,
    ::testing::Values(
        ModeCase{"", DrawMode::Fair, true}, ModeCase{"CLASSIC", DrawMode::Classic, true},
        ModeCase{"  classic ", DrawMode::Classic, true}, ModeCase{"Fair", DrawMode::Fair, true},
        // A misspelt CLASSIC must not silently replay nothing: it
        // draws fair and start-up says the value was not understood.
        ModeCase{"CLASIC", DrawMode::Fair, false}, ModeCase{"1", DrawMode::Fair, false}));

TEST(DrawModeSetting, TheTemplateAndAMissingFileDrawFair) {
    TempFolder dir;
    EXPECT_EQ(DrawModeSetting::Read(dir / "zanvor.ini").mode, DrawMode::Fair);
    WriteBytes(dir / "zanvor.ini", Templates::StyleTemplate());
    const DrawModeSetting::Reading r = DrawModeSetting::Read(dir / "zanvor.ini");
    EXPECT_EQ(r.mode, DrawMode::Fair);
    EXPECT_TRUE(r.recognised);
    EXPECT_EQ(Templates::StyleTemplate().find("DRAWMODE"), std::string::npos);
}

} // namespace
