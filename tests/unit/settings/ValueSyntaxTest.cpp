/*
 * Tests the text forms of settings values. ParseInt reads a leading integer as atoi does but
 * clamps instead of overflowing, and IsWholeNumber accepts only a complete number. ParseColor
 * splits comma fields into one packed value, and FormatInt and FormatColor write forms the parsers
 * read back exactly.
 */
#include "settings/ValueSyntax.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

using namespace ValueSyntax;

TEST(ValueSyntax, NumbersReadLikeAtoi) {
    struct Case {
        std::string text;
        int expected;
    };
    // Leading whitespace and one sign right before the digits are accepted, and reading stops at
    // the first non-digit, so 0x10 gives 0, 1e3 gives 1 and text without digits gives 0. Values
    // past the int range clamp to INT_MAX or INT_MIN.
    const Case cases[] = {
        {"42", 42},
        {"", 0},
        {"abc", 0},
        {"  -17x", -17},
        {"+5", 5},
        {"\t\n\v\f\r 9", 9},
        {"12 34", 12},
        {"0x10", 0},
        {"1e3", 1},
        {"- 5", 0},
        {"--1", 0},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

// A value that is a whole number and nothing else, as opposed to one atoi
// merely makes something of.
TEST(ValueSyntax, WholeNumbersAreDigitsWithAnOptionalSignAndBlanksAround) {
    struct Case {
        std::string text;
        bool whole;
    };
    // Blanks may surround the number but not split it, a sign needs at least one digit, and
    // nothing may follow it, so 5x is not whole although ParseInt reads it as 5.
    const Case cases[] = {
        {"0", true},    {"00", true},  {"+0", true},    {"-0", true},   {" 12 ", true},
        {"-3", true},   {"007", true}, {"", false},     {" ", false},   {"+", false},
        {"ten", false}, {"5x", false}, {"0x10", false}, {"1 2", false}, {"1e3", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWholeNumber(c.text), c.whole) << '"' << c.text << '"';
    }
}

TEST(ValueSyntax, ColoursKeepTheLowByteOfEachField) {
    struct Case {
        std::string text;
        int r, g, b;
    };
    // Fields are read like ParseInt, missing ones are 0 and a fourth is ignored. Only each field's
    // low byte is kept, so 256, 512 and -256 all give 0.
    const Case cases[] = {
        {"255,255,99", 255, 255, 99},
        {"300,-1,12", 44, 255, 12},
        {"255,255", 255, 255, 0},
        {"7", 7, 0, 0},
        {"", 0, 0, 0},
        {",,7", 0, 0, 7},
        {" 10 , 20 , 30 ", 10, 20, 30},
        {"1,2,3,4", 1, 2, 3},
        {"a,b,c", 0, 0, 0},
        {"256,512,-256", 0, 0, 0},
        {"99999999999,0,0", 255, 0, 0}, // saturates to INT_MAX, whose low byte is 255
    };
    for (const Case& c : cases) {
        const std::uint32_t colour = ParseColor(c.text);
        EXPECT_EQ(Red(colour), c.r) << c.text;
        EXPECT_EQ(Green(colour), c.g) << c.text;
        EXPECT_EQ(Blue(colour), c.b) << c.text;
        // Red is the lowest byte, then green, then blue: Rgb(1, 2, 3) packs to 1 + 512 + 196608 =
        // 197121.
        EXPECT_EQ(colour, static_cast<std::uint32_t>(c.r + c.g * 256 + c.b * 65536)) << c.text;
    }
}

TEST(ValueSyntax, WrittenFormsReadBackUnchanged) {
    EXPECT_EQ(FormatInt(-5), "-5");
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(INT_MIN), "-2147483648");
    EXPECT_EQ(FormatColor(Rgb(255, 255, 99)), "255,255,99");
    EXPECT_EQ(FormatColor(Rgb(0, 0, 0)), "0,0,0");
    for (std::uint32_t c : {Rgb(1, 2, 3), Rgb(255, 0, 128), Rgb(0, 255, 255)}) {
        // Formatting and then parsing must give back the same colour, and below the same integer,
        // INT_MIN included.
        EXPECT_EQ(ParseColor(FormatColor(c)), c);
    }
    for (int v : {INT_MIN, -1, 0, 1, INT_MAX}) {
        EXPECT_EQ(ParseInt(FormatInt(v)), v);
    }
    // ClampToInt saturates a long long at the int bounds, the same limits ParseInt shows above.
    EXPECT_EQ(ClampToInt(static_cast<long long>(INT_MAX) + 5), INT_MAX);
    EXPECT_EQ(ClampToInt(static_cast<long long>(INT_MIN) - 5), INT_MIN);
}
