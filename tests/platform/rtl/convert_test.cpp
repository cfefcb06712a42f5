/*
 * Checks the conversions between numbers and text: which spellings are accepted, what value they
 * give and what message a refusal carries. Most tests walk a table of cases and print the
 * offending text on failure. Refusals go through ConvertMessage, which turns the exception into a
 * string, so the complete message is compared and not just the fact that something was thrown.
 */
#include "platform/core/rtl/convert.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/core/rtl/exceptions.h"

namespace {

using namespace rtl;

// Calls f and drops its result. Only EConvertError is caught, so another exception type escapes
// and fails the test, and the fallback text equals none of the expected messages.
template <typename F>
std::string ConvertMessage(F f) {
    try {
        f();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return "(no error)";
}

TEST(Convert, IntToStr) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(195), "195");
    EXPECT_EQ(IntToStr(-7), "-7");
    // The lowest value has no positive counterpart in 64 bits, so code that negates first and then
    // writes digits would overflow here.
    EXPECT_EQ(IntToStr(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(IntToStr(LLONG_MAX), "9223372036854775807");
}

TEST(Convert, StrToIntAcceptsSignedDecimals) {
    struct Case {
        const char* text;
        int value;
    };
    // Blanks, tabs and line ends around the number are ignored, and leading zeros do not mean
    // octal. The last two cases are the exact limits of int.
    const Case cases[] = {
        {"0", 0},           {"42", 42},           {"-42", -42},         {"+42", 42},
        {"007", 7},         {" 12 ", 12},         {"\t-3\r\n", -3},     {"-0", 0},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(Convert, StrToIntRejectsEverythingElse) {
    // Space is refused inside the text, even between sign and digits. 2147483648 is one past the
    // largest int, and the twenty nines do not fit in 64 bits either, so a wider intermediate
    // value does not catch them by itself.
    const char* cases[] = {"",    " ",   "x",  "+",  "-",         "1.0",         "1e3", "0x10",
                           "$10", "1 2", "--1", "- 1", "12a", "2147483648", "-2147483649",
                           "99999999999999999999"};
    for (const char* text : cases)
        EXPECT_EQ(ConvertMessage([&] { StrToInt(text); }),
                  "'" + std::string(text) + "' is not a valid integer value")
            << text;
}

TEST(Convert, StrToFloatAcceptsDecimalsWithPoint) {
    struct Case {
        const char* text;
        double value;
    };
    // Digits on one side of the point are enough. The last two cases are the largest finite double
    // and the smallest denormal.
    const Case cases[] = {
        {"0", 0.0},          {"1460.25", 1460.25},   {"-12.5", -12.5},  {"+3", 3.0},
        {"1.", 1.0},         {".5", 0.5},            {"-.5", -0.5},     {"1e5", 1e5},
        {"1E+05", 1e5},      {"2.5e-3", 0.0025},     {"  6.5 ", 6.5},   {"\t7\r\n", 7.0},
        {"000123.4500", 123.45},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;
}

// The two long texts differ only in their last digit, 5 against 6, yet must give different
// doubles. Every digit therefore counts, however far it lies beyond double precision.
TEST(Convert, StrToFloatIsCorrectlyRounded) {
    // Nearest doubles, not the result of summing digits one at a time.
    EXPECT_EQ(StrToFloat("0.1"), 0.1);
    EXPECT_EQ(StrToFloat("1460.05"), 1460.05);
    EXPECT_EQ(StrToFloat("2.2250738585072014e-308"), std::numeric_limits<double>::min());
    // Halfway between 1 and the next double: ties to even, so 1.
    EXPECT_EQ(StrToFloat("1.00000000000000011102230246251565404236316680908203125"), 1.0);
    // Just above halfway rounds up.
    EXPECT_EQ(StrToFloat("1.00000000000000011102230246251565404236316680908203126"),
              std::nextafter(1.0, 2.0));
}

// A value too small for a double is not an error, unlike one too large. The sign survives, and
// needs signbit to be seen because -0.0 compares equal to 0.0.
TEST(Convert, StrToFloatUnderflowGivesZero) {
    const double tiny = StrToFloat("1e-400");
    EXPECT_EQ(tiny, 0.0);
    EXPECT_FALSE(std::signbit(tiny));
    const double negativeTiny = StrToFloat("-0.000001e-330");
    EXPECT_EQ(negativeTiny, 0.0);
    EXPECT_TRUE(std::signbit(negativeTiny));
    EXPECT_TRUE(std::signbit(StrToFloat("-0")));
}

TEST(Convert, StrToFloatRejectsEverythingElse) {
    // Names such as "nan" and "inf", which strtod would take, are refused. Overflow is judged on
    // the whole value: 123456789e301 has an exponent within range but amounts to about 1.2e309,
    // above the limit of about 1.8e308.
    const char* cases[] = {"",      " ",     "abc",  "1,5",  "1.2.3", "0x10", "nan",  "NaN",
                           "inf",   "-inf",  "infinity", "+",  "-",   ".",    "e5",   ".e5",
                           "1e",    "1e+",   "1 .5", "- 1",  "--1",   "+-1",  "1.5x", "1d5",
                           "1e400", "-1e400", "123456789e301", "0.001e312", "1e999999999999999999"};
    for (const char* text : cases)
        EXPECT_EQ(ConvertMessage([&] { StrToFloat(text); }),
                  "'" + std::string(text) + "' is not a valid floating point value")
            << text;
}

// The quoted text keeps its surrounding spaces, although parsing ignores them.
TEST(Convert, MessageQuotesTheTextAsGiven) {
    EXPECT_EQ(ConvertMessage([] { StrToFloat(" 6,5 "); }),
              "' 6,5 ' is not a valid floating point value");
    EXPECT_EQ(ConvertMessage([] { StrToInt("米"); }), "'米' is not a valid integer value");
}

}  // namespace
