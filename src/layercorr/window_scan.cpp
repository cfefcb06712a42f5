/*
 * Finds, for each curve, the rows of the new well that best face a reference window under four
 * measures. ScanWindow clamps the range, prepares the reference terms and sliding maxima once, and
 * splits the positions into stretches that tasks scan with TLaneScan. A task reads the shared
 * TScan and writes only its own TStretchBests, so the tasks need no lock. The stretches are then
 * merged, and Record turns the winning rows into depths and values. The columns must carry
 * kScanPadding entries past the well's rows, because a block of lanes may load beyond the last
 * position.
 */
#include "layercorr/window_scan.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/parallel.h"

namespace layercorr {

namespace {

constexpr int kMaxLanes = 16;
static_assert(kMaxLanes <= kScanPadding, "a block must fit the columns' padding");

// Positions per task of the pool: a multiple of every lane count.
constexpr int kChunkPositions = 128;
// A full chunk then splits into whole blocks, 8 of them at 16 lanes, so only the last chunk of a
// scan can have lanes past its end.
static_assert(kChunkPositions % kMaxLanes == 0);

// Rejects zero, infinities and NaN; a negative denominator passes. Unusable is the lane form of
// the same test.
bool Usable(float denominator) { return denominator != 0.0f && std::isfinite(denominator); }

// L floats, and masks of the same width (every bit set in a lane where a comparison holds).
template <int L>
struct TLanes {
    typedef float V __attribute__((vector_size(4 * L)));
    typedef std::int32_t I __attribute__((vector_size(4 * L)));
};

// Vectors pass by reference: a wide vector passed by value would change the ABI between the
// lane counts' code.
template <class V>
[[gnu::always_inline]] inline void Load(V& out, const std::vector<float>& column, int at) {
    // Copied bytewise because `at` can be any row, so the address need not have the vector's
    // alignment. It reads a full vector from `at` on, whether or not all its lanes are wanted.
    std::memcpy(&out, column.data() + at, sizeof out);
}

template <class V>
[[gnu::always_inline]] inline void Load(V& out, const float* at) {
    std::memcpy(&out, at, sizeof out);
}

template <class V>
[[gnu::always_inline]] inline void Store(float* at, const V& v) {
    std::memcpy(at, &v, sizeof v);
}

template <class V>
[[gnu::always_inline]] inline void Splat(V& out, float x) {
    for (std::size_t i = 0; i < sizeof(V) / sizeof(float); ++i) out[i] = x;
}

// Absolute value per lane: masking out the top bit of an IEEE float clears its sign and leaves the
// rest unchanged.
template <class V, class I>
[[gnu::always_inline]] inline void ClearSign(V& x) {
    I bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits &= 0x7fffffff;
    std::memcpy(&x, &bits, sizeof x);
}

// Lanes whose denominator is zero or not finite; their denominator becomes 1 so no lane divides
// by zero, and their results are not used.
template <class V, class I>
[[gnu::always_inline]] inline void Unusable(V& denominator, I& bad) {
    I bits;
    std::memcpy(&bits, &denominator, sizeof bits);
    // An exponent field of all ones means infinity or NaN, and the comparison with 0 also catches
    // -0. The test is on bits, so it needs no per-lane call.
    bad = (denominator == 0.0f) | ((bits & 0x7f800000) == 0x7f800000);
    V one;
    Splat(one, 1.0f);
    denominator = bad ? one : denominator;
}

// Reference-side terms of one curve, computed once per scan.
struct TReferenceCurve {
    std::vector<float> values;     // R(r), r = 0 .. n - 2
    std::vector<float> centred;    // R(r) - mean
    float sxx = 0;
    bool gradientUsable = false;   // its maximum is usable
    std::vector<float> normalised; // Y(r)
    std::vector<float> steps;      // Y(t) - Y(t - 1), t >= 1
    std::vector<float> deviation;  // Y(r) - mean of Y
};

// Takes the curve's values from `rows` but the divisor that normalises them from `copyRows`.
// `used` is at least 1, since WindowScannable demands two rows or more. With an unusable maximum
// the last three lists stay empty, and gradientUsable keeps the gradient and density code from
// indexing them.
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
    if (!c.gradientUsable) return c;
    c.normalised.resize(count);
    float ySum = 0;
    for (std::size_t r = 0; r < count; ++r) {
        c.normalised[r] = c.values[r] / maximum;
        ySum += c.normalised[r];
    }
    const float yMean = ySum / divisor;
    // Row 0 has no row before it, so its step stays 0; the gradient sum starts at t = 1 and does
    // not read it.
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
    // Two passes replace a search per window, so the cost does not grow with `width`. Column 3, 1,
    // 4, 1, 5 with width 3 gives prefixes 3, 3, 4, 1, 5 and suffixes 4, 4, 4, 5, 5. The windows
    // then give max(4, 4) = 4, max(4, 1) = 4 and max(4, 5) = 5.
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
    // The kMaxLanes extra entries let a block that starts at the last position load a full vector.
    // Their value 1 is a usable divisor, and the lanes that get it are masked out.
    std::vector<float> out(static_cast<std::size_t>(end - first + kMaxLanes), 1.0f);
    for (int i = 0; i < end - first; ++i) out[i] = std::max(suffix[i], prefix[i + width - 1]);
    return out;
}

// Shrinks towards both ends so that row - radius and row + radius stay inside the window: with 10
// rows used the radii are 0, 1, 2, 3, 3, 3, 3, 2, 1, 0.
int Radius(int row, int used) { return std::min({3, row, used - 1 - row}); }

// One measure's best per curve in a stretch of positions, and the facing row it was found on
// (-1: none yet).
struct TBest {
    std::array<float, kCurves + 1> value;
    std::array<int, kCurves + 1> row;

