/*
 * Covers the in-memory side of TStringList: adding, finding, replacing and deleting items, index
 * errors, and splitting delimited text. The split tests pass tables to ExpectSplits, which uses a
 * new list for each case and compares the items through ItemsOf. Delimiter and QuoteChar are
 * settings that SetDelimitedText reads, so they are assigned before the call.
 */
#include "platform/core/rtl/stringlist.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/rtl/exceptions.h"

namespace {

using rtl::EStringListError;
using rtl::TStringList;
using Items = std::vector<std::string>;

Items ItemsOf(const TStringList& list) {
    Items out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
    return out;
}

std::string IndexError(const std::function<void()>& f) {
    try {
        f();
    } catch (const EStringListError& e) {
        return e.Message();
    }
    // This text matches no expected message, so a call that fails to raise makes the comparison
    // fail.
    return "(no error)";
}

TEST(StringList, AddIndexSetDelete) {
    TStringList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add("W1"), 0);
    EXPECT_EQ(list.Add("井2"), 1);
    EXPECT_EQ(list.Add("W1"), 2);
    EXPECT_EQ(list.Strings(1), "井2");
    EXPECT_EQ(list.IndexOf("W1"), 0);  // the first of equal items
    EXPECT_EQ(list.IndexOf("w1"), -1);  // exact text, case counts
    EXPECT_EQ(list.IndexOf("井"), -1);
    list.SetStrings(0, "W0");
    // Item 0 no longer matches, so the search moves on to the second "W1" at index 2.
    EXPECT_EQ(list.IndexOf("W1"), 2);
    list.Delete(1);
    // Deleting closes the gap: the "W1" from index 2 is now at index 1.
    EXPECT_EQ(ItemsOf(list), (Items{"W0", "W1"}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.IndexOf("W0"), -1);
}

TEST(StringList, IndexOutsideRaisesWithTheIndex) {
    TStringList list;
    list.Add("a");
    list.Add("b");
    EXPECT_EQ(IndexError([&] { list.Strings(5); }), "List index out of bounds (5)");
    // 2 equals the count and is the first index past the end; valid ones run from 0 to Count() -
    // 1.
    EXPECT_EQ(IndexError([&] { list.Strings(2); }), "List index out of bounds (2)");
    EXPECT_EQ(IndexError([&] { list.Strings(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(IndexError([&] { list[3]; }), "List index out of bounds (3)");
    EXPECT_EQ(IndexError([&] { list.SetStrings(2, "c"); }), "List index out of bounds (2)");
    EXPECT_EQ(IndexError([&] { list.Delete(2); }), "List index out of bounds (2)");
    // In an empty list even index 0 is outside.
    EXPECT_EQ(IndexError([&] { TStringList().Strings(0); }), "List index out of bounds (0)");
    EXPECT_EQ(ItemsOf(list), (Items{"a", "b"}));  // failed calls change nothing
}

// The text is a C string and so cannot carry an embedded NUL; DelimitedTextEndsAtNul passes views
// with a length instead.
struct SplitCase {
    char delimiter;
    const char* text;
    Items expected;
};

void ExpectSplits(const std::vector<SplitCase>& cases) {
    for (const auto& c : cases) {
        TStringList list;
        list.Delimiter = c.delimiter;
        list.SetDelimitedText(c.text);
        EXPECT_EQ(ItemsOf(list), c.expected) << "'" << c.delimiter << "' on [" << c.text << "]";
    }
}

// A delimiter as the last byte leaves an empty item behind it, so "##" gives three empty items,
// while empty text gives none. Blanks separate as well: "S 1#2#3" gives four items.
TEST(StringList, DelimitedTextSplitsAtDelimiterAndBlanks) {
    ExpectSplits({
        {'#', "a#b#", {"a", "b", ""}},
        {'#', "##", {"", "", ""}},
        {'#', "#", {"", ""}},
        {'#', "S 1#2#3", {"S", "1", "2", "3"}},
        {'-', "w1-2-3", {"w1", "2", "3"}},
        {'-', "", {}},
        {'-', "w1", {"w1"}},
        {'-', "w1--3", {"w1", "", "3"}},
        {',', "a,b", {"a", "b"}},  // the default delimiter
        {'-', "井1-2-3", {"井1", "2", "3"}},
        {'-', "北三-丙-4", {"北三", "丙", "4"}},
    });
}

// Blanks next to a delimiter merge with it, so "w1 - 2" gives two items and no empty one. Between
// two words a run of blanks acts as a single separator.
TEST(StringList, DelimitedTextSkipsBlanksAroundItems) {
    ExpectSplits({
        {'-', "  w1-2", {"w1", "2"}},
        {'-', "w1 - 2 -  3", {"w1", "2", "3"}},
        {'-', "w1\t-\r\n2", {"w1", "2"}},
        {'-', "a b  c", {"a", "b", "c"}},  // a blank ends an item too
        {'-', "\x01\x1f" "a", {"a"}},       // every byte 1..' ' is a blank
        {'-', "   ", {}},
        {'-', "w1 ", {"w1"}},
        // After a delimiter that is not the last byte, trailing blanks leave no empty item.
        {'-', "w1- ", {"w1"}},
        {'-', "w1 -", {"w1", ""}},
        {'-', "- w1", {"", "w1"}},
    });
}

// A quote is special only at the start of an item. Inside a quoted item a doubled quote stands for
// one, and a single quote ends the item even when no delimiter follows.
TEST(StringList, DelimitedTextQuotedItems) {
    ExpectSplits({
        {',', "\"a b\",c", {"a b", "c"}},
        {',', "\"a,b\",c", {"a,b", "c"}},
        {',', "\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {',', "\"\",x", {"", "x"}},
        {',', "\"open, to the end", {"open, to the end"}},  // no closing quote
        {',', "\"ab\"cd,e", {"ab", "cd", "e"}},  // text after the closing quote is its own item
        {',', "x\"y\",z", {"x\"y\"", "z"}},      // a quote inside an item is plain text
        {',', " \"a\" , \"b\" ", {"a", "b"}},
        {',', "\"井,号\",外", {"井,号", "外"}},
    });
    TStringList list;
    list.Delimiter = '-';
    list.QuoteChar = '\'';
    // With the quote character changed, the double quotes around x are ordinary text and stay in
    // the item.
    list.SetDelimitedText("'W 1'-'it''s'-\"x\"");
    EXPECT_EQ(ItemsOf(list), (Items{"W 1", "it's", "\"x\""}));
}

// Where char is signed these bytes are negative, so a plain comparison with ' ' would take them
// for blanks.
TEST(StringList, DelimitedTextBytesAboveAsciiAreText) {
    // GBK and UTF-8 lead and trail bytes are >= 0x80: neither blanks nor item ends.
    ExpectSplits({
        {'-', "\xA1\xA1-\xFF\x80", {"\xA1\xA1", "\xFF\x80"}},
        {'-', "\xE3\x80\x80w", {"\xE3\x80\x80w"}},  // the ideographic space is not a blank
    });
}

TEST(StringList, DelimitedTextEndsAtNul) {
    TStringList list;
    list.Delimiter = '-';
    // The explicit length of 6 keeps the NUL and the "-c" behind it in the view; splitting must
    // still stop at the NUL.
    list.SetDelimitedText(std::string_view("a-b\0-c", 6));
    EXPECT_EQ(ItemsOf(list), (Items{"a", "b"}));
    // The NUL counts as the end of the text, so the delimiter before it is the last byte and
    // leaves an empty item.
    list.SetDelimitedText(std::string_view("a-\0b", 4));
    EXPECT_EQ(ItemsOf(list), (Items{"a", ""}));
}

TEST(StringList, DelimitedTextReplacesTheList) {
    TStringList list;
    list.Add("old");
    list.Delimiter = '-';
    list.SetDelimitedText("w1-2");
    EXPECT_EQ(ItemsOf(list), (Items{"w1", "2"}));
    // Empty text adds nothing but still removes the previous items.
    list.SetDelimitedText("");
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
