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
// become their original bytes again. UTF-8 is decoded strictly, byte by byte: every byte that
// does not start a well-formed character (a stray continuation byte, a lead C0, C1 or F5 to FF,
// an overlong form, a surrogate, a code point past U+10FFFF, a character cut short) becomes one
// '?', and decoding goes on at the next byte ("\xE4\xB8" gives "??", "\xF5\x80\x80" "???").
std::string Utf8ToGbk(std::string_view utf8);

// Byte length of the text in GBK, as Utf8ToGbk converts it.
std::size_t GbkLength(std::string_view utf8);

// The longest head of the text whose GBK form (as Utf8ToGbk converts it) has at most maxBytes
// bytes, cut at a character boundary.
std::string GbkTruncate(std::string_view utf8, std::size_t maxBytes);

}  // namespace rtl