    // The start value is also a threshold: a Pearson value of 0.01 or less never replaces it, so
    // the curve's row stays -1 and Record skips it.
    explicit TBest(float start) {
        value.fill(start);
        row.fill(-1);
    }
    // Strictly better only, so the first position of a best value stays.
    void KeepLarger(int k, float v, int at) {
        // A NaN fails this comparison, and the one in KeepSmaller, so it is never kept.
        if (v > value[k]) value[k] = v, row[k] = at;
    }
    void KeepSmaller(int k, float v, int at) {
        if (v < value[k]) value[k] = v, row[k] = at;
    }
};

struct TStretchBests {
    TBest pearson{kPearsonStart}, ds{kDsStart}, sytd{kGradientStart}, dtgm{kGradientStart};

    // The bests of the stretch that follows this one.
    void Follow(const TStretchBests& next) {
        // Stretches must be merged in rising position order: on equal values the one already held
        // stays, and that has to be the earlier position.
        for (int k = 1; k <= kCurves; ++k) {
            if (next.pearson.row[k] >= 0) pearson.KeepLarger(k, next.pearson.value[k], next.pearson.row[k]);
            if (next.ds.row[k] >= 0) ds.KeepSmaller(k, next.ds.value[k], next.ds.row[k]);
            if (next.sytd.row[k] >= 0) sytd.KeepSmaller(k, next.sytd.value[k], next.sytd.row[k]);
            if (next.dtgm.row[k] >= 0) dtgm.KeepSmaller(k, next.dtgm.value[k], next.dtgm.row[k]);
        }
    }
};

// What every task reads; nothing in it changes while the positions run.
struct TScan {
    // Held by reference, so the well must outlive the scan. `used` is n - 1: the measures leave
    // out the window's last row, while `n` still enters the presence test.
    const TScanWell& well;
    int n, h, used;
    TPositionRange range;
    bool firstPair, secondPair;
    std::array<TReferenceCurve, kCurves + 1> curves;
    std::array<std::vector<float>, kCurves + 1> maxima;  // per curve, from range.first

    // Past the well's last row the presence counts as 0, so the look-ahead tests in Run fail there
    // instead of reading on.
    float Presence(const TScanColumns& columns, int row) const { return row < well.rows ? columns.presence[row] : 0.0f; }
};

// The positions [from, to), L at a time.
template <int L>
struct TLaneScan {
    using V = typename TLanes<L>::V;
    using I = typename TLanes<L>::I;

    const TScan& scan;
    TStretchBests& out;
    // Per row of the candidate window, L lanes a row (floats: the allocator does not promise a
    // wide vector's alignment).
    std::vector<float> normalised, costs;

