// Smoothing, slope scale and the candidate sweep of the window-shape kernels.
//
// The sweep smooths the run's stretch of the new well once and forms the four kinds of slope a
// window can hold once per row (raw to raw, raw to smoothed, smoothed to raw, smoothed to
// smoothed): a window's own smoothed value and slope read the same raw rows through the same
// float expressions, so they come out bit for bit as in a copied window. The measure sums then
// run in row order for several consecutive start rows at once, one vector lane per candidate:
// four lanes everywhere, eight on processors with AVX, sixteen with AVX-512 (plain adds,
// subtractions and products, never fused, so every lane's sums are the same whichever width
// runs). A candidate's sums read only its own rows, so blocks of rows and of start rows go to
// the worker threads as they come. The prepared rows of the latest runs are kept: the kernels'
// runs on one unit's window files often repeat a stretch with the same slope scale.
#include "unitcorr/window_kernels.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>

#include "platform/core/rtl/parallel.h"
#include "unitcorr/slope_atan.h"

namespace unitcorr {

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

// Lanes of the widest sweep; the work arrays reach this far past their last row.
constexpr int kMaxLanes = 16;

// Rows whose slopes one task prepares, and the row steps of the sums one sweep task adds.
constexpr int kPrepareBlock = 2048;
constexpr long long kSweepTaskSteps = 1 << 18;

// A window row holds a smoothed value from its third row to its third row from the end.
bool Smoothed(int k, int n) { return k >= 2 && k <= n - 3; }

// Prepared stretches kept for reuse.
constexpr std::size_t kKeptStretches = 16;

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The kinds of slope: raw to raw, raw to smoothed, smoothed to raw, smoothed to smoothed.
enum TSlopeKind { kRawRaw, kRawSmooth, kSmoothRaw, kSmoothSmooth };

// The kind of slope row k of an n-row window reads; the last row's reads the row after the
// window, raw to raw.
TSlopeKind SlopeKind(int k, int n) {
    if (k == n - 1) return kRawRaw;
    const bool here = Smoothed(k, n), next = Smoothed(k + 1, n);
    return here ? (next ? kSmoothSmooth : kSmoothRaw) : (next ? kRawSmooth : kRawRaw);
}

// The rows of a stretch whose raw-to-raw, raw-to-smoothed and smoothed-to-raw slopes one sweep
// reads (entry r − lo), the windows' edges.
using TEdgeRows = std::array<std::vector<std::uint8_t>, 3>;

// Fills p over the rows [lo, hi) of the column that the sweep's windows read, the edge kinds of
// slope only on the edge rows when given. Slopes of row r lead to row r + 1; the raw slope of the
// column's last row repeats the one before it.
void PrepareRows(const TSweepColumn& column, float scale, int lo, int hi, const TEdgeRows* edges, TPreparedRows& p) {
    p.scale = scale;
    p.step = column.step;
    p.lo = lo;
    p.hi = hi;
    p.count = column.count;
    p.complete = edges == nullptr;
    const auto wanted = [&](TSlopeKind kind, std::size_t u) { return !edges || (*edges)[kind][u] != 0; };
    const int span = hi - lo;
    const auto size = static_cast<std::size_t>(span + kMaxLanes + 1);
    for (auto* v : {&p.raw, &p.smooth, &p.angleRR, &p.angleRS, &p.angleSR, &p.angleSS}) v->assign(size, 0.0f);
    const TSweepColumn& raw = column;
    // The slope from row hi − 1 reads row hi when the column has it.
    const int rawEnd = std::min(hi + 1, column.count);
    const int blocks = (span + kPrepareBlock - 1) / kPrepareBlock;
    const auto rows = [&](int b, int& from, int& to) {
        from = lo + b * kPrepareBlock;
        to = std::min(hi, from + kPrepareBlock);
    };
    rtl::ParallelFor(blocks, [&](int b) {
        int from = 0, to = 0;
        rows(b, from, to);
        if (to == hi) to = rawEnd;
        for (int r = from; r < to; ++r) p.raw[static_cast<std::size_t>(r - lo)] = raw[r];
        for (int r = std::max(from, lo + 2); r < std::min(to, hi - 2); ++r)
            p.smooth[static_cast<std::size_t>(r - lo)] = FivePointMean(raw[r - 2], raw[r - 1], raw[r], raw[r + 1], raw[r + 2]);
    });
    const float step = column.step;
    rtl::ParallelFor(blocks, [&](int b) {
        int from = 0, to = 0;
        rows(b, from, to);
        for (int r = from; r < to; ++r) {
            const auto u = static_cast<std::size_t>(r - lo);
            if (r + 1 < column.count && wanted(kRawRaw, u)) p.angleRR[u] = SlopeTangent(p.raw[u + 1], p.raw[u], scale, step);
            if (wanted(kRawSmooth, u)) p.angleRS[u] = SlopeTangent(p.smooth[u + 1], p.raw[u], scale, step);
            if (wanted(kSmoothRaw, u)) p.angleSR[u] = SlopeTangent(p.raw[u + 1], p.smooth[u], scale, step);
            p.angleSS[u] = SlopeTangent(p.smooth[u + 1], p.smooth[u], scale, step);
        }
        // The tangents to angles in vector lanes; the slopes not formed hold 0, whose angle is 0.
        const auto at = static_cast<std::size_t>(from - lo), rowCount = static_cast<std::size_t>(to - from);
        for (auto* angles : {&p.angleRR, &p.angleRS, &p.angleSR, &p.angleSS}) AtanInPlace(angles->data() + at, rowCount);
    });
    // The column's last row has no row after it: its raw slope repeats the one before.
    const int last = column.count - 1;
    if (last >= lo && last < hi && last > lo)
        p.angleRR[static_cast<std::size_t>(last - lo)] = p.angleRR[static_cast<std::size_t>(last - lo - 1)];
}

// Whether p serves a sweep over the rows [lo, hi): what such a sweep reads of the arrays (the
// smoothed values from lo + 2 to hi − 3, the slopes they lead to) comes out the same from any
// stretch around these rows of the same raw values. Only the raw slope of a last row that is
// also the stretch's first row depends on where the stretch begins.
bool Serves(const TPreparedRows& p, const TSweepColumn& column, float scale, int lo, int hi) {
    if (!p.complete || !SameBits(p.scale, scale) || !SameBits(p.step, column.step) || p.count != column.count || lo < p.lo ||
        hi > p.hi || (lo != p.lo && lo + 1 >= column.count))
        return false;
    const int rawEnd = std::min(hi + 1, column.count);
    return std::memcmp(p.raw.data() + (lo - p.lo), column.At(lo),
                       static_cast<std::size_t>(rawEnd - lo) * sizeof(float)) == 0;
}

// The prepared stretch for a sweep over the rows [lo, hi): a kept one that serves it, or the
// least recently used one refilled (with the edge kinds only on `edges` when given).
const TPreparedRows& PreparedRows(const TSweepColumn& column, float scale, int lo, int hi, const TEdgeRows* edges,
                                  TSweepBuffers& b) {
    ++b.uses;
    for (TPreparedRows& p : b.prepared) {
        if (Serves(p, column, scale, lo, hi)) {
            p.lastUse = b.uses;
            return p;
        }
    }
    TPreparedRows* p = nullptr;
    if (b.prepared.size() < kKeptStretches) {
        p = &b.prepared.emplace_back();
    } else {
        p = &*std::min_element(b.prepared.begin(), b.prepared.end(),
                               [](const TPreparedRows& x, const TPreparedRows& y) { return x.lastUse < y.lastUse; });
    }
    PrepareRows(column, scale, lo, hi, edges, *p);
    p->lastUse = b.uses;
    return *p;
}

// L floats, and the same bits as integers.
template <int L>
struct TLanes {
    typedef float Floats __attribute__((vector_size(4 * L)));
    typedef std::int32_t Bits __attribute__((vector_size(4 * L)));
};

// The six running sums of the measures, one lane per candidate, added in row order.
template <int L>
struct TSums {
    using V = typename TLanes<L>::Floats;
    using I = typename TLanes<L>::Bits;
    V absDv{}, absDa{}, product{}, both{}, dvSum{}, daSum{};

