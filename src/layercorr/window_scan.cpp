/*
 * Slides a reference window along a range of new-well rows and keeps, for each curve and measure,
 * the best-scoring position with its depth and value. ScanWindow empties the requested results,
 * clips the range to the well and prepares the reference terms once. It then takes the start rows
 * in blocks, one SIMD lane per start row, and passes each block to the two measure methods curve
 * by curve. The running bests live in ScanWindow and change only on a strictly better score, so
 * the first of equal positions stays.
 */
#include "layercorr/window_scan.h"

#include <algorithm>
#include <cmath>
#include <experimental/simd>
#include <vector>

#include "platform/core/rtl/floatfmt.h"

namespace layercorr {

namespace {

namespace stdx = std::experimental;
using V = stdx::native_simd<float>;
using M = V::mask_type;
constexpr int kLanes = static_cast<int>(V::size());
static_assert(kLanes <= kScanPadding, "a block must fit the columns' padding");

// Reads kLanes values starting at `at`. In the last block of a scan they can run past the range,
// which the columns' padding makes room for.
V Load(const std::vector<float>& column, int at) { return V(column.data() + at, stdx::element_aligned); }

bool Usable(float denominator) { return denominator != 0.0f && std::isfinite(denominator); }

// Lanes whose denominator is zero or not finite; their denominator becomes 1 so no lane divides
// by zero, and their results are not used.
M Unusable(V& denominator) {
    // A NaN is not equal to zero, so the finiteness test is what catches it.
    const M bad = (denominator == V(0.0f)) || !stdx::isfinite(denominator);
    stdx::where(bad, denominator) = V(1.0f);
    return bad;
}

void Record(TMeasureBests& bests, int k, float measure, float depth, float value) {
    bests.best[k] = measure;
    bests.depth[k] = depth;
    bests.value[k] = value;
}

// Reference-side terms of one curve, computed once per scan.
struct TReferenceCurve {
    std::vector<float> values;     // R(r), r = 0 .. n - 2
    std::vector<float> centred;    // R(r) - mean
    // Sum of the squared centred values, the reference's part of the correlation's denominator.
    float sxx = 0;
    bool gradientUsable = false;   // its maximum is usable
    std::vector<float> normalised; // Y(r)
    std::vector<float> steps;      // Y(t) - Y(t - 1), t >= 1
    std::vector<float> deviation;  // Y(r) - mean of Y
};

// Values 2, 4, 3 with a maximum of 4 give Y = 0.5, 1, 0.75, steps 0, 0.5, -0.25 and, around the
// mean 0.75, deviations -0.25, 0.25, 0. The values come from `rows`, the maximum from `copyRows`.
TReferenceCurve PrepareCurve(const TReferenceView& reference, int k, int used) {
    TReferenceCurve c;
    const auto count = static_cast<std::size_t>(used);
    const float divisor = static_cast<float>(used);
    c.values.resize(count);
    float sum = 0;
    for (std::size_t r = 0; r < count; ++r) {
        c.values[r] = reference.rows[r][static_cast<std::size_t>(k)];
        sum += c.values[r];
    }
    const float mean = sum / divisor;
    c.centred.resize(count);
    for (std::size_t r = 0; r < count; ++r) {
        c.centred[r] = c.values[r] - mean;
        c.sxx += c.centred[r] * c.centred[r];
    }
    float maximum = reference.copyRows[0][static_cast<std::size_t>(k)];
    for (std::size_t r = 1; r < count; ++r) maximum = std::max(maximum, reference.copyRows[r][static_cast<std::size_t>(k)]);
    c.gradientUsable = Usable(maximum);
    // The correlation and distance terms are complete by now. The Y vectors stay empty, so
    // gradientUsable must be tested before they are read.
    if (!c.gradientUsable) return c;
    c.normalised.resize(count);
    float ySum = 0;
    for (std::size_t r = 0; r < count; ++r) {
        c.normalised[r] = c.values[r] / maximum;
        ySum += c.normalised[r];
    }
    const float yMean = ySum / divisor;
    c.steps.assign(count, 0.0f);
    c.deviation.resize(count);
    for (std::size_t r = 0; r < count; ++r) {
        if (r > 0) c.steps[r] = c.normalised[r] - c.normalised[r - 1];
        c.deviation[r] = c.normalised[r] - yMean;
    }
    return c;
}

// Largest of column[l .. l + width - 1] for l = first .. end - 1, by blocks of `width`: the
// suffix maximum of l's block and the prefix maximum of the block where the window ends.
std::vector<float> SlidingMaximum(const std::vector<float>& column, int first, int end, int width) {
    // For the column 1 5 2 4 3 and width 3 the prefix maxima are 1 5 5 4 4 and the suffix maxima 5
    // 5 2 4 3. The three windows then give max(5, 5) = 5, max(5, 4) = 5 and max(2, 4) = 4, at a
    // cost per row that does not grow with the width.
    const int span = end - first + width - 1;
    std::vector<float> prefix(static_cast<std::size_t>(span)), suffix(static_cast<std::size_t>(span));
    for (int i = 0; i < span; ++i) {
        const float v = column[static_cast<std::size_t>(first + i)];
        prefix[i] = (i % width == 0) ? v : std::max(prefix[i - 1], v);
    }
    for (int i = span - 1; i >= 0; --i) {
        const float v = column[static_cast<std::size_t>(first + i)];
        suffix[i] = (i % width == width - 1 || i == span - 1) ? v : std::max(suffix[i + 1], v);
    }
    // The extra kLanes ones let a block that starts near the end load a full vector.
    std::vector<float> out(static_cast<std::size_t>(end - first + kLanes), 1.0f);
    for (int i = 0; i < end - first; ++i) out[i] = std::max(suffix[i], prefix[i + width - 1]);
    return out;
}

// How far a row may look to either side: 0 at both ends, so the search never leaves the window.
// With 10 rows used, row 1 gets 1, row 5 gets 3 and row 9 gets 0.
int Radius(int row, int used) { return std::min({3, row, used - 1 - row}); }

// The state of one scan. `n` is the window's row count, `used` is n - 1, and `h` leads from a
// start row to the row that is recorded. `curves` counts from 1 while the well's curves count from
// 0. GradientAndDensity overwrites `normalised` and `costs` on each call, so calls on one TScan
// must not overlap.
struct TScan {
    const TScanWell& well;
    int n, h, used;
    TPositionRange range;
    std::array<TReferenceCurve, kCurves + 1> curves;
    std::vector<V> normalised, costs;  // per row of the candidate window