    // Lane i stands for position l0 + i, so one load at l0 + r brings row r of L neighbouring
    // windows. Both measures read the well's copy columns.
    [[gnu::always_inline]] void PearsonAndDs(int k, int l0, const std::array<bool, L>& qualifies) {
        const TReferenceCurve& c = scan.curves[k];
        const std::vector<float>& b = scan.well.copy.curve[k - 1];
        const int used = scan.used;
        V x, sum{};
        for (int r = 0; r < used; ++r) {
            Load(x, b, l0 + r);
            sum += x;
        }
        const V mean = sum / static_cast<float>(used);
        V sxy{}, syy{};
        for (int r = 0; r < used; ++r) {
            Load(x, b, l0 + r);
            const V d = x - mean;
            sxy += c.centred[r] * d;
            syy += d * d;
        }
        // A constant reference curve has sxx = 0, which makes every lane bad. That drops Pearson
        // only; DS has no denominator and is still offered.
        V denominator = c.sxx * syy;
        I bad;
        Unusable<V, I>(denominator, bad);
        V root;
        for (int i = 0; i < L; ++i) root[i] = std::sqrt(denominator[i]);
        const V p = sxy / root;

        V distance{};
        for (int j = 0; j < used; ++j) {
            // Each reference row is charged its smallest squared difference to the candidate rows
            // within `rho`. For a reference value 2 facing 5, 3 and 2.5 the squares are 9, 1 and
            // 0.25, and 0.25 is added.
            const int rho = Radius(j, used);
            const float rj = c.values[j];
            Load(x, b, l0 + j - rho);
            V d = rj - x;
            V cost = d * d;
            for (int t = j - rho + 1; t <= j + rho; ++t) {
                Load(x, b, l0 + t);
                d = rj - x;
                const V dd = d * d;
                cost = cost < dd ? cost : dd;
            }
            distance += cost;
        }
        for (int i = 0; i < L; ++i) {
            if (!qualifies[i]) continue;
            // The kept row is the one facing the layer, halfWindow rows below the window's start;
            // depth and value are later read there.
            const int row = l0 + i + scan.h;
            if (!bad[i]) out.pearson.KeepLarger(k, p[i], row);
            out.ds.KeepSmaller(k, distance[i], row);
        }
    }

    [[gnu::always_inline]] void GradientAndDensity(int k, int l0, const std::array<bool, L>& inRange,
                                                   const std::array<bool, L>& dense) {
        const TReferenceCurve& c = scan.curves[k];
        const std::vector<float>& column = scan.well.table.curve[k - 1];
        const int used = scan.used;
        V w;
        // The maxima are indexed from the scan's first position, not from the well's first row,
        // hence the subtraction.
        Load(w, scan.maxima[k], l0 - scan.range.first);
        I badW;
        Unusable<V, I>(w, badW);
        float* const y = normalised.data();
        float* const cost = costs.data();
        V x, sum{};
        for (int r = 0; r < used; ++r) {
            Load(x, column, l0 + r);
            x = x / w;
            Store(y + r * L, x);
            sum += x;
        }
        V gradient{}, yt, previous;
        Load(previous, y);
        for (int t = 1; t < used; ++t) {
            Load(yt, y + t * L);
            // Averages the difference in level and the difference in step. If the reference goes
            // from 0.5 to 0.8 and the candidate from 0.5 to 0.6, both are 0.2 and the row adds
            // 0.2.
            V a = c.normalised[t] - yt;
            V s = c.steps[t] - (yt - previous);
            ClearSign<V, I>(a);
            ClearSign<V, I>(s);
            gradient += 0.5f * a + 0.5f * s;
            previous = yt;
        }
        const V mean = sum / static_cast<float>(used);
        V denominator = static_cast<float>(used) * mean;
        I badMean;
        Unusable<V, I>(denominator, badMean);
        for (int u = 0; u < used; ++u) {
            Load(yt, y + u * L);
            // Compares deviations from each side's own mean, so a constant offset between the
            // normalised curves costs nothing here. The difference is then weighted by the
            // candidate value's share of the window's sum.
            V e = (yt - mean) - c.deviation[u];
            ClearSign<V, I>(e);
            Store(cost + u * L, e * yt / denominator);
        }
        V density{}, share, next;
        for (int t = 0; t < used; ++t) {
            const int rho = Radius(t, used);
            Load(share, cost + (t - rho) * L);
            for (int u = t - rho + 1; u <= t + rho; ++u) {
                Load(next, cost + u * L);
                share = share < next ? share : next;
            }
            density += share;
        }
        for (int i = 0; i < L; ++i) {
            // An unusable maximum rules out both measures, as both rest on the normalised rows.
            // The presence test and an unusable mean rule out DTGm alone.
            if (!inRange[i] || badW[i]) continue;
            const int row = l0 + i + scan.h;
            out.sytd.KeepSmaller(k, gradient[i], row);
            if (dense[i] && !badMean[i]) out.dtgm.KeepSmaller(k, density[i], row);
        }
    }

