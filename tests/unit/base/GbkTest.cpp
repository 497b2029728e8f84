/*
 * Tests GBK conversion in both directions and the two length-bounded cuts built on it.
 * Round-trips, long inputs, undecodable or unencodable bytes and random garbage check the
 * conversion. Table cases and exhaustive loops check that cutAtCharBoundary and shortenAtWord stay
 * within their byte bound and never split a two-byte character. A split is detected by converting
 * the result back and looking for the replacement bytes.
 */
#include "base/Gbk.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        // ASCII bytes are whole characters.
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            // A continuation byte, or F8 and above, cannot start a sequence.
            return false;
        }
        // A sequence cut off by the end of the string is invalid.
        if (i + len > s.size()) {
            return false;
        }
        for (std::size_t k = 1; k < len; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (t & 0x3F);
        }
        // Smallest code point for each length, indexed by length: C0 80 decodes to 0, which is
        // below 0x80, so it is rejected as overlong.
        const std::uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // Code points past 0x10FFFF and the surrogate range are also rejected.
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += len;
    }
    return true;
}

// A fixed stream of bytes that looks like nothing in particular.
std::string garbage(std::size_t size, std::uint32_t seed) {
    std::string out(size, '\0');
    for (char& c : out) {
        // A linear congruential step. Only the top byte is used, since the low bits of such a
        // generator repeat with short periods.
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return out;
}

// The bytes that the round-trip test requires fromUtf8 to produce for the participant list's file
// name.
const std::string kListFileGbk("\xB3\xE9\xBD\xB1\xC3\xFB\xB5\xA5.txt");
// What toUtf8 puts in place of each byte or cut character it cannot decode, per the cases below.
const std::string kReplacement = "\xEF\xBF\xBD";

} // namespace

TEST(Gbk, ParticipantListNameRoundTrips) {
    EXPECT_EQ(Gbk::fromUtf8("抽奖名单.txt"), kListFileGbk);
    EXPECT_EQ(Gbk::toUtf8(kListFileGbk), "抽奖名单.txt");
    EXPECT_EQ(Gbk::fromUtf8(""), "");
    EXPECT_EQ(Gbk::toUtf8(""), "");
}

TEST(Gbk, LongTextCrossesTheConversionBuffer) {
    // Far more than one internal buffer of output, so the conversion has to resume.
    std::string utf8;
    for (int i = 0; i < 5000; ++i) {
        utf8 += "抽奖名单";
    }
    const std::string gbk = Gbk::fromUtf8(utf8);
    // Each of the 20000 characters takes two bytes in GBK, 40000 bytes in all.
    ASSERT_EQ(gbk.size(), 5000u * 8);
    // The first eight bytes are the four characters, the part of kListFileGbk before ".txt".
    EXPECT_EQ(gbk.substr(0, 8), kListFileGbk.substr(0, 8));
    EXPECT_EQ(Gbk::toUtf8(gbk), utf8);
}

TEST(Gbk, UndecodableGbkBytesBecomeReplacementCharacters) {
    struct Case {
        const char* what;
        std::string gbk;
        std::string utf8;
    };
    // Only the bad byte is replaced. A lead byte followed by a blank or DEL is not joined with it,
    // so the following byte survives, and a NUL passes through as data.
    const Case cases[] = {
        {"byte 0xFF",
         "a\xFF"
         "b",
         "a" + kReplacement + "b"},
        {"lead byte cut at the end", "a\xB3", "a" + kReplacement},
        {"lead byte followed by a blank", "\xB3 x", kReplacement + " x"},
        {"lead byte followed by DEL", "\xA1\x7F", kReplacement + "\x7F"},
        {"cut character after a good one", kListFileGbk.substr(0, 3), "抽" + kReplacement},
        {"NUL byte kept", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Gbk::toUtf8(c.gbk), c.utf8) << c.what;
    }
}

TEST(Gbk, UnencodableOrBrokenUtf8BecomesQuestionMarks) {
    struct Case {
        const char* what;
        std::string utf8;
        std::string gbk;
    };
    // One "?" stands for a whole bad sequence: the three bytes of a surrogate and the two bytes
    // left of a cut character give one each.
    const Case cases[] = {
        {"emoji outside GBK", "a😀b", "a?b"},
        {"invalid byte",
         "a\xFF"
         "b",
         "a?b"},
        {"cut three-byte sequence at the end", "x\xE6\x8A", "x?"},
        {"lone continuation byte", "\x80z", "?z"},
        {"surrogate encoded in UTF-8", "\xED\xA0\x80!", "?!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Gbk::fromUtf8(c.utf8), c.gbk) << c.what;
    }
}

TEST(Gbk, GarbageNeverBreaksTheConversion) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // Twenty fixed seeds, so any failure repeats with the same bytes.
        const std::string bytes = garbage(20000, seed);
        const std::string utf8 = Gbk::toUtf8(bytes);
        EXPECT_TRUE(isValidUtf8(utf8)) << "seed " << seed;
        // A lower bound that holds whatever the bytes decode to: the output is at least half the
        // input.
        EXPECT_GE(utf8.size(), bytes.size() / 2);
        // The same garbage read as UTF-8: each sequence, bad ones included, becomes no more GBK
        // bytes than it had, so the result never grows.
        const std::string back = Gbk::fromUtf8(bytes);
        EXPECT_LE(back.size(), bytes.size()) << "seed " << seed;
    }
}

