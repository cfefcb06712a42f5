#pragma once
// Depth to row on a well's log table for the unit correlation's searches, and the old top that
// bounds a unit from below.

#include <array>

#include "wells/log_tables.h"

namespace unitcorr {

// The row of rows [from, count) for a depth: the last row whose depth lies within tolerance of
// it; failing that, the nearest row when it lies at most half a step away (the deeper on a
// tie); a depth beyond an end of those rows takes that end row. -1 when there are no rows or
// the depth falls into a gap wider than the step. Column 0 must increase with the row.
int RowAtDepth(const wells::TLogTable& table, int from, int count, float depth, float tolerance, float step);

// The old top of the unit below unit i; for the last of count units, its top plus margin.
inline float OldTopBelow(const std::array<float, 500>& oldTops, int i, int count, float margin) {
    const auto u = static_cast<std::size_t>(i);
    return i + 1 < count ? oldTops[u + 1] : oldTops[u] + margin;
}

}  // namespace unitcorr
