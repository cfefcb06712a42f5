// Smoothing, slope scale and the candidate sweep of the window-shape kernels.
//
// The sweep smooths the run's stretch of the new well once and forms the four kinds of slope a
// window can hold once per row (raw to raw, raw to smoothed, smoothed to raw, smoothed to
// smoothed): a window's own smoothed value and slope read the same raw rows through the same
// float expressions, so they come out bit for bit as in a copied window. The measure sums then
// run in row order for several consecutive start rows at once, one SIMD lane per candidate.
#include "unitcorr/window_kernels.h"

#include <algorithm>
#include <experimental/simd>

namespace unitcorr {

namespace stdx = std::experimental;

void SmoothColumnFivePoint(TKernelWindow& rows, int n, int column, float* buffer) {
    const auto c = static_cast<std::size_t>(column);
    buffer[0] = rows[0][c];
    buffer[1] = rows[1][c];
    for (int k = 2; k <= n - 3; ++k) {
        const auto u = static_cast<std::size_t>(k);
        buffer[k] = FivePointMean(rows[u - 2][c], rows[u - 1][c], rows[u][c], rows[u + 1][c], rows[u + 2][c]);
    }
    for (int k = 0; k < n; ++k) rows[static_cast<std::size_t>(k)][c] = buffer[k];
}

float ReferenceScale(const float* values, int n) {
    float scale = values[0];
    for (int k = 1; k <= n - 2; ++k) scale = std::max(scale, values[k]);
    return scale < 0.1f ? 0.1f : scale;
}

namespace {

using Lanes = stdx::native_simd<float>;
constexpr int kLanes = static_cast<int>(Lanes::size());

// A window row holds a smoothed value from its third row to its third row from the end.
bool Smoothed(int k, int n) { return k >= 2 && k <= n - 3; }

// Fills the per-row arrays over the rows [lo, hi) of the column that the sweep's windows read;
// entry r − lo belongs to row r. Slopes of row r lead to row r + 1; the raw slope of the
// column's last row repeats the one before it.
void PrepareRows(const TSweepColumn& column, float scale, int lo, int hi, TSweepBuffers& b) {
    const int span = hi - lo;
    const auto size = static_cast<std::size_t>(span + kLanes + 1);
    for (auto* v : {&b.raw, &b.smooth, &b.angleRR, &b.angleRS, &b.angleSR, &b.angleSS}) v->assign(size, 0.0f);
    const float* raw = column.raw;
    // The slope from row hi − 1 reads row hi when the column has it.
    const int rawEnd = std::min(hi + 1, column.count);
    for (int r = lo; r < rawEnd; ++r) b.raw[static_cast<std::size_t>(r - lo)] = raw[r];
    for (int r = lo + 2; r < hi - 2; ++r)
        b.smooth[static_cast<std::size_t>(r - lo)] = FivePointMean(raw[r - 2], raw[r - 1], raw[r], raw[r + 1], raw[r + 2]);
    const float step = column.step;
    for (int r = lo; r < hi; ++r) {
        const auto u = static_cast<std::size_t>(r - lo);
        if (r + 1 < column.count) b.angleRR[u] = SlopeAngle(b.raw[u + 1], b.raw[u], scale, step);
        else if (r > lo) b.angleRR[u] = b.angleRR[u - 1];
        b.angleRS[u] = SlopeAngle(b.smooth[u + 1], b.raw[u], scale, step);
        b.angleSR[u] = SlopeAngle(b.raw[u + 1], b.smooth[u], scale, step);
        b.angleSS[u] = SlopeAngle(b.smooth[u + 1], b.smooth[u], scale, step);
    }
}

// The six running sums of the measures, one lane per candidate, added in row order.
struct TSums {
    Lanes absDv = 0.0f, absDa = 0.0f, product = 0.0f, both = 0.0f, dvSum = 0.0f, daSum = 0.0f;
    void Add(const float* values, const float* angles, float refValue, float refAngle) {
        const Lanes dv = Lanes(values, stdx::element_aligned) - refValue;
        const Lanes da = refAngle - Lanes(angles, stdx::element_aligned);
        const Lanes adv = stdx::abs(dv), ada = stdx::abs(da);
        absDv += adv;
        absDa += ada;
        product += adv * ada;
        both += adv + ada;
        dvSum += dv;
        daSum += da;
    }
};

}  // namespace

void SweepCandidates(const TSweepReference& ref, const TSweepColumn& column, int first, int last,
                     const std::vector<std::uint8_t>& take, TSweepBuffers& b) {
    const int n = ref.rows;
    if (last <= first || n < 1) return;
    const int lo = first, hi = last - 1 + n;
    PrepareRows(column, ref.scale, lo, hi, b);
    for (auto& m : b.measures) m.resize(static_cast<std::size_t>(last - first + kLanes));

    for (int base = first; base < last; base += kLanes) {
        const int width = std::min(kLanes, last - base);
        if (std::none_of(take.begin() + (base - first), take.begin() + (base - first + width),
                         [](std::uint8_t t) { return t != 0; }))
            continue;
        TSums sums;
        const auto at = static_cast<std::size_t>(base - lo);
        // Rows before and after the smoothed middle, one by one; the middle in a tight loop.
        const auto edge = [&](int k) {
            const bool here = Smoothed(k, n), next = Smoothed(k + 1, n);
            // The last row's slope reads the row after the window: raw to raw.
            const std::vector<float>& slopes = k == n - 1 ? b.angleRR
                                               : here     ? (next ? b.angleSS : b.angleSR)
                                                          : (next ? b.angleRS : b.angleRR);
            sums.Add((here ? b.smooth : b.raw).data() + at + k, slopes.data() + at + k, ref.values[k], ref.angles[k]);
        };
        const int middleEnd = std::max(2, n - 3);  // rows 2 .. n - 4 lead from smoothed to smoothed
        for (int k = 0; k < std::min(2, n); ++k) edge(k);
        for (int k = 2; k < middleEnd; ++k)
            sums.Add(b.smooth.data() + at + k, b.angleSS.data() + at + k, ref.values[k], ref.angles[k]);
        for (int k = std::max(2, middleEnd); k < n; ++k) edge(k);
        const Lanes &absDv = sums.absDv, &absDa = sums.absDa, &product = sums.product, &both = sums.both,
                    &dvSum = sums.dvSum, &daSum = sums.daSum;
        const auto out = static_cast<std::size_t>(base - first);
        (absDv * absDa).copy_to(b.measures[0].data() + out, stdx::element_aligned);
        product.copy_to(b.measures[1].data() + out, stdx::element_aligned);
        both.copy_to(b.measures[2].data() + out, stdx::element_aligned);
        stdx::abs(dvSum * daSum).copy_to(b.measures[3].data() + out, stdx::element_aligned);
        stdx::abs(dvSum + daSum).copy_to(b.measures[4].data() + out, stdx::element_aligned);
    }
}

}  // namespace unitcorr
