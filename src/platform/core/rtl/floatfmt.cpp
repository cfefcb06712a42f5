#include "platform/core/rtl/floatfmt.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/core/rtl/exceptions.h"

namespace rtl {

namespace {

// A finite value as decimal digits: |value| = d[0].d[1]d[2]... * 10^exp.
struct Decimal {
    char d[24];
    int n = 0;
    int exp = 0;
    bool neg = false;
    bool zero = true;
};

// The run-time's first step: 18 significant digits, correctly rounded.
Decimal ToDecimal18(double value) {
    Decimal dec;
    dec.neg = std::signbit(value);
    if (value == 0.0) return dec;

    // "d.ddddddddddddddddde[+-]x" in the C locale, whatever LC_NUMERIC says.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, 17);
    const char* p = buf;
    dec.d[dec.n++] = *p++;
    ++p;  // '.'
    while (*p != 'e') dec.d[dec.n++] = *p++;
    ++p;
    int e = 0;
    std::from_chars(*p == '+' ? p + 1 : p, res.ptr, e);
    dec.exp = e;
    dec.zero = false;
    return dec;
}

enum class Rounding { HalfAwayFromZero, TowardZero };

// Keep `keep` leading digits, rounding the rest away.
void RoundDigits(Decimal& dec, int keep, Rounding rounding = Rounding::HalfAwayFromZero) {
    if (dec.zero || keep >= dec.n) return;
    if (keep < 0) {
        dec.zero = true;
        dec.n = 0;
        return;
    }
    const bool up = rounding == Rounding::HalfAwayFromZero && dec.d[keep] >= '5';
    dec.n = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && dec.d[i] == '9') dec.d[i--] = '0';
        if (i >= 0) {
            ++dec.d[i];
        } else {
            // All nines (or nothing kept): the carry makes a new leading 1.
            dec.d[0] = '1';
            dec.n = 1;
            ++dec.exp;
        }
    }
    while (dec.n > 0 && dec.d[dec.n - 1] == '0') --dec.n;
    if (dec.n == 0) dec.zero = true;
}

// Digit at decimal position `pos` (0 = the leading digit), zero outside the digits kept.
char DigitAt(const Decimal& dec, int pos) {
    return pos >= 0 && pos < dec.n ? dec.d[pos] : '0';
}

const char* NonFiniteText(double value) {
    if (std::isnan(value)) return "NAN";
    return value > 0 ? "INF" : "-INF";
}

// Whether the digits stand for a magnitude above the largest double.
bool AboveMaxDouble(const Decimal& dec) {
    static const Decimal max = ToDecimal18(std::numeric_limits<double>::max());
    if (dec.zero || dec.exp != max.exp) return !dec.zero && dec.exp > max.exp;
    return std::string_view(dec.d, dec.n) > std::string_view(max.d, max.n);
}

std::string GeneralForm(double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    const Decimal exact = ToDecimal18(value);
    Decimal dec = exact;
    RoundDigits(dec, 15);
    // Next to the largest double, rounding up would give text no double can hold
    // ("1.79769313486232E308"); those values are cut instead, so the text reads back.
    if (AboveMaxDouble(dec)) {
        dec = exact;
        RoundDigits(dec, 15, Rounding::TowardZero);
    }
    if (dec.zero) return "0";

    std::string out;
    if (dec.neg) out += '-';
    if (dec.exp < 15 && dec.exp >= -5) {
        if (dec.exp >= 0) {
            for (int i = 0; i <= dec.exp; ++i) out += DigitAt(dec, i);
        } else {
            out += '0';
        }
        if (dec.n > dec.exp + 1) {
            out += '.';
            for (int i = dec.exp + 1; i < dec.n; ++i) out += DigitAt(dec, i);
        }
    } else {
        out += dec.d[0];
        if (dec.n > 1) {
            out += '.';
            out.append(dec.d + 1, dec.d + dec.n);
        }
        out += 'E';
        char buf[8];
        const auto res = std::to_chars(buf, buf + sizeof buf, dec.exp);
        out.append(buf, res.ptr);
    }
    return out;
}

