#pragma once
// String routines of the run-time library, on UTF-8 text.

#include <string>
#include <string_view>

namespace rtl {

// ASCII letters only; every other byte is unchanged.
std::string LowerCase(std::string_view s);
std::string UpperCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);  // equal ignoring ASCII case

enum TReplaceFlags : unsigned { rfReplaceAll = 1, rfIgnoreCase = 2 };
std::string StringReplace(std::string_view s, std::string_view oldPattern,
                          std::string_view newPattern, unsigned flags);

// 1-based byte position of the first occurrence of sub in s, 0 when absent (or sub is empty).
int Pos(std::string_view sub, std::string_view s);

std::string Trim(std::string_view s);       // bytes <= ' ' at both ends
std::string TrimRight(std::string_view s);  // bytes <= ' ' at the end

}  // namespace rtl
