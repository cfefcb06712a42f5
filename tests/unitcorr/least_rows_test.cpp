// The update loop's outcome from a run's summary, whatever the start, against the loop itself:
// values drawn from a few so that ties are common, with zeros of both signs, not-a-number rows
// and rows not taken, for counts around the vector width and both kinds of tie.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "unitcorr/least_rows.h"

namespace {

using unitcorr::TLeastRows;
using unitcorr::TUnitMatchState;

// The reference the summary is checked against. A measure whose start is never beaten keeps row -1
// and the start's own bits.
TLeastRows PlainLoop(const std::array<std::vector<float>, unitcorr::kMeasureCount>& measures,
                     const std::vector<std::uint8_t>& take, int count, const TUnitMatchState::Measures& best,
                     bool ties) {
    TLeastRows out{best, {}};
    out.row.fill(-1);
    for (int k = 0; k < count; ++k) {
        if (!take[static_cast<std::size_t>(k)]) continue;
        for (std::size_t q = 0; q < measures.size(); ++q) {
            const float m = measures[q][static_cast<std::size_t>(k)];
            // Without ties the first of equal values keeps the row, with ties the last one takes
            // it: from 9999999 the values 3, 1.5, 1.5 give row 1 without ties and row 2 with them.
            // A comparison with not-a-number is false, so such a value never becomes the best and
            // a not-a-number start is never replaced.
            if (m < out.best[q] || (ties && m == out.best[q])) {
                out.best[q] = m;
                out.row[q] = k;
            }
        }
    }
    return out;
}

TEST(LeastRows, EqualTheLoopRowByRowBitForBit) {
    std::mt19937 rng(30);
    const std::vector<float> pool = {3.0f, 1.5f, 0.0f, -0.0f, 1.5f, 7.25f, std::nanf(""), 2.0f, 0.5f};
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<int> coin(0, 3);
    // The first start lies above every pool value. The second is made of pool values, so a run may
    // do no better than tie with it: nothing in the pool is less than -0.0, but either zero equals
    // it.
    const std::vector<TUnitMatchState::Measures> starts = {
        {9999999.0f, 9999999.0f, 9999999.0f, 9999999.0f, 9999999.0f},
        {1.5f, 0.0f, -0.0f, 0.5f, std::nanf("")},
    };
    for (const int count : {1, 3, 4, 5, 7, 8, 9, 31, 64, 1001}) {
        for (int trial = 0; trial < 20; ++trial) {
            std::array<std::vector<float>, unitcorr::kMeasureCount> measures;
            for (auto& m : measures) {
                m.resize(static_cast<std::size_t>(count));
                for (float& v : m) v = pool[pick(rng)];
            }
            std::vector<std::uint8_t> take(static_cast<std::size_t>(count));
            for (auto& t : take) t = coin(rng) != 0;
            int lastTaken = -1;
            for (int k = 0; k < count; ++k)
                if (take[static_cast<std::size_t>(k)]) lastTaken = k;
            EXPECT_EQ(unitcorr::RunLeast(measures, take, count).lastTaken, lastTaken) << count << " " << trial;
            for (const auto& start : starts) {
                for (const bool ties : {false, true}) {
                    const TLeastRows want = PlainLoop(measures, take, count, start, ties);
                    const TLeastRows got = unitcorr::LeastRows(unitcorr::RunLeast(measures, take, count), start, ties);
                    for (std::size_t q = 0; q < want.best.size(); ++q) {
                        EXPECT_EQ(got.row[q], want.row[q]) << count << " " << trial << " " << q << " " << ties;
                        // Compared as bits, since as floats 0.0 and -0.0 would pass for equal and
                        // two identical not-a-numbers would not.
                        EXPECT_EQ(std::bit_cast<std::uint32_t>(got.best[q]), std::bit_cast<std::uint32_t>(want.best[q]))
                            << count << " " << trial << " " << q << " " << ties;
                    }
                }
            }
        }
    }
}

}  // namespace