    void PearsonAndDs(int k, int l0, const std::array<bool, kLanes>& qualifies, float& bestP, float& bestD,
                      TScanBests& bests) const {
        const TReferenceCurve& c = curves[k];
        const std::vector<float>& b = well.copy.curve[k - 1];
        V sum(0.0f);
        for (int r = 0; r < used; ++r) sum += Load(b, l0 + r);
        const V mean = sum / V(static_cast<float>(used));
        V sxy(0.0f), syy(0.0f);
        for (int r = 0; r < used; ++r) {
            const V d = Load(b, l0 + r) - mean;
            sxy += V(c.centred[r]) * d;
            syy += d * d;
        }
        // A flat candidate window has syy = 0: its lane drops out of the correlation but still
        // competes in the distance below.
        V denominator = V(c.sxx) * syy;
        const M bad = Unusable(denominator);
        const V p = sxy / stdx::sqrt(denominator);

        V distance(0.0f);
        for (int j = 0; j < used; ++j) {
            const int rho = Radius(j, used);
            // Each reference row takes its smallest squared difference to the candidate rows
            // within reach. A value of 5 against 3, 4 and 9 costs min(4, 1, 16) = 1.
            const V rj(c.values[j]);
            V d = rj - Load(b, l0 + j - rho);
            V cost = d * d;
            for (int t = j - rho + 1; t <= j + rho; ++t) {
                d = rj - Load(b, l0 + t);
                cost = stdx::min(cost, d * d);
            }
            distance += cost;
        }
        for (int i = 0; i < kLanes; ++i) {
            if (!qualifies[i]) continue;
            const int row = l0 + i + h;
            if (!bad[i] && p[i] > bestP) {
                bestP = p[i];
                Record(bests.pearson, k, p[i], RecordedDepth1(row), RecordedValue1(row));
            }
            if (distance[i] < bestD) {
                bestD = distance[i];
                Record(bests.ds, k, distance[i], RecordedDepth1(row), RecordedValue1(row));
            }
        }
    }

