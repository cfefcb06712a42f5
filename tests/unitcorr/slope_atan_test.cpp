// The vector arctangent of the slope angles against the C library's std::atan(float), bit for bit,
// at every lane width the processor runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "unitcorr/slope_atan.h"

namespace {

float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }
std::uint32_t ToBits(float x) { return std::bit_cast<std::uint32_t>(x); }

// Runs the arctangent over `inputs` at every width and counts the results that differ from the
// library's (a NaN matches any NaN); the first few differences are reported.
void ExpectLibraryResults(const std::vector<float>& inputs, const std::string& what) {
    std::vector<float> expected(inputs.size());
    for (std::size_t k = 0; k < inputs.size(); ++k) expected[k] = std::atan(inputs[k]);
    for (const int lanes : unitcorr::AtanLaneWidths()) {
        std::vector<float> values = inputs;
        unitcorr::AtanInPlaceWithLanes(lanes, values.data(), values.size());
        std::size_t wrong = 0;
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            const bool same =
                std::isnan(expected[k]) ? std::isnan(values[k]) : ToBits(values[k]) == ToBits(expected[k]);
            if (same) continue;
            if (++wrong <= 5)
                ADD_FAILURE() << what << ", " << lanes << " lanes: atan of 0x" << std::hex << ToBits(inputs[k])
                              << " gave 0x" << ToBits(values[k]) << ", the library 0x" << ToBits(expected[k]);
        }
        EXPECT_EQ(wrong, 0u) << what << ", " << lanes << " lanes";
    }
}

TEST(SlopeAtan, EqualsTheLibraryOnAStridedSweepOfAllFloats) {
    // Every 61st bit pattern of all 2^32, both signs, NaNs and infinities among them.
    constexpr std::uint64_t kStride = 61, kPatterns = std::uint64_t{1} << 32, kChunk = 1 << 20;
    std::vector<float> inputs;
    for (std::uint64_t start = 0; start < kPatterns; start += kChunk * kStride) {
        inputs.clear();
        for (std::uint64_t b = start; b < std::min(kPatterns, start + kChunk * kStride); b += kStride)
            inputs.push_back(FromBits(static_cast<std::uint32_t>(b)));
        ExpectLibraryResults(inputs, "patterns from " + std::to_string(start));
        if (HasFailure()) return;
    }
}

TEST(SlopeAtan, EqualsTheLibraryAroundEveryBranch) {
    // Where the argument reduction and the tiny and huge cases begin, 2^-29 .. 2^25, and the
    // table points 0.5, 1 and 1.5; each with a stretch of floats either side, both signs.
    const float edges[] = {0x1p-29f, 0.4375f, 0.5f, 0.6875f, 1.0f, 1.1875f, 1.5f, 2.4375f, 0x1p25f};
    constexpr int kAround = 4096;
    std::vector<float> inputs;
    for (const float edge : edges)
        for (const std::uint32_t sign : {0u, 0x80000000u})
            for (int d = -kAround; d <= kAround; ++d)
                inputs.push_back(FromBits((ToBits(edge) + static_cast<std::uint32_t>(d)) | sign));
    const float inf = std::numeric_limits<float>::infinity();
    for (const float x : {0.0f, -0.0f, inf, -inf, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(), -std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
                          FromBits(0x007fffff), FromBits(0x807fffff)})
        inputs.push_back(x);
    // Quiet and signalling NaNs with payloads, both signs.
    for (const std::uint32_t nan : {0x7fc00000u, 0xffc00000u, 0x7f800001u, 0xff800001u, 0x7fa5a5a5u, 0xffffffffu})
        inputs.push_back(FromBits(nan));
    ExpectLibraryResults(inputs, "branch edges");
}

TEST(SlopeAtan, ChangesOnlyTheValuesItIsGiven) {
    // Lengths around every width, the last values padded inside: nothing past n is written.
    for (const int lanes : unitcorr::AtanLaneWidths()) {
        for (std::size_t n = 0; n <= 40; ++n) {
            std::vector<float> values(n + 8);
            for (std::size_t k = 0; k < values.size(); ++k) values[k] = 0.3f * static_cast<float>(k) - 2.0f;
            const std::vector<float> before = values;
            unitcorr::AtanInPlaceWithLanes(lanes, values.data(), n);
            for (std::size_t k = 0; k < values.size(); ++k) {
                const float expected = k < n ? std::atan(before[k]) : before[k];
                EXPECT_EQ(ToBits(values[k]), ToBits(expected)) << lanes << " lanes, n " << n << ", entry " << k;
            }
        }
    }
}

}  // namespace