    [[gnu::always_inline]] void Run(int from, int to) {
        const TScanWell& well = scan.well;
        // Rows lie one after another with L lanes each, so row r starts at r * L. Both buffers are
        // reused for every block and curve.
        normalised.resize(static_cast<std::size_t>(scan.used * L));
        costs.resize(static_cast<std::size_t>(scan.used * L));
        for (int l0 = from; l0 < to; l0 += L) {
            std::array<bool, L> inRange{}, qualifies{}, dense{};
            bool anyQualifies = false;
            for (int i = 0; i < L; ++i) {
                const int l = l0 + i;
                inRange[i] = l < to;
                if (!inRange[i]) continue;
                // `qualifies` stays false for lanes at or past `to`, so PearsonAndDs needs no
                // range test of its own. The depth index l + h stays inside the well because h is
                // at most n - 2.
                qualifies[i] = scan.Presence(well.copy, l + scan.n + 20) > 1.0f && well.copy.depth[l + scan.h] > kDepthFloor;
                dense[i] = scan.Presence(well.table, l + 20) > 1.0f;
                anyQualifies = anyQualifies || qualifies[i];
            }
            for (int k = 1; k <= kCurves; ++k) {
                if (!well.present[k - 1]) continue;
                if (scan.firstPair && anyQualifies) PearsonAndDs(k, l0, qualifies);
                if (scan.secondPair && scan.curves[k].gradientUsable) GradientAndDensity(k, l0, inRange, dense);
            }
        }
    }
};

void ScanFour(const TScan& scan, int from, int to, TStretchBests& out) { TLaneScan<4>{scan, out, {}, {}}.Run(from, to); }

#if defined(__x86_64__) || defined(__i386__)
// The attribute lets the inlined lane code use the wider instructions. Calling it on a processor
// without them would fault, so the lane count must be one that Runs accepts.
[[gnu::target("avx")]] void ScanEight(const TScan& scan, int from, int to, TStretchBests& out) {
    TLaneScan<8>{scan, out, {}, {}}.Run(from, to);
}
[[gnu::target("avx512f")]] void ScanSixteen(const TScan& scan, int from, int to, TStretchBests& out) {
    TLaneScan<16>{scan, out, {}, {}}.Run(from, to);
}
bool Runs(int lanes) {
    static const bool avx = __builtin_cpu_supports("avx"), avx512 = __builtin_cpu_supports("avx512f");
    return lanes == 4 || (lanes == 8 && avx) || (lanes == 16 && avx512);
}
#else
// Empty bodies keep the choice in ScanWindow compiling on other processors; Runs accepts only 4
// there, so they are not chosen.
void ScanEight(const TScan&, int, int, TStretchBests&) {}
void ScanSixteen(const TScan&, int, int, TStretchBests&) {}
bool Runs(int lanes) { return lanes == 4; }
#endif

std::atomic<int> forced_lanes{0};

// ScanLaneCounts lists the counts in rising order and 4 is always among them, so back() exists and
// is the widest.
int Lanes() {
    const int forced = forced_lanes.load(std::memory_order_relaxed);
    return forced > 0 ? forced : ScanLaneCounts().back();
}

// A curve without a candidate keeps what EmptyBests gave it, so a depth of -1 tells the caller
// that nothing was found.
void Record(TMeasureBests& bests, const TBest& best, float (*depth)(const TScanWell&, int),
            float (*value)(const TScanWell&, int), const TScanWell& well) {
    for (int k = 1; k <= kCurves; ++k) {
        const int row = best.row[k];
        if (row < 0) continue;
        bests.best[k] = best.value[k];
        bests.depth[k] = depth(well, row);
        bests.value[k] = value(well, row);
    }
}

// Pearson and DS report from the copy columns, SYTD and DTGm from the table columns, as they were
// measured. The rounding differs too, so one row can yield two different depths.
float RecordedDepth1(const TScanWell& well, int row) { return static_cast<float>(rtl::RoundByFormat(well.copy.depth[row], 1)); }
float RecordedValue1(const TScanWell& well, int row) {
    return static_cast<float>(rtl::RoundByFormat(well.copy.curve[0][row], 1));
}
float RecordedDepth2(const TScanWell& well, int row) { return rtl::RoundTo2(well.table.depth[row]); }
float RecordedValue2(const TScanWell& well, int row) { return well.table.curve[0][row]; }

}  // namespace

