#include "platform/core/rtl/floatfmt.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/rtl/convert.h"
#include "platform/core/rtl/exceptions.h"

namespace {

using rtl::FloatToStr;
using rtl::FormatFloat;
using rtl::RoundByFormat;
using rtl::RoundTo2;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Picture(int decimals) {
    return decimals == 0 ? "0" : "0." + std::string(static_cast<size_t>(decimals), '0');
}

// The reference RoundByFormat must equal bit for bit.
double ByText(double value, int decimals) {
    return std::strtod(FormatFloat(Picture(decimals), value).c_str(), nullptr);
}

bool SameBits(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

#define ASSERT_ROUNDS_LIKE_TEXT(value, decimals)                                      \
    ASSERT_PRED2(SameBits, RoundByFormat((value), (decimals)), ByText((value), (decimals))) \
        << "value " << std::hexfloat << (value) << std::defaultfloat << " decimals " << (decimals)

struct FormatCase {
    const char* format;
    double value;
    const char* expected;
};

class FormatFloatCases : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloatCases, Formats) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatFloat(c.format, c.value), c.expected)
        << "FormatFloat(\"" << c.format << "\", " << std::hexfloat << c.value << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FormatFloatCases,
    testing::Values(
        // Exact binary ties go away from zero.
        FormatCase{"0.0", 1460.25, "1460.3"}, FormatCase{"0.00", 1000.125, "1000.13"},
        FormatCase{"0.00", 2.125, "2.13"}, FormatCase{"0.00", -0.125, "-0.13"},
        FormatCase{"0.000", 0.0625, "0.063"}, FormatCase{"0", 2.5, "3"},
        FormatCase{"0", -2.5, "-3"}, FormatCase{"0", 0.5, "1"},
        // A widened single: its 18 digits decide.
        FormatCase{"0.0", 1460.050048828125, "1460.1"},
        FormatCase{"0.00", 1460.050048828125, "1460.05"},
        // Below the tie in binary, on it in 18 digits.
        FormatCase{"0.00", 1000.005, "1000.01"}, FormatCase{"0.00", 1002.255, "1002.26"},
        // Below the tie in 18 digits too.
        FormatCase{"0.00", 2.675, "2.67"}, FormatCase{"0.00", 1.005, "1.00"},
        FormatCase{"0.00", 9.995, "9.99"},
        // Carries through nines.
        FormatCase{"0.00", 9.9951, "10.00"}, FormatCase{"0", 999.5, "1000"},
        FormatCase{"0.0", 9.96, "10.0"}, FormatCase{"0.00", -9.999, "-10.00"},
        FormatCase{"0.0000", 0.99994, "0.9999"}, FormatCase{"0.0000", 0.99995, "1.0000"},
        FormatCase{"0.0000", 0.00005, "0.0001"}, FormatCase{"0", 0.49, "0"},
        // Zero, and results that round to zero, have no sign.
        FormatCase{"0.00", 0.0, "0.00"}, FormatCase{"0.00", -0.0, "0.00"},
        FormatCase{"0.00", -0.001, "0.00"}, FormatCase{"0", -0.4, "0"},
        FormatCase{"0.0000", -4e-300, "0.0000"},
        // Padding and plain values.
        FormatCase{"0.000", 12.3, "12.300"}, FormatCase{"0.0", 100.0, "100.0"},
        FormatCase{"0", 123456789.0, "123456789"}, FormatCase{"0.00", -1234.5678, "-1234.57"},
        FormatCase{"0.0000000", 0.1, "0.1000000"},
        // Digits past the 18th are zeros.
        FormatCase{"0", 123456789012345678.0, "123456789012345680"},
        FormatCase{"0.000", 0.1, "0.100"},
        // More than 18 integer digits take the general form.
        FormatCase{"0.00", 1e20, "1E20"}, FormatCase{"0", -1.5e30, "-1.5E30"},
        // Not numbers.
        FormatCase{"0.00", kNaN, "NAN"}, FormatCase{"0.00", kInf, "INF"},
        FormatCase{"0", -kInf, "-INF"}));

TEST(FormatFloat, RejectsOtherFormats) {
    for (const char* format : {"", "0.", "#.##", "0.0#", "00", "0,0", ".00", "0.00 ", "0.00E+0",
                               "%.2f", "1.00"}) {
        EXPECT_THROW(FormatFloat(format, 1.5), rtl::EConvertError) << '"' << format << '"';
    }
}

// Away from ties the decimal rounding and C's exact rounding agree; where they differ the value
// must lie within a hair of a tie.
TEST(FormatFloat, DiffersFromPrintfOnlyAtTies) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> dist(-1e6, 1e6);
    int differing = 0;
    for (int i = 0; i < 200000; ++i) {
        const double v = i % 2 ? dist(rng) : std::round(dist(rng) * 1000) / 1000;
        const int d = i % 5;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", d, v);
        // C keeps the sign of a negative value that rounds to zero.
        const char* c = buf[0] == '-' && std::strtod(buf, nullptr) == 0.0 ? buf + 1 : buf;
        if (FormatFloat(Picture(d), v) == c) continue;
        ++differing;
        const long double scaled = std::fabs(static_cast<long double>(v)) * std::pow(10.0L, d);
        const long double tie = std::floor(scaled) + 0.5L;
        EXPECT_LT(std::fabs(scaled - tie), scaled * 1e-16L) << std::hexfloat << v << " " << d;
    }
    EXPECT_GT(differing, 0);  // the grid of thousandths has ties
}

