// The GBK conversions on any bytes, taken once as GBK and once as UTF-8: GBK survives the trip
// through UTF-8 unchanged; UTF-8 becomes GBK character by character (an invalid byte one '?'),
// never as bytes that would read back as invalid GBK; GbkLength counts what Utf8ToGbk writes;
// GbkTruncate keeps a head of the text within its bound, cut between characters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/core/rtl/gbk.h"

using fuzzsupport::Check;

namespace {

bool Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Bytes of the well-formed UTF-8 character at s[i] (shortest form, no surrogate, at most
// U+10FFFF), 0 when none starts there.
std::size_t Utf8CharLength(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const std::size_t left = s.size() - i;
    const unsigned char b0 = at(0);
    if (b0 < 0x80) return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) return left >= 2 && Continuation(at(1)) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (left < 3 || !Continuation(at(1)) || !Continuation(at(2))) return 0;
        if (b0 == 0xE0 && at(1) < 0xA0) return 0;   // overlong
        if (b0 == 0xED && at(1) >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (left < 4 || !Continuation(at(1)) || !Continuation(at(2)) || !Continuation(at(3))) return 0;
        if (b0 == 0xF0 && at(1) < 0x90) return 0;   // overlong
        if (b0 == 0xF4 && at(1) >= 0x90) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = Utf8CharLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Whether the text holds one of the private-use code points U+F780 to U+F7FF that stand for a
// byte outside any GBK character.
bool HasRawByteCodePoint(std::string_view utf8) {
    for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
        const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
        const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
        if (static_cast<unsigned char>(utf8[i]) == 0xEF && (b1 == 0x9E || b1 == 0x9F) && Continuation(b2)) return true;
    }
    return false;
}

// Utf8ToGbk as it must come out: each well-formed character converted alone, '?' for each
// byte that starts none.
std::string GbkCharByChar(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = Utf8CharLength(utf8, i);
        if (n == 0) {
            out += '?';
            ++i;
        } else {
            out += rtl::Utf8ToGbk(utf8.substr(i, n));
            i += n;
        }
    }
    return out;
}

void CheckAsGbk(std::string_view gbk) {
    const std::string utf8 = rtl::GbkToUtf8(gbk);
    Check(IsUtf8(utf8), "GbkToUtf8 writes well-formed UTF-8");
    Check(rtl::Utf8ToGbk(utf8) == gbk, "GBK comes back from UTF-8 unchanged");
    Check(rtl::GbkLength(utf8) == gbk.size(), "GbkLength of converted GBK is its byte count");
}

void CheckAsUtf8(std::string_view utf8, std::size_t maxBytes) {
    const std::string gbk = rtl::Utf8ToGbk(utf8);
    Check(gbk == GbkCharByChar(utf8), "Utf8ToGbk converts character by character");
    Check(rtl::GbkLength(utf8) == gbk.size(), "GbkLength(x) == Utf8ToGbk(x).size()");
    if (!HasRawByteCodePoint(utf8))
        Check(!HasRawByteCodePoint(rtl::GbkToUtf8(gbk)), "Utf8ToGbk writes only valid GBK");

    const std::string head = rtl::GbkTruncate(utf8, maxBytes);
    Check(utf8.substr(0, head.size()) == head, "GbkTruncate keeps a head of the text");
    Check(rtl::GbkLength(head) <= maxBytes, "GbkTruncate respects its bound");
    Check(gbk.starts_with(rtl::Utf8ToGbk(head)), "GbkTruncate cuts between characters");
    if (gbk.size() <= maxBytes) Check(head == utf8, "GbkTruncate keeps a text within its bound");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzzsupport::Bytes(data, size);
    CheckAsGbk(bytes);
    // The bound lies anywhere from 0 to a little past the text's length.
    const std::size_t maxBytes = size == 0 ? 0 : data[0] * (size + 8) / 255;
    CheckAsUtf8(bytes, maxBytes);
    return 0;
}
