// Number text and formatting on any bytes. The input is parsed as text by StrToFloat and
// StrToInt (a number or EConvertError), and its first bytes give a double, a single and a count
// of decimals to format. FloatToStr of a finite value parses back within its 15 digits and
// formats again the same; FormatFloat keeps its decimals, parses back within half a unit of the
// last one and agrees with RoundByFormat; RoundTo2 is RoundByFormat to 2 decimals in single
// precision.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/core/rtl/convert.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/floatfmt.h"

using fuzzsupport::Check;

namespace {

constexpr int kMaxDecimals = 24;  // past the 22 decimals RoundByFormat computes without text

bool Parses(const std::string& text, double& value) {
    try {
        value = rtl::StrToFloat(text);
        return true;
    } catch (const rtl::EConvertError&) {
        return false;
    }
}

std::string Picture(int decimals) { return decimals == 0 ? "0" : "0." + std::string(decimals, '0'); }

bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void CheckNonFinite(double x, int decimals) {
    const char* text = std::isnan(x) ? "NAN" : x > 0 ? "INF" : "-INF";
    Check(rtl::FloatToStr(x) == text, "FloatToStr names a non-finite value");
    Check(rtl::FormatFloat(Picture(decimals), x) == text, "FormatFloat names a non-finite value");
    Check(SameValue(rtl::RoundByFormat(x, decimals), x), "RoundByFormat keeps a non-finite value");
}

void CheckGeneralForm(double x) {
    const std::string text = rtl::FloatToStr(x);
    double back = 0;
    Check(Parses(text, back), "FloatToStr of a finite value parses back");
    Check(std::fabs(back - x) <= 5.2e-15 * std::fabs(x) + DBL_TRUE_MIN, "FloatToStr keeps 15 digits");
    Check(rtl::FloatToStr(back) == text, "FloatToStr of its own text's value is that text");
}

void CheckFixedForm(double x, int decimals) {
    const std::string text = rtl::FormatFloat(Picture(decimals), x);
    double back = 0;
    Check(Parses(text, back), "FormatFloat of a finite value parses back");
    Check(rtl::RoundByFormat(x, decimals) == back, "RoundByFormat is FormatFloat parsed back");
    if (std::fabs(x) >= 1e18) return;  // the general form
    const std::size_t point = text.find('.');
    Check(decimals == 0 ? point == std::string::npos : text.size() - point - 1 == static_cast<std::size_t>(decimals),
          "FormatFloat writes its decimals");
    Check(std::fabs(back - x) <= 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) + 2e-16 * (std::fabs(x) + 1),
          "FormatFloat rounds to its decimals");
}

void CheckValue(double x, int decimals) {
    if (!std::isfinite(x)) return CheckNonFinite(x, decimals);
    CheckGeneralForm(x);
    CheckFixedForm(x, decimals);
}

void CheckSingle(float f) {
    const float expected = static_cast<float>(rtl::RoundByFormat(f, 2));
    const float got = rtl::RoundTo2(f);
    Check(SameValue(got, expected) && std::signbit(got) == std::signbit(expected),
          "RoundTo2 is RoundByFormat to 2 decimals");
}

template <class T>
T Load(std::string_view bytes) {
    T value{};
    std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzzsupport::Bytes(data, size);
    const int decimals = size > 8 ? data[8] % (kMaxDecimals + 1) : 2;

    double parsed = 0;
    if (Parses(std::string(bytes), parsed)) {
        Check(std::isfinite(parsed), "StrToFloat gives a finite value");
        CheckValue(parsed, decimals);
    }
    try {
        const int n = rtl::StrToInt(bytes);
        Check(rtl::StrToInt(rtl::IntToStr(n)) == n, "IntToStr parses back");
    } catch (const rtl::EConvertError&) {
    }
    try {
        rtl::FormatFloat(bytes, parsed);
    } catch (const rtl::EConvertError&) {
    }

    CheckValue(Load<double>(bytes), decimals);
    CheckSingle(Load<float>(bytes));
    return 0;
}
