#pragma once
// Text to number and back, independent of the locale.

#include <string>
#include <string_view>

namespace rtl {

std::string IntToStr(long long value);

// Raise EConvertError ("'x' is not a valid integer value") for anything but an optional sign
// and decimal digits, blanks around allowed.
int StrToInt(std::string_view text);

// Decimal with '.', optional exponent; blanks around allowed. Anything else raises
// EConvertError ("'abc' is not a valid floating point value").
double StrToFloat(std::string_view text);

}  // namespace rtl