    // |x| in every lane (x by reference: a wide vector passed by value would change the ABI).
    [[gnu::always_inline]] static void ClearSign(V& x) {
        x = reinterpret_cast<V>(reinterpret_cast<I>(x) & (I{} + 0x7fffffff));
    }
    [[gnu::always_inline]] void Add(const float* values, const float* angles, float refValue, float refAngle) {
        V v, a;
        std::memcpy(&v, values, sizeof v);
        std::memcpy(&a, angles, sizeof a);
        const V dv = v - refValue;
        const V da = refAngle - a;
        V adv = dv, ada = da;
        ClearSign(adv);
        ClearSign(ada);
        absDv += adv;
        absDa += ada;
        product += adv * ada;
        both += adv + ada;
        dvSum += dv;
        daSum += da;
    }
    // The five measures of the lanes to measures[m] + at.
    [[gnu::always_inline]] void Store(std::array<std::vector<float>, kMeasureCount>& measures, std::size_t at) const {
        V m[kMeasureCount] = {absDv * absDa, product, both, dvSum * daSum, dvSum + daSum};
        ClearSign(m[3]);
        ClearSign(m[4]);
        for (std::size_t q = 0; q < measures.size(); ++q) std::memcpy(measures[q].data() + at, &m[q], sizeof(V));
    }
};

// The values and slopes that row k of an n-row window reads, from the start of the stretch.
void EdgeRow(const TPreparedRows& b, int k, int n, const float*& values, const float*& slopes) {
    const std::array<const std::vector<float>*, 4> kinds = {&b.angleRR, &b.angleRS, &b.angleSR, &b.angleSS};
    values = (Smoothed(k, n) ? b.smooth : b.raw).data();
    slopes = kinds[SlopeKind(k, n)]->data();
}

// The start rows of one sweep and where their flags and measures sit: entry s − first.
struct TStartRows {
    int first = 0, begin = 0, end = 0;  // this task's rows [begin, end)
};

// The sweep of the start rows [begin, end), L at a time, over a stretch prepared from row begin
// or above; the measures go to measures[m][s − first], a whole vector of L at a time.
template <int L>
[[gnu::always_inline]] inline void SweepLanes(const TSweepReference& ref, TStartRows rows,
                                              const std::vector<std::uint8_t>& take, const TPreparedRows& b,
                                              std::array<std::vector<float>, kMeasureCount>& measures) {
    const int n = ref.rows, first = rows.first, last = rows.end;
    const int middleEnd = std::max(2, n - 3);  // rows 2 .. n - 4 lead from smoothed to smoothed
    for (int base = rows.begin; base < last; base += L) {
        const int width = std::min(L, last - base);
        if (std::none_of(take.begin() + (base - first), take.begin() + (base - first + width),
                         [](std::uint8_t t) { return t != 0; }))
            continue;
        TSums<L> sums;
        const auto out = static_cast<std::size_t>(base - first), at = static_cast<std::size_t>(base - b.lo);
        const float *values = nullptr, *slopes = nullptr;
        // Rows before and after the smoothed middle, one by one; the middle in a tight loop.
        for (int k = 0; k < std::min(2, n); ++k) {
            EdgeRow(b, k, n, values, slopes);
            sums.Add(values + at + k, slopes + at + k, ref.values[k], ref.angles[k]);
        }
        const float *smooth = b.smooth.data() + at, *angles = b.angleSS.data() + at;
        for (int k = 2; k < middleEnd; ++k) sums.Add(smooth + k, angles + k, ref.values[k], ref.angles[k]);
        for (int k = std::max(2, middleEnd); k < n; ++k) {
            EdgeRow(b, k, n, values, slopes);
            sums.Add(values + at + k, slopes + at + k, ref.values[k], ref.angles[k]);
        }
        sums.Store(measures, out);
    }
}

using TSweepTask = void (*)(const TSweepReference&, TStartRows, const std::vector<std::uint8_t>&,
                            const TPreparedRows&, std::array<std::vector<float>, kMeasureCount>&);

void SweepFour(const TSweepReference& ref, TStartRows rows, const std::vector<std::uint8_t>& take,
               const TPreparedRows& p, std::array<std::vector<float>, kMeasureCount>& measures) {
    SweepLanes<4>(ref, rows, take, p, measures);
}

struct TLaneWidth {
    int lanes;
    TSweepTask sweep;
};

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx")]] void SweepEight(const TSweepReference& ref, TStartRows rows,
                                     const std::vector<std::uint8_t>& take, const TPreparedRows& p,
                                     std::array<std::vector<float>, kMeasureCount>& measures) {
    SweepLanes<8>(ref, rows, take, p, measures);
}
[[gnu::target("avx512f")]] void SweepSixteen(const TSweepReference& ref, TStartRows rows,
                                            const std::vector<std::uint8_t>& take, const TPreparedRows& p,
                                            std::array<std::vector<float>, kMeasureCount>& measures) {
    SweepLanes<16>(ref, rows, take, p, measures);
}

