/*
 * Pins down which floating point inputs the checked helpers answer with a value and which they
 * refuse, down to the exception class and its exact message. Each fault case hands ExpectError a
 * lambda, so the faulty call runs inside the helper's try block and not while the arguments are
 * being built. The arithmetic helpers, the int conversions and CheckFinite share three messages:
 * zero divide, invalid operation and overflow. Quiet underflow counts as a normal result.
 */
#include "platform/core/rtl/fpcheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/rtl/exceptions.h"

namespace {

using namespace rtl;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr float kNaNF = std::numeric_limits<float>::quiet_NaN();

// The error class and its message, as the error box shows it.
template <typename E, typename F>
void ExpectError(F&& f, const char* message) {
    try {
        f();
        // Runs only when f returns normally, since a throw leaves the block first. An exception
        // that is not an E passes through the helper and fails the test in gtest.
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const E& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

constexpr const char* kZeroDivide = "Floating point division by zero";
constexpr const char* kInvalid = "Invalid floating point operation";
constexpr const char* kOverflow = "Floating point overflow";

TEST(CheckedDiv, Quotients) {
    EXPECT_EQ(CheckedDiv(7.0, 2.0), 3.5);
    EXPECT_EQ(CheckedDiv(-1.0f, 4.0f), -0.25f);
    // The IEEE quotient here is -0.0, which compares equal to 0.0, so the sign of a zero result is
    // not checked.
    EXPECT_EQ(CheckedDiv(0.0, -3.0), 0.0);
    EXPECT_EQ(CheckedDiv(kInf, 2.0), kInf);
    EXPECT_EQ(CheckedDiv(1.0, kInf), 0.0);
    // Underflow is quiet: the tiny or zero quotient comes back.
    EXPECT_EQ(CheckedDiv(1e-300, 1e300), 0.0);
    EXPECT_EQ(CheckedDiv(1e-30f, 1e30f), 0.0f);
    // 1e-310 lies below the smallest normal double, about 2.2e-308, but is still a nonzero
    // subnormal. The quotient 1e-600 above is too small even for that and becomes zero.
    EXPECT_GT(CheckedDiv(1e-300, 1e10), 0.0);
}

TEST(CheckedDiv, Faults) {
    ExpectError<EZeroDivide>([] { CheckedDiv(1.0, 0.0); }, kZeroDivide);
    ExpectError<EZeroDivide>([] { CheckedDiv(-5.0f, -0.0f); }, kZeroDivide);
    // Plain IEEE division gives infinity here without a fault; the checked one must still report
    // the zero divisor.
    ExpectError<EZeroDivide>([] { CheckedDiv(kInf, 0.0); }, kZeroDivide);
    // The divisor is zero here too, but 0/0 has no value, so it must be told apart from a zero
    // divide.
    ExpectError<EInvalidOp>([] { CheckedDiv(0.0, 0.0); }, kInvalid);
    ExpectError<EInvalidOp>([] { CheckedDiv(-0.0f, 0.0f); }, kInvalid);
    ExpectError<EInvalidOp>([] { CheckedDiv(kNaN, 1.0); }, kInvalid);
    ExpectError<EInvalidOp>([] { CheckedDiv(1.0f, kNaNF); }, kInvalid);
    ExpectError<EInvalidOp>([] { CheckedDiv(kInf, -kInf); }, kInvalid);
    ExpectError<EOverflow>([] { CheckedDiv(1e300, 1e-10); }, kOverflow);
    // A float quotient overflows at the single range, well inside the double one.
    ExpectError<EOverflow>([] { CheckedDiv(1e30f, 1e-10f); }, kOverflow);
    // The exact quotient is -6e38, past the float limit of about 3.4e38, so overflow applies to
    // negative results as well.
    ExpectError<EOverflow>([] { CheckedDiv(-3e38f, 0.5f); }, kOverflow);
}

TEST(CheckedSqrt, RootsAndFaults) {
    EXPECT_EQ(CheckedSqrt(2.25), 1.5);
    EXPECT_EQ(CheckedSqrt(16.0f), 4.0f);
    EXPECT_EQ(CheckedSqrt(0.0), 0.0);
    // Negative zero is not less than zero and must pass the sign check, while the tiny -1e-300
    // below must not: there is no tolerance around zero.
    EXPECT_EQ(CheckedSqrt(-0.0), 0.0);
    EXPECT_EQ(CheckedSqrt(kInf), kInf);
    ExpectError<EInvalidOp>([] { CheckedSqrt(-1e-300); }, kInvalid);
    ExpectError<EInvalidOp>([] { CheckedSqrt(-4.0f); }, kInvalid);
    ExpectError<EInvalidOp>([] { CheckedSqrt(-kInf); }, kInvalid);
    ExpectError<EInvalidOp>([] { CheckedSqrt(kNaN); }, kInvalid);
}

TEST(CheckedLn, LogsAndFaults) {
    EXPECT_EQ(CheckedLn(1.0), 0.0);
    // std::exp has already rounded its result, so the logarithm may miss 2.0 by a last bit; the
    // other results are compared exactly.
    EXPECT_DOUBLE_EQ(CheckedLn(std::exp(2.0)), 2.0);
    EXPECT_EQ(CheckedLn(kInf), kInf);
    ExpectError<EZeroDivide>([] { CheckedLn(0.0); }, kZeroDivide);
    ExpectError<EZeroDivide>([] { CheckedLn(-0.0); }, kZeroDivide);
    ExpectError<EInvalidOp>([] { CheckedLn(-1.0); }, kInvalid);
    ExpectError<EInvalidOp>([] { CheckedLn(kNaN); }, kInvalid);
}

TEST(CheckedPow, PowersAndFaults) {
    EXPECT_EQ(CheckedPow(2.0, 10.0), 1024.0);
    // A negative base is accepted when the exponent is a whole number, of either sign: (-2)^-2 is
    // 1/4.
    EXPECT_EQ(CheckedPow(-2.0, 3.0), -8.0);
    EXPECT_EQ(CheckedPow(-2.0, -2.0), 0.25);
    EXPECT_EQ(CheckedPow(9.0, 0.5), 3.0);
    EXPECT_EQ(CheckedPow(0.0, 0.0), 1.0);
    EXPECT_EQ(CheckedPow(0.0, 3.0), 0.0);
    EXPECT_EQ(CheckedPow(10.0, -400.0), 0.0);  // underflow is quiet
    ExpectError<EZeroDivide>([] { CheckedPow(0.0, -1.0); }, kZeroDivide);
    ExpectError<EZeroDivide>([] { CheckedPow(-0.0, -0.5); }, kZeroDivide);
    // 1.0 / 3.0 is a fraction, so a negative base is refused although -8 has the real cube root
    // -2.
    ExpectError<EInvalidOp>([] { CheckedPow(-8.0, 1.0 / 3.0); }, kInvalid);
    ExpectError<EInvalidOp>([] { CheckedPow(-1.0, 0.5); }, kInvalid);
    ExpectError<EInvalidOp>([] { CheckedPow(kNaN, 2.0); }, kInvalid);
    ExpectError<EInvalidOp>([] { CheckedPow(2.0, kNaN); }, kInvalid);
    ExpectError<EOverflow>([] { CheckedPow(10.0, 400.0); }, kOverflow);
    ExpectError<EOverflow>([] { CheckedPow(-10.0, 309.0); }, kOverflow);
}

struct ToIntCase {
    double x;
    int trunc, ceil, floor;
};

TEST(ToInt, RoundsEachWay) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // A double holds every int and these halves exactly, so the inputs are not rounded before the
    // conversion. At 2147483646.5, for example, Trunc and Floor give kMax - 1 and Ceil gives kMax.
    const ToIntCase cases[] = {
        {2.7, 2, 3, 2},     {-2.7, -2, -2, -3},           {5.0, 5, 5, 5},
        {-0.5, 0, 0, -1},   {0.0, 0, 0, 0},               {1e-300, 0, 1, 0},
        {2147483647.0, kMax, kMax, kMax},                 {-2147483648.0, kMin, kMin, kMin},
        {2147483646.5, kMax - 1, kMax, kMax - 1},         {-2147483647.5, kMin + 1, kMin + 1, kMin},
    };
    for (const ToIntCase& c : cases) {
        EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
        EXPECT_EQ(Ceil(c.x), c.ceil) << c.x;
        EXPECT_EQ(Floor(c.x), c.floor) << c.x;
    }
    // Past the range only in the direction of rounding.
    EXPECT_EQ(Trunc(2147483647.9), kMax);
    EXPECT_EQ(Floor(2147483647.9), kMax);
    // Rounding up gives 2147483648, one past kMax, while Trunc and Floor of the same input still
    // fit. The range rule therefore applies to the rounded value, not to the input.
    ExpectError<EInvalidOp>([] { Ceil(2147483647.9); }, kInvalid);
    EXPECT_EQ(Trunc(-2147483648.5), kMin);
    EXPECT_EQ(Ceil(-2147483648.5), kMin);
    ExpectError<EInvalidOp>([] { Floor(-2147483648.5); }, kInvalid);
}

TEST(ToInt, RefusesWhatNoIntHolds) {
    // 2147483648.0 and -2147483649.0 are the nearest whole numbers outside the int range, so no
    // direction of rounding can bring them back in.
    for (double x : {kNaN, kInf, -kInf, 2147483648.0, -2147483649.0, 1e10, -1e300}) {
        ExpectError<EInvalidOp>([x] { Trunc(x); }, kInvalid);
        ExpectError<EInvalidOp>([x] { Ceil(x); }, kInvalid);
        ExpectError<EInvalidOp>([x] { Floor(x); }, kInvalid);
    }
}

TEST(CheckFinite, PassesNumbersRefusesTheRest) {
    EXPECT_EQ(CheckFinite(1.5), 1.5);
    EXPECT_EQ(CheckFinite(-3.25f), -3.25f);
    EXPECT_EQ(CheckFinite(std::numeric_limits<double>::max()),
              std::numeric_limits<double>::max());
    EXPECT_EQ(CheckFinite(std::numeric_limits<float>::denorm_min()),
              std::numeric_limits<float>::denorm_min());
    ExpectError<EInvalidOp>([] { CheckFinite(kNaN); }, kInvalid);
    ExpectError<EInvalidOp>([] { CheckFinite(kNaNF); }, kInvalid);
    // An infinity of either sign counts as overflow, whereas a NaN is an invalid operation.
    ExpectError<EOverflow>([] { CheckFinite(-kInf); }, kOverflow);
    ExpectError<EOverflow>([] { CheckFinite(kInfF); }, kOverflow);
}

}  // namespace