    void GradientAndDensity(int k, int l0, const std::vector<float>& maxima, const std::array<bool, kLanes>& inRange,
                            const std::array<bool, kLanes>& dense, float& bestS, float& bestG,
                            TScanBests& bests) {
        const TReferenceCurve& c = curves[k];
        const std::vector<float>& column = well.table.curve[k - 1];
        V w(maxima.data() + (l0 - range.first), stdx::element_aligned);
        const M badW = Unusable(w);
        V sum(0.0f);
        for (int r = 0; r < used; ++r) {
            normalised[r] = Load(column, l0 + r) / w;
            sum += normalised[r];
        }
        V gradient(0.0f);
        for (int t = 1; t < used; ++t) {
            // Half the difference in value plus half the difference in step. Y values 0.8 and 0.6
            // with steps 0.1 and 0.3 add 0.1 + 0.1 = 0.2. The sum starts at row 1 because a step
            // needs the row before it.
            const V a = V(0.5f) * stdx::abs(V(c.normalised[t]) - normalised[t]);
            const V s = V(0.5f) * stdx::abs(V(c.steps[t]) - (normalised[t] - normalised[t - 1]));
            gradient += a + s;
        }
        const V mean = sum / V(static_cast<float>(used));
        V denominator = V(static_cast<float>(used)) * mean;
        const M badMean = Unusable(denominator);
        // The difference of the two deviations, weighted by the candidate value's share of the
        // window's sum, which the denominator equals up to rounding.
        for (int u = 0; u < used; ++u)
            costs[u] = stdx::abs((normalised[u] - mean) - V(c.deviation[u])) * normalised[u] / denominator;
        V density(0.0f);
        for (int t = 0; t < used; ++t) {
            const int rho = Radius(t, used);
            // The least cost within reach counts for the row, so a small shift of a good match is
            // not penalised.
            V share = costs[t - rho];
            for (int u = t - rho + 1; u <= t + rho; ++u) share = stdx::min(share, costs[u]);
            density += share;
        }
        for (int i = 0; i < kLanes; ++i) {
            if (!inRange[i] || badW[i]) continue;
            const int row = l0 + i + h;
            if (gradient[i] < bestS) {
                bestS = gradient[i];
                Record(bests.sytd, k, gradient[i], RecordedDepth2(row), RecordedValue2(row));
            }
            // The density has conditions of its own; a lane that fails them can still improve the
            // gradient above.
            if (dense[i] && !badMean[i] && density[i] < bestG) {
                bestG = density[i];
                Record(bests.dtgm, k, density[i], RecordedDepth2(row), RecordedValue2(row));
            }
        }
    }