struct GeneralCase {
    double value;
    const char* expected;
};

class FloatToStrCases : public testing::TestWithParam<GeneralCase> {};

TEST_P(FloatToStrCases, Formats) {
    const GeneralCase& c = GetParam();
    EXPECT_EQ(FloatToStr(c.value), c.expected) << std::hexfloat << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    General, FloatToStrCases,
    testing::Values(
        GeneralCase{1460.050048828125, "1460.05004882813"},
        GeneralCase{static_cast<double>(0.06f), "0.0599999986588955"},
        GeneralCase{static_cast<double>(0.1f), "0.100000001490116"},
        GeneralCase{1023.5, "1023.5"}, GeneralCase{0.0, "0"}, GeneralCase{-0.0, "0"},
        GeneralCase{100.0, "100"}, GeneralCase{-1.5, "-1.5"}, GeneralCase{0.1, "0.1"},
        GeneralCase{1.0 / 3.0, "0.333333333333333"}, GeneralCase{2.0 / 3.0, "0.666666666666667"},
        // Up to 15 integer digits stay fixed; a carry to 16 switches.
        GeneralCase{999999999999999.0, "999999999999999"},
        GeneralCase{123456789012345.0, "123456789012345"},
        GeneralCase{999999999999999.9, "1E15"}, GeneralCase{1e15, "1E15"},
        GeneralCase{-1e15, "-1E15"}, GeneralCase{1234567890123456.0, "1.23456789012346E15"},
        GeneralCase{123456789012345678.0, "1.23456789012346E17"}, GeneralCase{1e20, "1E20"},
        // Down to 0.00001 stays fixed; a value rounding up to it counts as it.
        GeneralCase{0.00001, "0.00001"}, GeneralCase{-0.00001, "-0.00001"},
        GeneralCase{0.000012345, "0.000012345"},
        GeneralCase{9.999999999999999e-6, "0.00001"}, GeneralCase{9.99e-6, "9.99E-6"},
        GeneralCase{1.5e-7, "1.5E-7"}, GeneralCase{-2.5e-6, "-2.5E-6"},
        GeneralCase{5e-324, "4.94065645841247E-324"},
        // Next to the largest double the digits are cut, so the text stays a double.
        GeneralCase{1.7976931348623157e308, "1.79769313486231E308"},
        GeneralCase{-1.7976931348623157e308, "-1.79769313486231E308"},
        GeneralCase{1.797693134862315e308, "1.79769313486231E308"},
        GeneralCase{1.7976931348623145e308, "1.79769313486231E308"},
        GeneralCase{1.7976931348623e308, "1.7976931348623E308"},
        GeneralCase{9.99999999999999999e307, "1E308"},
        GeneralCase{2.2250738585072014e-308, "2.2250738585072E-308"},
        GeneralCase{kNaN, "NAN"}, GeneralCase{kInf, "INF"}, GeneralCase{-kInf, "-INF"}));

// The general form of every finite value reads back as a finite value within half a unit of
// its 15th digit: at the ends of the range and among the denormals too.
TEST(FloatToStr, ReadsBackAtTheEndsOfTheRange) {
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();
    constexpr double kNormMin = std::numeric_limits<double>::min();
    std::vector<double> values;
    for (const double edge : {kMax, kDenormMin, kNormMin, std::nextafter(kNormMin, 0.0), 1e308, 1e-308}) {
        double v = edge;
        for (int i = 0; i < 40 && v > 0; ++i, v = std::nextafter(v, 0.0)) values.push_back(v);
        v = edge;
        for (int i = 0; i < 40 && v < kMax; ++i) values.push_back(v = std::nextafter(v, kInf));
    }
    for (const std::uint64_t bits : {0x000FFFFFFFFFFFFFull, 0x0000000000000003ull, 0x0008000000000001ull,
                                     0x00000000DEADBEEFull, 0x7FEFFFFFFFFFFF00ull})
        values.push_back(std::bit_cast<double>(bits));
    for (const double value : values) {
        for (const double v : {value, -value}) {
            const std::string text = FloatToStr(v);
            SCOPED_TRACE(text);
            double back = 0;
            ASSERT_NO_THROW(back = rtl::StrToFloat(text)) << std::hexfloat << v;
            ASSERT_TRUE(std::isfinite(back));
            EXPECT_EQ(std::signbit(back), std::signbit(v));
            // 15 digits are exact to 5e-15 of the value; a denormal also loses up to half its step.
            EXPECT_LE(std::fabs(back - v), std::fabs(v) * 5.000001e-15 + kDenormMin / 2) << std::hexfloat << v;
        }
    }
}

