#pragma once
// GBK at the edges, UTF-8 inside. Conversions lose nothing: a GBK byte sequence that is not a
// valid character (user-defined area, a lead byte cut off at the end of a field) becomes a
// private-use code point and is written back as the same bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace rtl {

// GBK bytes to UTF-8. Never fails.
std::string GbkToUtf8(std::string_view gbk);

// UTF-8 to GBK. Characters GBK lacks become '?'; private-use code points made by GbkToUtf8
// become their original bytes again. Invalid UTF-8 bytes become '?'.
std::string Utf8ToGbk(std::string_view utf8);

// Byte length of the text in GBK.
std::size_t GbkLength(std::string_view utf8);

// The longest head of the text whose GBK form has at most maxBytes bytes, cut at a character
// boundary.
std::string GbkTruncate(std::string_view utf8, std::size_t maxBytes);

}  // namespace rtl
