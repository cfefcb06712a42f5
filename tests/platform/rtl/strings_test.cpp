/*
 * Checks the byte-based string helpers on ASCII, Chinese and malformed text. Letter case is an
 * ASCII matter throughout, so bytes from 0x80 up pass through unchanged, and positions count
 * bytes, not characters. Trimming treats control bytes as blanks.
 */
#include "platform/core/rtl/strings.h"

#include <gtest/gtest.h>

namespace {

using namespace rtl;

TEST(Strings, CaseChangesTouchAsciiLettersOnly) {
    EXPECT_EQ(LowerCase("W1-2 井号 ABCxyz"), "w1-2 井号 abcxyz");
    EXPECT_EQ(UpperCase("w1-2 井号 abcXYZ"), "W1-2 井号 ABCXYZ");
    EXPECT_EQ(LowerCase("测井数据及分层数据库"), "测井数据及分层数据库");
    EXPECT_EQ(UpperCase("测井数据及分层数据库"), "测井数据及分层数据库");
    // Bytes next to the letter ranges stay as they are.
    EXPECT_EQ(LowerCase("@[`{"), "@[`{");
    // These characters sit directly beside A-Z and a-z, so a range that is off by one, or a blind
    // flip of the case bit, would alter them.
    EXPECT_EQ(UpperCase("@[`{"), "@[`{");
    // Bytes >= 0x80 that are not valid UTF-8 are not letters either.
    EXPECT_EQ(LowerCase("\xC1\xC9\xD5"), "\xC1\xC9\xD5");
    // In Latin-1 these bytes are accented letters with upper-case partners, so a conversion that
    // follows such a locale would change them.
    EXPECT_EQ(UpperCase("\xE1\xE9\xF5"), "\xE1\xE9\xF5");
    EXPECT_EQ(LowerCase(""), "");
}

TEST(Strings, SameTextIgnoresAsciiCaseOnly) {
    EXPECT_TRUE(SameText("Daa074.DBF", "daa074.dbf"));
    EXPECT_TRUE(SameText("井W1", "井w1"));
    EXPECT_TRUE(SameText("", ""));
    EXPECT_FALSE(SameText("abc", "abcd"));
    EXPECT_FALSE(SameText("井", "丼"));
    EXPECT_FALSE(SameText("@", "`"));  // 0x40 and 0x60 differ by the case bit but are no letters
}

TEST(Strings, StringReplace) {
    struct Case {
        const char* s;
        const char* oldPattern;
        const char* newPattern;
        unsigned flags;
        const char* expected;
    };
    const Case cases[] = {
        {"2008/05/06 12:30:15", "/", "-", rfReplaceAll, "2008-05-06 12:30:15"},
        {"12:30:15", ":", "'", rfReplaceAll, "12'30'15"},
        {"a/b/c", "/", "-", 0, "a-b/c"},  // first occurrence only
        {"N7-n1", "n", "南", rfReplaceAll | rfIgnoreCase, "南7-南1"},
        {"N7-n1", "n", "南", rfIgnoreCase, "南7-n1"},
        {"N7-n1", "n", "南", rfReplaceAll, "N7-南1"},
        {"N7-n1", "x", "y", rfReplaceAll, "N7-n1"},
        {"aaaa", "aa", "a", rfReplaceAll, "aa"},  // the replacement is not searched again
        {"井号外井号", "井号", "W", rfReplaceAll, "W外W"},
        {"abc", "", "x", rfReplaceAll, "abc"},
        {"abc", "b", "", rfReplaceAll, "ac"},
        {"", "a", "b", rfReplaceAll, ""},
        {"ABab", "AB", "c", rfReplaceAll | rfIgnoreCase, "cc"},
    };
    // Matches are taken from left to right without overlap: "aaaa" holds "aa" at offsets 0 and 2,
    // and each becomes "a", giving "aa". An empty pattern matches nothing, and flags of 0 mean one
    // replacement with case respected.
    for (const auto& c : cases)
        EXPECT_EQ(StringReplace(c.s, c.oldPattern, c.newPattern, c.flags), c.expected)
            << c.s << " / " << c.oldPattern << " flags " << c.flags;
}

// 0 means not found, which is free to use because positions start at 1. 井 takes three bytes in
// UTF-8, so the "N7" behind it starts at 4.
TEST(Strings, PosIsOneBasedByteIndex) {
    EXPECT_EQ(Pos("N7", "W-N7-1"), 3);
    EXPECT_EQ(Pos("W", "W-N7-1"), 1);
    EXPECT_EQ(Pos("1", "W-N7-1"), 6);
    EXPECT_EQ(Pos("-", "W-N7-1"), 2);  // first occurrence
    EXPECT_EQ(Pos("n7", "W-N7-1"), 0);  // case counts
    EXPECT_EQ(Pos("N7", "井N7"), 4);    // bytes, not characters
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("", ""), 0);
    EXPECT_EQ(Pos("a", ""), 0);
    EXPECT_EQ(Pos("abcd", "abc"), 0);
}

TEST(Strings, TrimRemovesControlBytesAndBlanks) {
    EXPECT_EQ(Trim("  W1 \t\r\n"), "W1");
    // The length is explicit because the leading NUL would otherwise end the text. It is trimmed
    // like a blank, while the inner space stays.
    EXPECT_EQ(Trim(std::string_view("\0a b\x1f", 5)), "a b");
    EXPECT_EQ(Trim(" 井 号 "), "井 号");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    // Only the end is trimmed; the leading blanks remain.
    EXPECT_EQ(TrimRight("  W1  \r\n"), "  W1");
    EXPECT_EQ(TrimRight(" \t "), "");
    EXPECT_EQ(TrimRight("井"), "井");  // bytes >= 0x80 are text
}

}  // namespace