// The widths the processor runs, narrowest first.
std::vector<TLaneWidth> AvailableWidths() {
    std::vector<TLaneWidth> widths = {{4, SweepFour}};
    __builtin_cpu_init();  // the first call may come from a static constructor
    if (__builtin_cpu_supports("avx")) widths.push_back({8, SweepEight});
    if (__builtin_cpu_supports("avx512f")) widths.push_back({16, SweepSixteen});
    return widths;
}
#else
std::vector<TLaneWidth> AvailableWidths() { return {{4, SweepFour}}; }
#endif

const std::vector<TLaneWidth>& Widths() {
    static const std::vector<TLaneWidth> widths = AvailableWidths();
    return widths;
}

std::atomic<int> forcedLanes{0};

TSweepTask ChosenSweep() {
    const int lanes = forcedLanes.load(std::memory_order_relaxed);
    for (const TLaneWidth& w : Widths())
        if (w.lanes == lanes) return w.sweep;
    return Widths().back().sweep;
}

}  // namespace

std::vector<int> SweepLaneWidths() {
    std::vector<int> lanes;
    for (const TLaneWidth& w : Widths()) lanes.push_back(w.lanes);
    return lanes;
}

void SetSweepLanesForTests(int lanes) { forcedLanes.store(lanes, std::memory_order_relaxed); }

