/*
 * Checks ProfileDocument, which holds an INI file's bytes and answers value(section, key) by the
 * rules of the Windows private-profile reader. setValue changes only the line it writes. Reading
 * ignores ASCII case in names but compares GBK bytes exactly, takes the first of duplicates, trims
 * blanks and tabs, and cuts long values without splitting a character. Writing keeps every other
 * byte, NULs included. Each table case carries its description into the failure message.
 */
#include "settings/ProfileDocument.h"

#include "base/Gbk.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Converts a UTF-8 literal into the GBK bytes the files hold.
std::string gbk(const char* utf8) {
    return Gbk::fromUtf8(utf8);
}

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

struct ReadCase {
    const char* what;
    std::string file;
    std::string section;
    std::string key;
    std::string expected;
};

} // namespace

TEST(ProfileDocument, ReadsWithThePrivateProfileRules) {
    const std::string chou = gbk("抽");
    // 丄 is 81 41 and 乤 is 81 61: their trail bytes are 'A' and 'a'.
    const std::string shang = gbk("丄");
    const std::string xia = gbk("乤");
    const std::string longValue = "a" + repeat(gbk("奖"), 2100);   // 4201 bytes
    const std::string longValue2 = "aa" + repeat(gbk("奖"), 2100); // 4202 bytes
    // Case folding stops at two-byte characters: 丄 and 乤 differ only in a trail byte of 'A' or
    // 'a', yet never match each other. 乚's ']' trail byte does not end its section header. For the
    // cut, "a" plus 2047 奖 fills 4095 bytes exactly. With "aa", byte 4095 would be the first half
    // of a 奖, so 4094 are kept.
    const ReadCase cases[] = {
        {"plain", "[SYSTEM]\r\nCOUNT=5\r\n", "SYSTEM", "COUNT", "5"},
        {"case of section and key", "[System]\r\ncount=5\r\n", "SYSTEM", "COUNT", "5"},
        {"lookup in lower case", "[SYSTEM]\r\nCOUNT=5\r\n", "system", "Count", "5"},
        {"GBK section", "[" + chou + "]\r\nK=v\r\n", chou, "K", "v"},
        {"GBK trail byte A is not a", "[" + shang + "]\r\nK=v\r\n", xia, "K", ""},
        {"GBK trail byte a is not A", "[S]\r\n" + xia + "=v\r\n", "S", shang, ""},
        // 乚 is 81 5D: its trail byte is ']'.
        {"GBK section whose trail byte is ']'", "[" + gbk("乚") + "]\r\nK=v\r\n", gbk("乚"), "K",
         "v"},
        {"GBK key exact", "[S]\r\n" + shang + "=v\r\n", "S", shang, "v"},
        {"blanks around name and value", "[ S ]\r\n \t K \t= \t v w \t\r\n", "S", "K", "v w"},
        {"blank value", "[S]\r\nK=   \r\n", "S", "K", ""},
        {"value keeps inner '='", "[S]\r\nK=a=b\r\n", "S", "K", "a=b"},
        {"comment line", "[S]\r\n;K=1\r\nK=2\r\n", "S", "K", "2"},
        {"indented comment line", "[S]\r\n  ;K=1\r\n", "S", "K", ""},
        {"line without '='", "[S]\r\nK\r\nK 1\r\n", "S", "K", ""},
        {"key before any section", "K=1\r\n[S]\r\n", "S", "K", ""},
        {"key of another section", "[A]\r\nK=1\r\n[B]\r\nX=2\r\n", "B", "K", ""},
        {"LF line ends", "[S]\nA=1\nK=2\n", "S", "K", "2"},
        {"lone CR line ends", "[S]\rA=1\rK=2\r", "S", "K", "2"},
        {"last line without line end", "[S]\r\nK=7", "S", "K", "7"},
        {"duplicate key: first wins", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", "1"},
        {"duplicate section: first wins", "[S]\r\nK=1\r\n[s]\r\nK=2\r\nL=3\r\n", "S", "K", "1"},
        {"missing section", "[S]\r\nK=1\r\n", "T", "K", ""},
        {"missing key", "[S]\r\nK=1\r\n", "S", "L", ""},
        {"NUL ends the value", std::string("[S]\r\nK=5\0junk\r\n", 15), "S", "K", "5"},
        {"NUL in another line", std::string("[S]\r\n\0K=1\r\nK=2\r\n", 16), "S", "K", "2"},
        {"header with text after ']'", "[S] ; note\r\nK=1\r\n", "S", "K", "1"},
        {"value cut at 4095 bytes", "[S]\r\nK=" + longValue + "\r\n", "S", "K",
         longValue.substr(0, 4095)},
        {"cut never splits a character", "[S]\r\nK=" + longValue2 + "\r\n", "S", "K",
         longValue2.substr(0, 4094)},
    };
    // Each case parses its own document, so nothing carries over between cases.
    for (const ReadCase& c : cases) {
        EXPECT_EQ(ProfileDocument(c.file).value(c.section, c.key), c.expected) << c.what;
    }
}

TEST(ProfileDocument, EmptyAndBinaryInputReadAsMissing) {
    EXPECT_EQ(ProfileDocument().value("S", "K"), "");
    EXPECT_EQ(ProfileDocument("").value("S", "K"), "");
    // A fixed formula fills 4096 bytes with a varied mix of byte values, none of which may yield a
    // COUNT key.
    std::string binary(4096, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) {
        binary[i] = static_cast<char>((i * 151 + 7) % 256);
    }
    const ProfileDocument doc(binary);
    EXPECT_EQ(doc.value("SYSTEM", "COUNT"), "");
    EXPECT_EQ(doc.bytes(), binary); // nothing changes until a key is written
}

namespace {

struct WriteCase {
    const char* what;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

} // namespace

TEST(ProfileDocument, WritingOneKeyKeepsEveryOtherByte) {
    const std::string comment = gbk(";标题样式");
    // The after texts show the write rules. A found key's line becomes KEY=value, with the key as
    // passed and no blanks, keeping that line's own line end. A new key goes right after the last
    // key line of its section, ahead of comments, blank lines and '='-less label lines that lead
    // into the next header. A new section goes at the end, after a CR LF added to a last line
    // lacking one. New lines end in CR LF.
    const WriteCase cases[] = {
        {"replace in place, comments and LF lines kept",
         ";top\n[A]\r\n  ;c\r\nK = old \r\nL=1\n\n[B]\nK=x\n", "A", "K", "new",
         ";top\n[A]\r\n  ;c\r\nK=new\r\nL=1\n\n[B]\nK=x\n"},
        {"key matched without regard to case", "[a]\r\nkey=1\r\n", "A", "KEY", "2",
         "[a]\r\nKEY=2\r\n"},
        {"first of duplicate keys and sections", "[S]\r\nK=1\r\nK=2\r\n[S]\r\nK=3\r\n", "S", "K",
         "9", "[S]\r\nK=9\r\nK=2\r\n[S]\r\nK=3\r\n"},
        {"empty value stores the key", "[S]\r\nK=1\r\n", "S", "K", "", "[S]\r\nK=\r\n"},
        {"missing key goes after the last line of its section", "[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n",
         "A", "Z", "3", "[A]\r\nX=1\r\nZ=3\r\n\r\n[B]\r\nY=2\r\n"},
        {"missing key in an empty section", "[A]\r\n[B]\r\n", "A", "Z", "3",
         "[A]\r\nZ=3\r\n[B]\r\n"},
        {"comment introducing the next section stays with it",
         "[A]\r\nX=1\r\n;about B\r\n\r\n[B]\r\n", "A", "Z", "3",
         "[A]\r\nX=1\r\nZ=3\r\n;about B\r\n\r\n[B]\r\n"},
        {"label line without '=' stays before its section",
         "[SYSTEM]\r\nCOUNT=5\r\n" + gbk("第一个") + "\r\n[NO1]\r\n", "SYSTEM", "X", "1",
         "[SYSTEM]\r\nCOUNT=5\r\nX=1\r\n" + gbk("第一个") + "\r\n[NO1]\r\n"},
        {"section with only a comment", "[A]\r\n;about B\r\n[B]\r\n", "A", "Z", "3",
         "[A]\r\nZ=3\r\n;about B\r\n[B]\r\n"},
        {"missing key in the last section without a line end", "[A]\r\nX=1", "A", "Z", "3",
         "[A]\r\nX=1\r\nZ=3\r\n"},
        {"missing section appended", "; only a comment\r\n", "S", "K", "v",
         "; only a comment\r\n[S]\r\nK=v\r\n"},
        {"missing section after a last line without a line end", "[A]\nX=1", "S", "K", "v",
         "[A]\nX=1\r\n[S]\r\nK=v\r\n"},
        {"empty file", "", "S", "K", "v", "[S]\r\nK=v\r\n"},
        {"GBK comment before the next section stays",
         "[SYSTEM]\r\nMAINTITLE=t\r\n" + comment + "\r\n[TITLESTYLE]\r\n", "SYSTEM", "MAINTITLE",
         "u", "[SYSTEM]\r\nMAINTITLE=u\r\n" + comment + "\r\n[TITLESTYLE]\r\n"},
        {"NUL bytes elsewhere kept", std::string("[S]\r\nK=1\r\n\0\xFF\r\n", 13), "S", "K", "2",
         std::string("[S]\r\nK=2\r\n\0\xFF\r\n", 13)},
    };
    for (const WriteCase& c : cases) {
        ProfileDocument doc(c.before);
        doc.setValue(c.section, c.key, c.value);
        EXPECT_EQ(doc.bytes(), c.after) << c.what;
        // Each write must also read back through value(), so writer and reader agree on which line
        // they find.
        EXPECT_EQ(doc.value(c.section, c.key), c.value) << c.what;
    }
}

// Sections appear in the order first written, and IMAGE, written after [NO2] exists, still joins
// [NO1] ahead of the [NO2] header.
TEST(ProfileDocument, SuccessiveWritesBuildAFileFromNothing) {
    ProfileDocument doc;
    doc.setValue("SYSTEM", "COUNT", "2");
    doc.setValue("SYSTEM", "MAXPERCOUNT", "6");
    doc.setValue("NO1", "NAME", "a");
    doc.setValue("NO2", "NAME", "b");
    doc.setValue("NO1", "IMAGE", "x.png");
    EXPECT_EQ(doc.bytes(), "[SYSTEM]\r\nCOUNT=2\r\nMAXPERCOUNT=6\r\n"
                           "[NO1]\r\nNAME=a\r\nIMAGE=x.png\r\n[NO2]\r\nNAME=b\r\n");
}

TEST(ProfileDocument, AValueCannotBreakIntoNewLines) {
    // Texts typed by the operator end up as values; a line break in one must
    // not add keys or sections to the file. What is stored is what a reader
    // gets back: the text up to the break.
    struct Case {
        const char* what;
        std::string value;
        std::string stored;
    };
    // The stored text is the value up to its first CR, LF or NUL; nothing after it reaches the
    // file.
    const Case cases[] = {
        {"CR LF and a section", "a\r\n[NO1]\r\nNAME=x", "a"},
        {"LF", "b\nCOUNT=0", "b"},
        {"CR", "c\rCOUNT=0", "c"},
        {"NUL", std::string("d\0COUNT=0", 9), "d"},
    };
    for (const Case& c : cases) {
        ProfileDocument doc("[SYSTEM]\r\nCOUNT=3\r\n[S]\r\nK=1\r\n");
        doc.setValue("S", "K", c.value);
        EXPECT_EQ(doc.bytes(), "[SYSTEM]\r\nCOUNT=3\r\n[S]\r\nK=" + c.stored + "\r\n") << c.what;
        EXPECT_EQ(doc.value("SYSTEM", "COUNT"), "3") << c.what;
        // NO1 is looked up to show that the "[NO1]" inside the first value made no section.
        EXPECT_EQ(doc.value("NO1", "NAME"), "") << c.what;
        // The same cut applies when setValue has to append a new section.
        doc.setValue("NEW", "K", c.value);
        EXPECT_EQ(doc.value("NEW", "K"), c.stored) << c.what;
    }
}
