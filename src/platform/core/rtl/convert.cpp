#include "platform/core/rtl/convert.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "platform/core/rtl/exceptions.h"

namespace rtl {
namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view StripBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

[[noreturn]] void InvalidFloat(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

[[noreturn]] void InvalidInteger(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

// For a well-formed unsigned decimal that from_chars found out of range: true when it is at
// least 1 (an overflow), false when it is below 1 (an underflow).
bool MagnitudeAtLeastOne(std::string_view s) {
    const std::size_t mantissaEnd = std::min(s.find_first_of("eE"), s.size());
    const std::size_t point = std::min(s.substr(0, mantissaEnd).find('.'), mantissaEnd);
    const std::size_t first = s.substr(0, mantissaEnd).find_first_of("123456789");
    if (first == std::string_view::npos) return false;
    // Decimal exponent of the first significant digit ("12.5" -> 1, "0.003" -> -3).
    std::int64_t lead = static_cast<std::int64_t>(point) - static_cast<std::int64_t>(first);
    if (first < point) --lead;
    std::int64_t exp = 0;
    std::size_t i = mantissaEnd + 1;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    for (; i < s.size(); ++i)
        if (exp < 1000000000) exp = exp * 10 + (s[i] - '0');
    return lead + (negative ? -exp : exp) >= 0;
}

}  // namespace

std::string IntToStr(long long value) { return std::to_string(value); }

int StrToInt(std::string_view text) {
    std::string_view s = StripBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) InvalidInteger(text);
    for (char c : s)
        if (!IsDigit(c)) InvalidInteger(text);
    // Parse the magnitude wide so that INT_MIN is reachable.
    long long magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (ec != std::errc() || end != s.data() + s.size()) InvalidInteger(text);
    const long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) InvalidInteger(text);
    return static_cast<int>(value);
}

double StrToFloat(std::string_view text) {
    std::string_view s = StripBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A digit or '.' must follow: keeps out "inf", "nan" and a second sign.
    if (s.empty() || !(IsDigit(s.front()) || s.front() == '.')) InvalidFloat(text);
    // Hex needs chars_format::hex, so "0x10" stops after the "0" and fails below.
    double value = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (end != s.data() + s.size()) InvalidFloat(text);
    if (ec == std::errc::result_out_of_range) {
        if (MagnitudeAtLeastOne(s)) InvalidFloat(text);
        value = 0.0;  // underflow: too small for a double, taken as zero
    } else if (ec != std::errc()) {
        InvalidFloat(text);
    }
    return negative ? -value : value;
}

}  // namespace rtl