// Fixed notation with `decimals` decimals; values of more than 18 integer digits take the
// general form, as the run-time does.
std::string FixedForm(double value, int decimals) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    Decimal dec = ToDecimal18(value);
    if (!dec.zero && dec.exp >= 18) return GeneralForm(value);
    RoundDigits(dec, dec.exp + 1 + decimals);

    std::string out;
    out.reserve(static_cast<size_t>(dec.exp > 0 ? dec.exp : 0) + decimals + 4);
    if (dec.zero) {
        out += '0';
    } else {
        if (dec.neg) out += '-';
        if (dec.exp >= 0) {
            for (int i = 0; i <= dec.exp; ++i) out += DigitAt(dec, i);
        } else {
            out += '0';
        }
    }
    if (decimals > 0) {
        out += '.';
        for (int j = 1; j <= decimals; ++j) out += dec.zero ? '0' : DigitAt(dec, dec.exp + j);
    }
    return out;
}

// Decimals of a picture "0" or "0.<zeros>"; -1 for any other format.
int PictureDecimals(std::string_view format) {
    if (format == "0") return 0;
    if (format.size() < 3 || format[0] != '0' || format[1] != '.') return -1;
    for (size_t i = 2; i < format.size(); ++i) {
        if (format[i] != '0') return -1;
    }
    return static_cast<int>(format.size() - 2);
}

// The slow route RoundByFormat must agree with: the text, parsed back.
double RoundByText(double value, int decimals) {
    const std::string text = FixedForm(value, decimals);
    double out = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// value*10^d = hi + lo exactly. The text route rounds the 18-digit decimal of the value, which
// is within half a unit of its 18th digit; away from a tie by more than that, the exact product
// decides the same way, and the result n/10^d is one correctly rounded division, which is what
// parsing "n/10^d" gives. Near a tie, or where the product is too big for exact integers, the
// text decides.
template <bool ExactProduct>
inline double RoundFast(double value, int decimals) {
    if (decimals < 0 || decimals > 22) {
        if (decimals < 0) throw EConvertError("Invalid number of decimals");
        return RoundByText(value, decimals);
    }
    if (!std::isfinite(value)) {
        return std::isnan(value) ? std::numeric_limits<double>::quiet_NaN() : value;
    }
    const double a = std::fabs(value);
    const double p = kPow10[decimals];
    const double hi = a * p;
    if (hi < 0.25) return 0.0;  // rounds to zero; the text has no minus sign
    if (!(hi < 0x1p52)) return RoundByText(value, decimals);

    // 0.25 <= hi < 2^52: truncation is the floor, and the integers are exact.
    double n;
    if constexpr (ExactProduct) {
        // hi + 0.5 is exact too, so this is round half up, and no tie is hidden by an error.
        n = static_cast<double>(static_cast<int64_t>(hi + 0.5));
    } else {
        const double lo = std::fma(a, p, -hi);
        const double t = static_cast<double>(static_cast<int64_t>(hi));
        // (hi - t) and the subtraction of 0.5 are exact; the sum keeps the sign of the exact
        // distance to the tie t + 0.5.
        const double s = ((hi - t) - 0.5) + lo;
        if (std::fabs(s) <= hi * 2e-17 && s != 0.0) return RoundByText(value, decimals);
        // Branch-free: the side of the tie is as good as random in a table of values.
        n = t + static_cast<double>(s >= 0.0);  // an exact tie goes away from zero
    }
    if (n == 0.0) return 0.0;
    return std::copysign(n / p, value);
}

}  // namespace

std::string FormatFloat(std::string_view format, double value) {
    const int decimals = PictureDecimals(format);
    if (decimals < 0) {
        throw EConvertError("Format '" + std::string(format) +
                            "' invalid or incompatible with argument");
    }
    return FixedForm(value, decimals);
}

std::string FloatToStr(double value) { return GeneralForm(value); }

double RoundByFormat(double value, int decimals) { return RoundFast<false>(value, decimals); }

// A single times 100 needs at most 24 + 5 significant bits, so the double product is exact.
float RoundTo2(float value) {
    return static_cast<float>(RoundFast<true>(static_cast<double>(value), 2));
}

}  // namespace rtl
