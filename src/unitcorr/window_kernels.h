#pragma once
// The arithmetic of the window-shape kernels: five-point smoothing, slope angles, the slope
// scale, and the sweep that gives the five dissimilarity measures of every candidate start row
// of a run. Everything is single precision, each sum accumulated in row order.

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/rtl/fixedtable.h"
#include "unitcorr/match_state.h"

namespace unitcorr {

using TKernelWindow = rtl::TFixedTable<float, kKernelWindowRows, 15>;

// (a + b + c + d + e) × 0.2, added left to right, all in float.
inline float FivePointMean(float a, float b, float c, float d, float e) { return ((((a + b) + c) + d) + e) * 0.2f; }

// (next − current) × 100 / (scale × step) in float, the tangent of the slope angle.
inline float SlopeTangent(float next, float current, float scale, float step) {
    return (next - current) * 100.0f / (scale * step);
}

// atan((next − current) × 100 / (scale × step)) in float.
inline float SlopeAngle(float next, float current, float scale, float step) {
    return std::atan(SlopeTangent(next, current, scale, step));
}

// Smooths column `column` of rows 0 .. n − 1 in place: rows 2 .. n − 3 take the five-point
// mean of the raw values around them; buffer holds the raw values on entry (rows 0, 1, n − 2
// and n − 1 are read from it) and the column's new values on return.
void SmoothColumnFivePoint(TKernelWindow& rows, int n, int column, float* buffer);

// The largest of values[0 .. n − 2] (values[0] when n is 1), at least 0.1.
float ReferenceScale(const float* values, int n);

// One kernel run's reference: its kernel column as smoothed and its slope angles, n rows.
struct TSweepReference {
    const float* values = nullptr;
    const float* angles = nullptr;
    int rows = 0;
    float scale = 0.1f;  // ReferenceColumnMax
};

// The new well's kernel column, raw, rows 0 .. count − 1, and its depth step; raw holds the
// rows from `from` on, raw[0] being row from.
struct TSweepColumn {
    const float* raw = nullptr;
    int count = 0;
    float step = 0;
    int from = 0;
    const float* At(int row) const { return raw + (row - from); }  // row ≥ from
    float operator[](int row) const { return *At(row); }
};

// The per-row arrays of a stretch [lo, hi) of a column for one slope scale and depth step:
// the raw values (and the row after the stretch when the column has it), the smoothed values
// and the four kinds of slope; entry r − lo belongs to row r. When not complete, the three kinds
// a window reads only at its edges hold only the rows one sweep's windows read there.
struct TPreparedRows {
    float scale = 0, step = 0;
    int lo = 0, hi = 0, count = 0;
    bool complete = true;
    std::vector<float> raw, smooth, angleRR, angleRS, angleSR, angleSS;
    unsigned lastUse = 0;
};

// Work arrays of a sweep, kept between runs so that a run allocates nothing once they have
// grown, and the prepared stretches of the latest runs: a run over rows inside one of them,
// of the same raw values, scale and step, reads its arrays instead of computing them again.
struct TSweepBuffers {
    std::vector<TPreparedRows> prepared;
    unsigned uses = 0;
    std::array<std::vector<float>, kMeasureCount> measures;
};

// Lanes of the candidate sweep: the widths this processor runs, narrowest first (4 everywhere,
// 8 with AVX, 16 with AVX-512). Every width gives the same measures, bit for bit.
std::vector<int> SweepLaneWidths();
// Tests run the sweep at each of those widths; 0 returns to the widest.
void SetSweepLanesForTests(int lanes);

// The five measures of every candidate window of the reference's length starting at a row s in
// [first, last) whose take[s − first] is set; the windows must lie inside the column. A candidate
// window is smoothed as the kernels smooth a copied window (rows 2 .. n − 3), its last slope reads
// the column's next row when there is one and repeats the slope before otherwise. Returns the
// measures in buffers.measures[m][s − first] (entries of skipped rows unset). Long runs are split
// over the process's worker threads (rtl::ParallelFor); the measures do not depend on it.
void SweepCandidates(const TSweepReference& ref, const TSweepColumn& column, int first, int last,
                     const std::vector<std::uint8_t>& take, TSweepBuffers& buffers);

}  // namespace unitcorr
