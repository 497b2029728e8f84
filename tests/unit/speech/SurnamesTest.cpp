/*
 * Checks the built-in surname table. Its entries must be unique and its readings must obey the
 * operator readings-file rules. A lookup at the start of a name picks a compound surname only when
 * characters follow it.
 */
#include "speech/Surnames.h"

#include "base/Gbk.h"
#include "settings/NameReadings.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

TEST(Surnames, EachIsListedOnceAndEveryReadingIsOneSyllableACharacter) {
    std::set<std::string_view> seen;
    std::string asReadingsFile;
    for (const Surnames::Surname& s : Surnames::All()) {
        EXPECT_TRUE(seen.insert(s.characters).second) << s.characters << " twice";
        if (!s.reading.empty()) {
            // Entries with a reading are written out as lines of a readings file so
            // NameReadings::Parse can judge them. Entries without a reading are left out.
            asReadingsFile += std::string(s.characters) + "=" + std::string(s.reading) + "\n";
        }
    }
    // The table's readings hold to the rules of the operator's readings file.
    const NameReadings parsed = NameReadings::Parse(Gbk::fromUtf8(asReadingsFile));
    for (const NameReadings::BadLine& bad : parsed.badLines()) {
        ADD_FAILURE() << Gbk::toUtf8(bad.text) << ": " << Gbk::toUtf8(bad.reason);
    }
    EXPECT_GT(parsed.readings().size(), 50u);
    EXPECT_GT(Surnames::All().size(), 400u);
}

TEST(Surnames, ACompoundSurnameNeedsAGivenNameAfterIt) {
    ASSERT_NE(Surnames::AtStartOf("长孙无忌"), nullptr);
    EXPECT_EQ(Surnames::AtStartOf("长孙无忌")->characters, "长孙");
    ASSERT_NE(Surnames::AtStartOf("单于"), nullptr);
    // 单于 alone is read as the surname 单 and the given name 于, so the single-character entry and
    // its reading come back.
    EXPECT_EQ(Surnames::AtStartOf("单于")->characters, "单");
    EXPECT_EQ(Surnames::AtStartOf("单于")->reading, "shan4");
    EXPECT_EQ(Surnames::AtStartOf("销售部"), nullptr);
    EXPECT_EQ(Surnames::AtStartOf(""), nullptr);
    EXPECT_TRUE(Surnames::IsSurname("欧阳"));
    EXPECT_TRUE(Surnames::IsSurname("王"));
    // IsSurname matches whole entries only, so a full name or a character that is not a surname
    // gives false.
    EXPECT_FALSE(Surnames::IsSurname("王伟"));
    EXPECT_FALSE(Surnames::IsSurname("男"));
}
