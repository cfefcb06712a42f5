// Big-endian integers and singles of LA files.
#include <bit>
#include <cstdint>
#include <cstdio>

#include "wells/la_reader.h"

namespace wells {
namespace {

// A byte read at the end of the file counts as 0xFF.
unsigned NextByte(std::FILE* file) {
    const int c = std::getc(file);
    return c == EOF ? 0xFFu : static_cast<unsigned>(c);
}

}  // namespace

std::int16_t ReadInt16BE(std::FILE* file) {
    const unsigned hi = NextByte(file);
    const unsigned lo = NextByte(file);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(hi << 8 | lo));
}

float ReadFloat32BE(std::FILE* file) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = bits << 8 | NextByte(file);
    return std::bit_cast<float>(bits);
}

std::int16_t LoadInt16BE(const unsigned char* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] << 8 | p[1]));
}

float LoadFloat32BE(const unsigned char* p) {
    const std::uint32_t bits = std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
    return std::bit_cast<float>(bits);
}

}  // namespace wells