void SweepCandidates(const TSweepReference& ref, const TSweepColumn& column, int first, int last,
                     const std::vector<std::uint8_t>& take, TSweepBuffers& b) {
    const int n = ref.rows;
    if (last <= first || n < 1) return;
    // Only the rows from the first start row taken to the last one are prepared and swept.
    const auto taken = [](std::uint8_t t) { return t != 0; };
    const auto from = std::find_if(take.begin(), take.begin() + (last - first), taken);
    if (from == take.begin() + (last - first)) return;
    const auto to = std::find_if(std::make_reverse_iterator(take.begin() + (last - first)),
                                 std::make_reverse_iterator(from), taken);
    const int begin = first + static_cast<int>(from - take.begin());
    const int end = first + static_cast<int>(to.base() - take.begin());
    const int lo = begin, hi = end - 1 + n;
    // Few windows read the edge kinds of slope on few rows: only those rows are formed then.
    const auto takenRows = static_cast<long long>(std::count_if(from, to.base(), taken));
    const long long edgeReads = takenRows * std::min(n, 5);
    TEdgeRows edges;
    if (edgeReads < 2LL * (hi - lo)) {
        for (auto& e : edges) e.assign(static_cast<std::size_t>(hi - lo + 1), 0);
        for (int s = begin; s < end; ++s) {
            if (!take[static_cast<std::size_t>(s - first)]) continue;
            for (int k = 0; k < n; k = k == 1 ? std::max(2, n - 3) : k + 1) {
                const TSlopeKind kind = SlopeKind(k, n);
                if (kind == kSmoothSmooth) continue;
                const int r = s + k;
                edges[kind][static_cast<std::size_t>(r - lo)] = 1;
                // The column's last raw slope repeats the one before it.
                if (kind == kRawRaw && r == column.count - 1 && r > lo) edges[kind][static_cast<std::size_t>(r - 1 - lo)] = 1;
            }
        }
    }
    const TPreparedRows& rows =
        PreparedRows(column, ref.scale, lo, hi, edgeReads < 2LL * (hi - lo) ? &edges : nullptr, b);
    for (auto& m : b.measures) m.resize(static_cast<std::size_t>(last - first + kMaxLanes));
    // Tasks of whole vectors of start rows, so that no task's stores reach into another's rows.
    const long long perTask = (std::max<long long>(1, kSweepTaskSteps / n) + kMaxLanes - 1) / kMaxLanes * kMaxLanes;
    const int taskRows = static_cast<int>(std::min<long long>(perTask, end - begin + kMaxLanes));
    const int tasks = (end - begin + taskRows - 1) / taskRows;
    const TSweepTask sweep = ChosenSweep();
    rtl::ParallelFor(tasks, [&](int t) {
        const int from = begin + t * taskRows;
        sweep(ref, {first, from, std::min(end, from + taskRows)}, take, rows, b.measures);
    });
}

}  // namespace unitcorr
