#pragma once
// The run-time library's float-to-text routines. They round the decimal value half away from
// zero, unlike printf (which rounds exact binary ties to even); printf formats stay C's.

#include <string>
#include <string_view>

namespace rtl {

// Picture formats "0", "0.0", "0.00", "0.000", "0.0000" (and any "0.<zeros>").
std::string FormatFloat(std::string_view format, double value);

// General form: 15 significant digits, trailing zeros removed, scientific ("1E20", "1.5E-7")
// when the value needs more than 15 integer digits or is below 0.00001. The digits are rounded
// half away from zero, except next to ±DBL_MAX, where they are cut so that the text stays within
// the doubles ("1.79769313486231E308"): every finite value's text reads back as a finite value.
std::string FloatToStr(double value);

// The value formatted with `decimals` decimals by FormatFloat and parsed back, without text.
double RoundByFormat(double value, int decimals);

// RoundByFormat(value, 2) stored back in single precision: the rounding of values read from
// tables and window files.
float RoundTo2(float value);

}  // namespace rtl