TEST(Gbk, CutAtCharBoundaryTable) {
    // 奖 is BD B1: both bytes lie in the lead-byte range, so only a scan from
    // the start can tell where a character begins.
    const std::string jiang2 = Gbk::fromUtf8("奖奖");
    struct Case {
        std::string text;
        std::size_t max;
        std::string expected;
    };
    // Cuts keep whole characters: at 7 the seventh byte would start a two-byte character, so six
    // remain, and at 1 nothing fits.
    const Case cases[] = {
        {kListFileGbk, 100, kListFileGbk},
        {kListFileGbk, 8, kListFileGbk.substr(0, 8)},
        {kListFileGbk, 7, kListFileGbk.substr(0, 6)},
        {kListFileGbk, 1, ""},
        {kListFileGbk, 0, ""},
        {"a" + jiang2, 2, "a"},
        {"a" + jiang2, 3, "a" + jiang2.substr(0, 2)},
        {jiang2, 3, jiang2.substr(0, 2)},
        {"abc", 2, "ab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Gbk::cutAtCharBoundary(c.text, c.max), c.expected) << "max " << c.max;
    }
}

TEST(Gbk, CutNeverLeavesHalfACharacter) {
    const std::string text = Gbk::fromUtf8("泽岚A信息b元旦晚会抽奖x鼓励奖");
    ASSERT_TRUE(isValidUtf8(Gbk::toUtf8(text)));
    // max runs one past the length, so cuts with room to spare are covered too.
    for (std::size_t max = 0; max <= text.size() + 1; ++max) {
        const std::string_view cut = Gbk::cutAtCharBoundary(text, max);
        EXPECT_LE(cut.size(), max);
        // At most one byte is given up, the first half of a character that would not fit.
        EXPECT_GE(cut.size() + 1, std::min(max, text.size()));
        EXPECT_EQ(text.compare(0, cut.size(), cut), 0);
        // A split character would decode to the replacement bytes.
        EXPECT_EQ(Gbk::toUtf8(cut).find(kReplacement), std::string::npos) << "max " << max;
    }
}

namespace {

// One shortenAtWord case: text and expected are written in UTF-8 and converted, and max counts GBK
// bytes.
struct ShortenCase {
    const char* name;
    const char* text; // UTF-8, converted to GBK
    std::size_t max;
    const char* expected; // UTF-8
};

void PrintTo(const ShortenCase& c, std::ostream* os) {
    *os << c.name << ": \"" << c.text << "\" in " << c.max << " bytes";
}

class ShortenAtWord : public ::testing::TestWithParam<ShortenCase> {};

} // namespace

// A reason cut to fit a message ends between words with "…", never inside a
// word nor inside a character.
TEST_P(ShortenAtWord, CutsBetweenWordsAndEndsWithAnEllipsis) {
    const ShortenCase& c = GetParam();
    const std::string shortened = Gbk::shortenAtWord(Gbk::fromUtf8(c.text), c.max);
    EXPECT_EQ(Gbk::toUtf8(shortened), c.expected);
    // The ellipsis counts towards the bound.
    EXPECT_LE(shortened.size(), c.max);
}

// With no word start to go back to, a word is simply cut ("abcdefghij" at 6 keeps "abcd"), and
// with no room for the ellipsis the text is only cut ("abc" at 1 gives "a").
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortenAtWord,
    ::testing::Values(
        ShortenCase{"fits", "No space left on device", 30, "No space left on device"},
        ShortenCase{"fitsExactly", "No space", 8, "No space"},
        ShortenCase{"inAWordGoesBackToItsStart", "No space left on device", 12, "No space…"},
        ShortenCase{"atTheEndOfAWord", "No space left", 10, "No space…"},
        ShortenCase{"blanksBeforeTheEllipsisGo", "ab   cd ef", 8, "ab…"},
        ShortenCase{"pathsBreakAtTheirSlashes", "/show/results/winners.txt: Is a directory", 20,
                    "/show/results/…"},
        ShortenCase{"chineseCharactersAreWords", "磁盘已满磁盘已满", 9, "磁盘已…"},
        ShortenCase{"aLatinWordAfterChinese", "文件abcdef", 8, "文件…"},
        ShortenCase{"aSecondByteThatLooksLikeALetter", "丄abcd", 5, "丄…"},
        ShortenCase{"oneLongWordIsCutAtACharacter", "abcdefghij", 6, "abcd…"},
        ShortenCase{"noRoomForTheEllipsis", "abc", 1, "a"},
        ShortenCase{"nothingAtAll", "abc", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gbk, ShortenedTextIsAlwaysWholeCharactersWithinItsBound) {
    const std::string text =
        Gbk::fromUtf8("设置文件 /show/zanvor.ini: Permission denied 丄A 泽岚信息");
    for (std::size_t max = 0; max <= text.size() + 1; ++max) {
        const std::string shortened = Gbk::shortenAtWord(text, max);
        EXPECT_LE(shortened.size(), max);
        EXPECT_EQ(Gbk::toUtf8(shortened).find(kReplacement), std::string::npos) << "max " << max;
        // Text that fits comes back unchanged.
        if (max >= text.size()) {
            EXPECT_EQ(shortened, text);
        } else if (max >= Gbk::kEllipsis.size()) {
            ASSERT_GE(shortened.size(), Gbk::kEllipsis.size());
            const std::size_t kept = shortened.size() - Gbk::kEllipsis.size();
            EXPECT_EQ(shortened.substr(kept), Gbk::kEllipsis);
            EXPECT_EQ(text.compare(0, kept, shortened, 0, kept), 0) << "max " << max;
        }
    }
}