TEST(RoundByFormat, PinnedValues) {
    EXPECT_EQ(RoundByFormat(std::numeric_limits<double>::max(), 2), 1.79769313486231e308);
    EXPECT_EQ(RoundByFormat(-std::numeric_limits<double>::max(), 0), -1.79769313486231e308);
    EXPECT_EQ(RoundByFormat(2.125, 2), 2.13);
    EXPECT_EQ(RoundByFormat(-0.125, 2), -0.13);
    EXPECT_EQ(RoundByFormat(1000.005, 2), 1000.01);
    EXPECT_EQ(RoundByFormat(2.675, 2), 2.67);
    EXPECT_EQ(RoundByFormat(1460.050048828125, 1), 1460.1);
    EXPECT_EQ(RoundByFormat(9.9951, 2), 10.0);
    EXPECT_EQ(RoundByFormat(1e20, 2), 1e20);
    EXPECT_EQ(RoundTo2(1460.05f), 1460.05f);
    EXPECT_EQ(RoundTo2(0.125f), 0.13f);
    EXPECT_EQ(RoundTo2(-3.14159f), -3.14f);
    // Rounded to zero is +0, as the text "0.00" parses.
    EXPECT_FALSE(std::signbit(RoundByFormat(-0.001, 2)));
    EXPECT_FALSE(std::signbit(RoundByFormat(-0.0, 2)));
    EXPECT_FALSE(std::signbit(RoundTo2(-0.004f)));
    EXPECT_TRUE(std::isnan(RoundByFormat(kNaN, 2)));
    EXPECT_EQ(RoundByFormat(-kInf, 3), -kInf);
    EXPECT_THROW(RoundByFormat(1.0, -1), rtl::EConvertError);
}

// Every depth of a 0.05 m grid to 5000 m, held as singles, at every depth of rounding.
TEST(RoundByFormat, MatchesTextOnDepthGrid) {
    for (int i = 0; i <= 100000; ++i) {
        const float depth = static_cast<float>(i / 20.0);
        for (int d = 0; d <= 4; ++d) ASSERT_ROUNDS_LIKE_TEXT(static_cast<double>(depth), d);
        const float viaText = static_cast<float>(ByText(depth, 2));
        ASSERT_EQ(std::bit_cast<uint32_t>(RoundTo2(depth)), std::bit_cast<uint32_t>(viaText))
            << depth;
    }
}

TEST(RoundByFormat, MatchesTextAtTies) {
    std::mt19937_64 rng(11);
    for (int k = -10000; k <= 10000; ++k) {
        // Exact binary ties at 0 to 3 decimals and their neighbours.
        for (double tie : {k + 0.5, k / 4.0, k / 8.0, k / 16.0}) {
            for (int d = 0; d <= 4; ++d) {
                ASSERT_ROUNDS_LIKE_TEXT(tie, d);
                ASSERT_ROUNDS_LIKE_TEXT(std::nextafter(tie, kInf), d);
                ASSERT_ROUNDS_LIKE_TEXT(std::nextafter(tie, -kInf), d);
            }
        }
    }
    // Decimal ties the nearest double misses by less than its 18th digit, or by more.
    for (int i = 0; i < 300000; ++i) {
        const int d = static_cast<int>(rng() % 9);
        const long long digits = static_cast<long long>(rng() % 100000000000ULL);
        char text[64];
        std::snprintf(text, sizeof text, "%s%lld5e-%d", rng() % 2 ? "-" : "", digits, d + 1);
        const double v = std::strtod(text, nullptr);
        ASSERT_ROUNDS_LIKE_TEXT(v, d);
    }
}

TEST(RoundByFormat, MatchesTextOnRandomFloats) {
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> depths(-6000.0f, 6000.0f);
    for (int i = 0; i < 2000000; ++i) {
        const float f = i % 2 ? depths(rng) : std::bit_cast<float>(static_cast<uint32_t>(rng()));
        const int d = static_cast<int>(rng() % 6);
        ASSERT_ROUNDS_LIKE_TEXT(static_cast<double>(f), d);
        if (d == 2 && !std::isnan(f)) {
            ASSERT_EQ(std::bit_cast<uint32_t>(RoundTo2(f)),
                      std::bit_cast<uint32_t>(static_cast<float>(ByText(f, 2))))
                << std::hexfloat << f;
        }
    }
}

TEST(RoundByFormat, MatchesTextOnRandomDoubles) {
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<double> depths(-6000.0, 6000.0);
    std::uniform_real_distribution<double> wide(-1e16, 1e16);
    for (int i = 0; i < 2000000; ++i) {
        double v;
        switch (i % 3) {
            case 0: v = depths(rng); break;
            case 1: v = wide(rng) * std::pow(10.0, -static_cast<int>(rng() % 30)); break;
            default: v = std::bit_cast<double>(rng()); break;
        }
        const int d = static_cast<int>(rng() % 9);
        ASSERT_ROUNDS_LIKE_TEXT(v, d);
    }
}

}  // namespace
