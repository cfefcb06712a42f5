#include "platform/core/rtl/gbk.h"

#include <gtest/gtest.h>

namespace {

using rtl::GbkLength;
using rtl::GbkToUtf8;
using rtl::GbkTruncate;
using rtl::Utf8ToGbk;

struct KnownText {
    const char* utf8;
    const char* gbk;
};

TEST(Gbk, KnownCharactersConvertBothWays) {
    const KnownText cases[] = {
        {"", ""},
        {"W1-2.la", "W1-2.la"},
        {"井号外", "\xBE\xAE\xBA\xC5\xCD\xE2"},
        {"小层界限外", "\xD0\xA1\xB2\xE3\xBD\xE7\xCF\xDE\xCD\xE2"},
        {"6.5米\r\n", "6.5\xC3\xD7\r\n"},
        {"测井数据及分层数据库", "\xB2\xE2\xBE\xAE\xCA\xFD\xBE\xDD\xBC\xB0\xB7\xD6\xB2\xE3\xCA\xFD\xBE\xDD\xBF\xE2"},
        {"·々", "\xA1\xA4\xA1\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
        EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.utf8;
    }
}

TEST(Gbk, BytesThatAreNoCharacterSurviveARoundTrip) {
    const std::string cases[] = {
        "\xAA\xA1",          // user-defined area
        "S1\xBE",            // lead byte cut off at the end of a field
        "\xBE\xAE\xBE",      // a character, then a cut lead byte
        "\x81\x30x",         // lead byte followed by a byte that cannot trail
        "\xFF\xFE\x7F",      // bytes outside the lead range
        "\x80",
        std::string("\xBE\x00\xAE", 3),
    };
    for (const auto& bytes : cases) {
        const std::string text = GbkToUtf8(bytes);
        EXPECT_EQ(Utf8ToGbk(text), bytes);
        EXPECT_EQ(GbkLength(text), bytes.size());
    }
}

TEST(Gbk, CharactersGbkLacksBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToGbk("a😀b"), "a?b");
    EXPECT_EQ(Utf8ToGbk("\xC3"), "?");         // truncated UTF-8
    EXPECT_EQ(Utf8ToGbk("\xED\xA0\x80"), "???");  // surrogate encoded in UTF-8
}

// Each byte that starts no well-formed UTF-8 character is one '?'; decoding goes on at the next
// byte. Length and truncation count the text the same way.
TEST(Gbk, InvalidUtf8BecomesOneQuestionMarkPerByte) {
    const KnownText cases[] = {
        {"\xF5\x80\x80", "???"},                 // leads past F4
        {"\xFF\x80\x80", "???"},
        {"\xF8\x88\x80\x80\x80", "?????"},      // the old five-byte form
        {"\xC0\x80", "??"},                       // overlong NUL
        {"\xC1\xBF", "??"},
        {"\xE0\x80\xAF", "???"},                  // overlong '/'
        {"\xE0\x9F\xBF", "???"},
        {"\xF0\x8F\xBF\xBF", "????"},
        {"\xED\xA0\x80", "???"},                  // surrogates
        {"\xED\xBF\xBF", "???"},
        {"\xF4\x90\x80\x80", "????"},             // past U+10FFFF
        {"\xE4\xB8", "??"},                       // 中 cut short
        {"\xE4\xB8" "A", "??A"},
        {"\xE4" "\xE4\xB8\xAD", "?\xD6\xD0"},      // a cut lead, then 中
        {"\x80\xBF", "??"},                       // stray continuation bytes
        {"a\xF5\xE4\xB8\xAD" "b", "a?\xD6\xD0" "b"},
        {"\xF4\x8F\xBF\xBF", "?"},                // U+10FFFF is a character GBK lacks
    };
    for (const auto& c : cases) {
        const std::string text = c.utf8;
        const std::string gbk = c.gbk;
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(Utf8ToGbk(text), gbk);
        EXPECT_EQ(GbkLength(text), gbk.size());
        for (std::size_t n = 0; n <= gbk.size(); ++n) {
            const std::string head = GbkTruncate(text, n);
            ASSERT_EQ(text.compare(0, head.size(), head), 0) << n;
            const std::string headGbk = Utf8ToGbk(head);
            EXPECT_EQ(gbk.compare(0, headGbk.size(), headGbk), 0) << n;
            EXPECT_LE(headGbk.size(), n);
            EXPECT_GE(headGbk.size() + 1, n) << "cut no more than one two-byte character short";
        }
    }
}

TEST(Gbk, LengthCountsGbkBytes) {
    EXPECT_EQ(GbkLength("小层界限外"), 10u);
    EXPECT_EQ(GbkLength("S11井"), 5u);
    EXPECT_EQ(GbkLength(""), 0u);
}

TEST(Gbk, TruncateCutsAtCharacterBoundaries) {
    struct Case {
        const char* text;
        std::size_t maxBytes;
        const char* head;
    };
    const Case cases[] = {
        {"井号外", 6, "井号外"}, {"井号外", 5, "井号"}, {"井号外", 4, "井号"},
        {"ab井", 3, "ab"},      {"ab井", 4, "ab井"},  {"abc", 0, ""},
        {"abcdefghij", 8, "abcdefgh"},
    };
    for (const auto& c : cases) EXPECT_EQ(GbkTruncate(c.text, c.maxBytes), c.head) << c.text << " " << c.maxBytes;
}

}  // namespace