TMeasureBests EmptyBests() {
    TMeasureBests b;
    b.depth.fill(-1.0f);
    return b;
}

// At least halfWindow + 2 rows leave n - 1 compared rows, so the facing row, at offset halfWindow,
// is always one of them.
bool WindowScannable(int windowRows, int halfWindow) { return halfWindow >= 0 && windowRows >= halfWindow + 2; }

// A well of 1000 rows and a window of 41 give 5 .. 939, so the last position is 938. A short well
// gives an end at or below 5, which ScanWindow treats as nothing to scan.
TPositionRange WholeWellRange(int wellRows, int windowRows) { return {5, wellRows - windowRows - 20}; }

std::vector<int> ScanLaneCounts() {
    std::vector<int> counts;
    for (int lanes : {4, 8, 16})
        if (Runs(lanes)) counts.push_back(lanes);
    return counts;
}

// A count this processor cannot run is stored as 0, which means the widest rather than an error.
void SetScanLanesForTests(int lanes) { forced_lanes.store(Runs(lanes) ? lanes : 0, std::memory_order_relaxed); }

void ScanWindow(const TReferenceView& reference, int halfWindow, const TScanWell& well, TPositionRange range,
                TScanMeasures measures, TScanBests& bests) {
    const bool firstPair = measures != TScanMeasures::GradientAndDensity;
    const bool secondPair = measures != TScanMeasures::PearsonAndDs;
    // Only the chosen pair is emptied; the other pair in `bests` keeps the caller's values. This
    // precedes the early returns, so a scan that cannot run does not leave old bests behind.
    if (firstPair) bests.pearson = bests.ds = EmptyBests();
    if (secondPair) bests.sytd = bests.dtgm = EmptyBests();
    const int n = static_cast<int>(std::min(reference.rows.size(), reference.copyRows.size()));
    if (!WindowScannable(n, halfWindow)) return;

    TScan scan{well, n, halfWindow, n - 1, range, firstPair, secondPair, {}, {}};
    // Every row the scan reads lies inside the well.
    scan.range.first = std::max(range.first, 0);
    // The last position, rows - n + 1, ends its n - 1 compared rows exactly on the well's last
    // row: with 1000 rows and n = 41 it is 960, covering 960 to 999.
    scan.range.end = std::min(range.end, well.rows - n + 2);
    const int first = scan.range.first, end = scan.range.end;
    if (end <= first) return;
    for (int k = 1; k <= kCurves; ++k) scan.curves[k] = PrepareCurve(reference, k, scan.used);
    if (secondPair)
        for (int k = 1; k <= kCurves; ++k)
            if (well.present[k - 1] && scan.curves[k].gradientUsable)
                scan.maxima[k] = SlidingMaximum(well.table.curve[k - 1], first, end, scan.used);

    const int lanes = Lanes();
    const auto run = lanes == 16 ? ScanSixteen : lanes == 8 ? ScanEight : ScanFour;
    // Rounded up: 300 positions make three stretches of 128, 128 and 44.
    std::vector<TStretchBests> stretches(static_cast<std::size_t>((end - first + kChunkPositions - 1) / kChunkPositions));
    rtl::ParallelFor(static_cast<int>(stretches.size()), [&](int c) {
        const int from = first + c * kChunkPositions;
        run(scan, from, std::min(end, from + kChunkPositions), stretches[static_cast<std::size_t>(c)]);
    });
    TStretchBests all;
    for (const TStretchBests& s : stretches) all.Follow(s);
    if (firstPair) {
        Record(bests.pearson, all.pearson, RecordedDepth1, RecordedValue1, well);
        Record(bests.ds, all.ds, RecordedDepth1, RecordedValue1, well);
    }
    if (secondPair) {
        Record(bests.sytd, all.sytd, RecordedDepth2, RecordedValue2, well);
        Record(bests.dtgm, all.dtgm, RecordedDepth2, RecordedValue2, well);
    }
}

}  // namespace layercorr