    // The two pairs record differently: Pearson and DS read the log copy and round depth and value
    // to one decimal, while SYTD and DTGm read the table, round the depth with RoundTo2 and keep
    // the value as it is.
    float RecordedDepth1(int row) const { return static_cast<float>(rtl::RoundByFormat(well.copy.depth[row], 1)); }
    float RecordedValue1(int row) const { return static_cast<float>(rtl::RoundByFormat(well.copy.curve[0][row], 1)); }
    float RecordedDepth2(int row) const { return rtl::RoundTo2(well.table.depth[row]); }
    float RecordedValue2(int row) const { return well.table.curve[0][row]; }
    // Rows past the well read as 0, so a look-ahead beyond the bottom fails the presence tests
    // instead of reading outside the column.
    float Presence(const TScanColumns& columns, int row) const { return row < well.rows ? columns.presence[row] : 0.0f; }
};

}  // namespace

// A depth of -1 marks a curve for which no position was recorded.
TMeasureBests EmptyBests() {
    TMeasureBests b;
    b.depth.fill(-1.0f);
    return b;
}

// The recorded row must be among the n - 1 rows used: a half window of 56 needs at least 58 rows.
bool WindowScannable(int windowRows, int halfWindow) { return halfWindow >= 0 && windowRows >= halfWindow + 2; }

// The end is exclusive: 1000 well rows and a window of 192 give start rows 5 to 787. On a short
// well the range comes out empty, and ScanWindow then records nothing.
TPositionRange WholeWellRange(int wellRows, int windowRows) { return {5, wellRows - windowRows - 20}; }

void ScanWindow(const TReferenceView& reference, int halfWindow, const TScanWell& well, TPositionRange range,
                TScanMeasures measures, TScanBests& bests) {
    const bool firstPair = measures != TScanMeasures::GradientAndDensity;
    const bool secondPair = measures != TScanMeasures::PearsonAndDs;
    // Emptied before the early returns, so a scan that cannot run leaves depths of -1 rather than
    // the previous layer's results.
    if (firstPair) bests.pearson = bests.ds = EmptyBests();
    if (secondPair) bests.sytd = bests.dtgm = EmptyBests();
    const int n = static_cast<int>(std::min(reference.rows.size(), reference.copyRows.size()));
    if (!WindowScannable(n, halfWindow)) return;

    TScan scan{well, n, halfWindow, n - 1, range, {}, {}, {}};
    // Every row the scan reads lies inside the well.
    scan.range.first = std::max(range.first, 0);
    // With 1000 rows and n = 192 the end is 810: the last start row 809 reads 191 rows, up to row
    // 999.
    scan.range.end = std::min(range.end, well.rows - n + 2);
    if (scan.range.end <= scan.range.first) return;
    for (int k = 1; k <= kCurves; ++k) scan.curves[k] = PrepareCurve(reference, k, scan.used);
    scan.normalised.resize(static_cast<std::size_t>(scan.used));
    scan.costs.resize(static_cast<std::size_t>(scan.used));

    std::array<float, kCurves + 1> bestP, bestD, bestS, bestG;
    bestP.fill(kPearsonStart);
    bestD.fill(kDsStart);
    bestS.fill(kGradientStart);
    bestG.fill(kGradientStart);
    // Filled under the same conditions that guard GradientAndDensity below; for other curves the
    // vector stays empty and must not be loaded.
    std::array<std::vector<float>, kCurves + 1> maxima;
    if (secondPair)
        for (int k = 1; k <= kCurves; ++k)
            if (well.present[k - 1] && scan.curves[k].gradientUsable)
                maxima[k] = SlidingMaximum(well.table.curve[k - 1], scan.range.first, scan.range.end, scan.used);

    const int first = scan.range.first, end = scan.range.end;
    // The last block can reach past `end`; inRange keeps those surplus lanes from being recorded.
    for (int l0 = first; l0 < end; l0 += kLanes) {
        std::array<bool, kLanes> inRange{}, qualifies{}, dense{};
        bool anyQualifies = false;
        for (int i = 0; i < kLanes; ++i) {
            const int l = l0 + i;
            inRange[i] = l < end;
            if (!inRange[i]) continue;
            // Pearson and DS need a present row 20 rows beyond the window's end and a recorded
            // depth below the floor in the well, while the density looks only 20 rows past the
            // window's start.
            qualifies[i] = scan.Presence(well.copy, l + n + 20) > 1.0f && well.copy.depth[l + halfWindow] > kDepthFloor;
            dense[i] = scan.Presence(well.table, l + 20) > 1.0f;
            anyQualifies = anyQualifies || qualifies[i];
        }
        for (int k = 1; k <= kCurves; ++k) {
            if (!well.present[k - 1]) continue;
            if (firstPair && anyQualifies)
                scan.PearsonAndDs(k, l0, qualifies, bestP[k], bestD[k], bests);
            if (secondPair && scan.curves[k].gradientUsable)
                scan.GradientAndDensity(k, l0, maxima[k], inRange, dense, bestS[k], bestG[k], bests);
        }
    }
}

}  // namespace layercorr
