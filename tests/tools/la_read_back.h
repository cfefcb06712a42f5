#pragma once
// A minimal reader of the LA layout for the sample field's tests: 496-byte header, records of
// 40 curves by 62 big-endian singles.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fieldtest {

inline float FloatAt(const std::string& bytes, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u = (u << 8) | static_cast<unsigned char>(bytes[at + i]);
    return std::bit_cast<float>(u);
}

struct ReadBack {
    std::vector<std::string> names;  // the 20 slots as stored
    float start = 0, end = 0, step = 0;
    long count = 0;
    std::size_t records = 0;
    std::vector<std::vector<float>> positions;  // [position - 1][sample], every sample of the records
};

inline ReadBack Read(const std::string& bytes) {
    ReadBack r;
    for (int k = 0; k < 20; ++k) r.names.push_back(bytes.substr(168 + 4 * k, 4));
    r.start = FloatAt(bytes, 248);
    r.end = FloatAt(bytes, 252);
    r.step = FloatAt(bytes, 256);
    r.count = static_cast<long>((static_cast<double>(r.end) - r.start) / r.step);
    r.records = (bytes.size() - 496) / 9920;
    r.positions.assign(40, {});
    for (std::size_t rec = 0; rec < r.records; ++rec)
        for (int p = 0; p < 40; ++p)
            for (int i = 0; i < 62; ++i)
                r.positions[p].push_back(FloatAt(bytes, 496 + rec * 9920 + (p * 62 + i) * 4));
    return r;
}

}  // namespace fieldtest
