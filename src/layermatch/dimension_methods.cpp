// The pixel-dimension helpers over the blocks and the segment scratch.
#include <algorithm>
#include <functional>

#include "layermatch/box_count.h"
#include "layermatch/single_layer_routines.h"
#include "layermatch/step_dimension.h"
#include "platform/core/rtl/fixedtable.h"
#include "platform/core/rtl/fpcheck.h"

// Each of columns 1 to k is sorted on its own, so a row of the table no longer holds one sample
// afterwards; column 0 is not touched. n must lie between 1 and kDimensionBlockRows, since the
// first and last sorted entries are read without a test.
void NormaliseColumnsByMaximum(int n, int k, layermatch::TDimensionBlock& table, layermatch::TColumnValues& minima,
                               layermatch::TColumnValues& maxima) {
    std::array<float, layermatch::kDimensionBlockRows> column;
    for (int c = 1; c <= k; ++c) {
        for (int i = 0; i < n; ++i) column[i] = table[i][c];
        // Ties are equal values, so any ordering gives the exchange sort's column.
        if (!std::is_sorted(column.begin(), column.begin() + n, std::greater<float>()))
            std::sort(column.begin(), column.begin() + n, std::greater<float>());
        maxima[c] = column[0];
        minima[c] = column[n - 1];
        // The extremes were stored before this step and stay undivided. A column of 2, 8, 4
        // becomes 1, 0.5, 0.25 with maximum 8 and minimum 2. A maximum of zero leaves the sorted
        // values as they are, which avoids dividing by zero.
        for (int i = 0; i < n; ++i) table[i][c] = maxima[c] == 0 ? column[i] : column[i] / maxima[c];
    }
}

// The table is stored row by row, so each column is first copied into a contiguous buffer that a
// span can cover. Entry 0 of the result stays zero.
layermatch::TColumnValues BoxCountDimension(int n, int k, const layermatch::TDimensionBlock& table, int a,
                                            int windowRowCount) {
    layermatch::TColumnValues dimensions{};
    std::array<float, layermatch::kDimensionBlockRows> column;
    for (int c = 1; c <= k; ++c) {
        for (int i = 0; i < n; ++i) column[i] = table[i][c];
        dimensions[c] = layermatch::BoxCountDimension(std::span<const float>(column.data(), n), a, windowRowCount);
    }
    return dimensions;
}

void SegmentRange(int count, int column, const float* segment, layermatch::TColumnValues& minima,
                  layermatch::TColumnValues& maxima, float v) {
    const layermatch::TSegmentRange range = layermatch::SegmentRange(segment, count, v);
    maxima[column] = range.Max;
    minima[column] = range.Min;
}

layermatch::TColumnValues ArbitraryStepDimension(layermatch::TSingleLayerState& state, int n, int k,
                                                 const layermatch::TDimensionBlock& table, float h, float c) {
    layermatch::TColumnValues dimensions{};
    for (int m = 1; m <= k; ++m) {
        long long boxes[2] = {};
        int segments[2] = {};
        const float steps[2] = {c, 2 * c};
        for (int pass = 0; pass < 2; ++pass) {
            const float step = steps[pass];
            // The count is rounded up, so a part step at the end is a segment too. With n = 17 and
            // h = 0.125 the length is 2, and c = 0.25 gives 8 and 4 segments.
            segments[pass] = rtl::Ceil(static_cast<long double>(n - 1) * h / step);
            int p = 0;
            for (int t = 0; t < segments[pass]; ++t) {
                const long double x = static_cast<long double>(t) * step;
                // The segment ends at x, between rows lo and hi. With h = 0.125 and a step of
                // 0.1875, t = 1 gives x / h = 1.5, so rows 1 and 2 are interpolated.
                const int lo = rtl::Floor(x / h), hi = rtl::Ceil(x / h);
                const float v =
                    lo == hi ? 0.0f : layermatch::ResampledValue(table[lo][m], table[hi][m], lo, hi, x, h);
                // This must come before the copy, which writes lo - p + 1 entries into the fixed
                // segment buffer.
                rtl::CheckCapacity(lo - p + 1, layermatch::kDimensionBlockRows, "a resampled segment");
                for (int i = p; i <= lo; ++i) state.SegmentBuffer[i - p] = table[i][m];
                SegmentRange(lo - p, m, state.SegmentBuffer.data(), state.SegmentMinima, state.SegmentMaxima, v);
                const long double range = static_cast<long double>(state.SegmentMaxima[m]) - state.SegmentMinima[m];
                boxes[pass] += rtl::Ceil(range / step);
                // When x falls exactly on a row, lo equals hi and that row also opens the next
                // segment.
                p = hi;
            }
        }
        // The divisor is zero when both steps give the same segment count, as with n = 1 where
        // both are 0, so the division goes through CheckedDiv.
        dimensions[m] = rtl::CheckedDiv(static_cast<float>(boxes[0] - boxes[1]), static_cast<float>(segments[0] - segments[1]));
    }
    return dimensions;
}
