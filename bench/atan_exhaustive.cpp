// Checks the vector arctangent of the slope angles against the C library's std::atan(float) on
// all 2^32 float bit patterns, at every lane width the processor runs, on all worker threads.
// Prints the patterns whose results differ (a NaN matches any NaN) and exits 1 when any do.
//
//   build/<dir>/bench/atan_exhaustive
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/core/rtl/parallel.h"
#include "unitcorr/slope_atan.h"

int main() {
    constexpr std::uint64_t kPatterns = std::uint64_t{1} << 32;
    constexpr int kChunkBits = 20;
    constexpr int kChunks = static_cast<int>(kPatterns >> kChunkBits);
    const std::vector<int> widths = unitcorr::AtanLaneWidths();
    std::atomic<std::uint64_t> differing{0};
    std::mutex printing;
    rtl::ParallelFor(kChunks, [&](int c) {
        const std::size_t size = std::size_t{1} << kChunkBits;
        std::vector<float> inputs(size), expected(size), values(size);
        for (std::size_t k = 0; k < size; ++k) {
            inputs[k] = std::bit_cast<float>(static_cast<std::uint32_t>((std::uint64_t(c) << kChunkBits) + k));
            expected[k] = std::atan(inputs[k]);
        }
        for (const int lanes : widths) {
            values = inputs;
            unitcorr::AtanInPlaceWithLanes(lanes, values.data(), size);
            for (std::size_t k = 0; k < size; ++k) {
                const bool same = std::isnan(expected[k])
                                      ? std::isnan(values[k])
                                      : std::bit_cast<std::uint32_t>(values[k]) == std::bit_cast<std::uint32_t>(expected[k]);
                if (same) continue;
                if (differing.fetch_add(1) < 20) {
                    const std::lock_guard lock(printing);
                    std::printf("%d lanes: atan(0x%08x) = 0x%08x, the library 0x%08x\n", lanes,
                                std::bit_cast<std::uint32_t>(inputs[k]), std::bit_cast<std::uint32_t>(values[k]),
                                std::bit_cast<std::uint32_t>(expected[k]));
                }
            }
        }
    });
    std::printf("lane widths:");
    for (const int lanes : widths) std::printf(" %d", lanes);
    std::printf("\n%llu patterns, %llu results differ\n", static_cast<unsigned long long>(kPatterns),
                static_cast<unsigned long long>(differing.load()));
    return differing.load() == 0 ? 0 : 1;
}
