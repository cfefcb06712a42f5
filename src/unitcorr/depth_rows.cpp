// Depth to row by binary search on a log's depth column.
#include "unitcorr/depth_rows.h"

#include <cmath>

namespace unitcorr {

namespace {

float DepthOf(const wells::TLogTable& table, int row) { return table[static_cast<std::size_t>(row)][0]; }

}  // namespace

int RowAtDepth(const wells::TLogTable& table, int from, int count, float depth, float tolerance, float step) {
    if (from < 0) from = 0;
    if (count > static_cast<int>(wells::kLogTableRows)) count = static_cast<int>(wells::kLogTableRows);
    if (count <= from) return -1;
    // The first row not shallower than the depth.
    int lo = from, hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (DepthOf(table, mid) < depth) lo = mid + 1;
        else hi = mid;
    }
    // The rows within tolerance lie around that row; the deepest of them wins.
    int within = -1;
    for (int r = lo; r < count && std::fabs(DepthOf(table, r) - depth) < tolerance; ++r) within = r;
    if (within < 0 && lo > from && std::fabs(DepthOf(table, lo - 1) - depth) < tolerance) within = lo - 1;
    if (within >= 0) return within;
    if (lo == from) return from;
    if (lo == count) return count - 1;
    const float above = depth - DepthOf(table, lo - 1), below = DepthOf(table, lo) - depth;
    const int nearest = below <= above ? lo : lo - 1;
    return std::fabs(DepthOf(table, nearest) - depth) <= 0.5f * step ? nearest : -1;
}

}  // namespace unitcorr
