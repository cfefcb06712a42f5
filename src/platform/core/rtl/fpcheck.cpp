/*
 * Each operation tests its operands first and throws where the plain computation would yield NaN
 * or infinity from ordinary numbers. The float and double overloads share one template, so the
 * float versions compute and overflow in single precision. Trunc, Ceil and Floor round in double
 * and then pass through ToInt, which holds the range check for all three.
 */
#include "platform/core/rtl/fpcheck.h"

#include <cmath>

#include "platform/core/rtl/exceptions.h"

namespace rtl {

namespace {

[[noreturn]] void ZeroDivide() { throw EZeroDivide("Floating point division by zero"); }
[[noreturn]] void InvalidOp() { throw EInvalidOp("Invalid floating point operation"); }
[[noreturn]] void Overflow() { throw EOverflow("Floating point overflow"); }

// Checked before dividing, so no division by zero is ever executed.
template <typename T>
T Divide(T a, T b) {
    if (std::isnan(a) || std::isnan(b)) InvalidOp();
    if (b == 0) {
        if (a == 0) InvalidOp();
        ZeroDivide();
    }
    // Infinity over infinity would yield NaN; a finite number over infinity passes and gives zero.
    if (std::isinf(a) && std::isinf(b)) InvalidOp();
    const T q = a / b;
    // Only a finite quotient can overflow; infinity divided by a number stays infinite.
    if (std::isinf(q) && std::isfinite(a)) Overflow();
    return q;
}

template <typename T>
T SquareRoot(T x) {
    // Negative zero is not below zero, so it passes and comes back as negative zero.
    if (std::isnan(x) || x < 0) InvalidOp();
    return std::sqrt(x);
}

// The range check happens on the double, before any conversion.
int ToInt(double r) {
    // The bounds apply to the already rounded value: 2147483647.5 passes through Trunc as
    // 2147483647, but Ceil makes it 2147483648 and raises.
    if (std::isnan(r) || !(r >= -2147483648.0 && r <= 2147483647.0)) InvalidOp();
    return static_cast<int>(r);
}

}  // namespace

float CheckedDiv(float a, float b) { return Divide(a, b); }
double CheckedDiv(double a, double b) { return Divide(a, b); }

float CheckedSqrt(float x) { return SquareRoot(x); }
double CheckedSqrt(double x) { return SquareRoot(x); }

double CheckedLn(double x) {
    if (std::isnan(x) || x < 0) InvalidOp();
    if (x == 0) ZeroDivide();
    return std::log(x);
}

double CheckedPow(double base, double exponent) {
    if (std::isnan(base) || std::isnan(exponent)) InvalidOp();
    // Comes before the zero-base test, so 0 to the power 0 is 1; a NaN base has already raised.
    if (exponent == 0) return 1.0;
    if (base == 0 && exponent < 0) ZeroDivide();
    // A negative base has a real power only for whole exponents: (-2)^3 gives -8, (-2)^0.5 raises.
    if (base < 0 && std::isfinite(exponent) && std::trunc(exponent) != exponent) InvalidOp();
    const double r = std::pow(base, exponent);
    if (std::isinf(r) && std::isfinite(base) && std::isfinite(exponent)) Overflow();
    return r;
}

int Trunc(double x) { return ToInt(std::trunc(x)); }
int Ceil(double x) { return ToInt(std::ceil(x)); }
int Floor(double x) { return ToInt(std::floor(x)); }

float CheckFinite(float x) {
    if (std::isnan(x)) InvalidOp();
    if (std::isinf(x)) Overflow();
    return x;
}

double CheckFinite(double x) {
    if (std::isnan(x)) InvalidOp();
    if (std::isinf(x)) Overflow();
    return x;
}

}  // namespace rtl
