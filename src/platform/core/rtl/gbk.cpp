#include "platform/core/rtl/gbk.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace rtl {
namespace {

// A byte that is not part of a valid GBK character stands for itself as U+F700 + byte.
constexpr char32_t kRawByteBase = 0xF700;

bool IsRawByteCodePoint(char32_t cp) { return cp >= kRawByteBase + 0x80 && cp <= kRawByteBase + 0xFF; }

// Decode and encode tables built once from glibc's GBK converter. A byte pair is only taken as a
// character when it is the converter's own encoding of that character, so decoding and encoding
// again gives the same bytes.
struct GbkTables {
    // Two-byte characters: index (lead - 0x81) * 256 + trail, 0 when the pair is no character.
    std::vector<char32_t> pairs = std::vector<char32_t>(126 * 256, 0);
    char32_t byte80 = 0;  // single byte 0x80 when the converter knows it
    // Code point to GBK bytes (lead << 8 | trail, or a single byte), 0 when GBK lacks it.
    std::vector<std::uint16_t> encode = std::vector<std::uint16_t>(0x10000, 0);

    GbkTables() {
        iconv_t toUtf32 = iconv_open("UTF-32LE", "GBK");
        iconv_t fromUtf32 = iconv_open("GBK", "UTF-32LE");
        if (toUtf32 == reinterpret_cast<iconv_t>(-1) || fromUtf32 == reinterpret_cast<iconv_t>(-1))
            return;  // no converter: every byte >= 0x80 stays a raw byte
        auto decode = [&](const unsigned char* in, std::size_t len) -> char32_t {
            char inBuf[2] = {static_cast<char>(in[0]), len > 1 ? static_cast<char>(in[1]) : '\0'};
            char32_t out = 0;
            char* ip = inBuf;
            char* op = reinterpret_cast<char*>(&out);
            std::size_t il = len, ol = sizeof out;
            iconv(toUtf32, nullptr, nullptr, nullptr, nullptr);
            if (iconv(toUtf32, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0 || ol != 0)
                return 0;
            return out;
        };
        auto encodes = [&](char32_t cp, const unsigned char* bytes, std::size_t len) {
            char out[4];
            char* ip = reinterpret_cast<char*>(&cp);
            char* op = out;
            std::size_t il = sizeof cp, ol = sizeof out;
            iconv(fromUtf32, nullptr, nullptr, nullptr, nullptr);
            if (iconv(fromUtf32, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1)) return false;
            std::size_t n = sizeof out - ol;
            return n == len && std::equal(bytes, bytes + len, reinterpret_cast<unsigned char*>(out));
        };
        auto usable = [&](char32_t cp) { return cp >= 0x80 && cp < 0x10000 && !IsRawByteCodePoint(cp); };

        const unsigned char single = 0x80;
        char32_t cp = decode(&single, 1);
        if (usable(cp) && encodes(cp, &single, 1)) {
            byte80 = cp;
            encode[cp] = 0x80;
        }
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
                cp = decode(pair, 2);
                if (!usable(cp) || encode[cp] != 0 || !encodes(cp, pair, 2)) continue;
                pairs[(lead - 0x81) * 256 + trail] = cp;
                encode[cp] = static_cast<std::uint16_t>(lead << 8 | trail);
            }
        }
        iconv_close(toUtf32);
        iconv_close(fromUtf32);
    }
};

const GbkTables& Tables() {
    static const GbkTables tables;
    return tables;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length of the well-formed UTF-8 character starting at s[i], 0 when none starts there. The
// ranges of the second byte keep out overlong forms, surrogates and code points past U+10FFFF.
std::size_t WellFormedLength(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() - i < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

// GBK bytes of one code point: 1 or 2 bytes written to out, returns the count.
int EncodeOne(char32_t cp, unsigned char out[2]) {
    if (cp < 0x80) {
        out[0] = static_cast<unsigned char>(cp);
        return 1;
    }
    if (IsRawByteCodePoint(cp)) {
        out[0] = static_cast<unsigned char>(cp - kRawByteBase);
        return 1;
    }
    const std::uint16_t code = cp < 0x10000 ? Tables().encode[cp] : 0;
    if (code == 0) {
        out[0] = '?';
        return 1;
    }
    if (code < 0x100) {
        out[0] = static_cast<unsigned char>(code);
        return 1;
    }
    out[0] = static_cast<unsigned char>(code >> 8);
    out[1] = static_cast<unsigned char>(code & 0xFF);
    return 2;
}

// The GBK bytes of the UTF-8 character at s[i] (1 or 2 written to out, the count returned),
// advancing i past it; a byte that starts no well-formed character is one '?'.
int NextGbk(std::string_view s, std::size_t& i, unsigned char out[2]) {
    const std::size_t length = WellFormedLength(s, i);
    if (length == 0) {
        ++i;
        out[0] = '?';
        return 1;
    }
    static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t cp = static_cast<unsigned char>(s[i]) & kLeadBits[length];
    for (std::size_t k = 1; k < length; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += length;
    return EncodeOne(cp, out);
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
    const GbkTables& t = Tables();
    std::string out;
    out.reserve(gbk.size() + gbk.size() / 2);
    for (std::size_t i = 0; i < gbk.size();) {
        const auto b = static_cast<unsigned char>(gbk[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        if (b >= 0x81 && b <= 0xFE && i + 1 < gbk.size()) {
            const char32_t cp = t.pairs[(b - 0x81) * 256 + static_cast<unsigned char>(gbk[i + 1])];
            if (cp != 0) {
                AppendUtf8(out, cp);
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, b == 0x80 && t.byte80 != 0 ? t.byte80 : kRawByteBase + b);
        ++i;
    }
    return out;
}

std::string Utf8ToGbk(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char bytes[2];
        const int n = NextGbk(utf8, i, bytes);
        out.append(reinterpret_cast<const char*>(bytes), n);
    }
    return out;
}

std::size_t GbkLength(std::string_view utf8) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char bytes[2];
        length += NextGbk(utf8, i, bytes);
    }
    return length;
}

std::string GbkTruncate(std::string_view utf8, std::size_t maxBytes) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        unsigned char bytes[2];
        length += NextGbk(utf8, i, bytes);
        if (length > maxBytes) return std::string(utf8.substr(0, start));
    }
    return std::string(utf8);
}

}  // namespace rtl
