// 储层对比 (N3): the Gaussian-kernel density search for the window file exported last.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "layermatch/exchange_sort.h"
#include "layermatch/kernel_density.h"
#include "layermatch/match_members.h"
#include "layermatch/single_layer_routines.h"
#include "layermatch/sliding_maximum.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/floatfmt.h"
#include "platform/core/rtl/parallel.h"

namespace {

constexpr int kCurves = layermatch::kCurves;

std::array<float, kCurves> SumsOf(const layermatch::TKernelTable& table, int row, int first) {
    std::array<float, kCurves> values{};
    for (int c = 0; c < kCurves; ++c) values[c] = table[row][first + c];
    return values;
}

// The new well rounded once and each window's maxima, rounded and raised to 1.2.
void PrepareKernelRun(layermatch::TKernelRun& run, const layermatch::TWellCurves& well, int used, int windows) {
    run.Depths.resize(well.Rows());
    for (int r = 0; r < well.Rows(); ++r) run.Depths[r] = rtl::RoundTo2(well.Depth[r]);
    for (int c = 0; c < kCurves; ++c) {
        run.Curves[c].resize(well.Rows());
        for (int r = 0; r < well.Rows(); ++r) run.Curves[c][r] = rtl::RoundTo2(well.Curve[c][r]);
        run.Maxima[c] = layermatch::SlidingMaxima(run.Curves[c], used, windows);
        for (float& m : run.Maxima[c]) m = std::max(rtl::RoundTo2(m), 1.2f);
    }
    run.Terms.assign(well.Rows(), {});
    run.TopPasses.assign(well.Rows(), 0);
    run.TermsFrom = 0;
    run.TermsTo = 0;
}

// The normalised rows of the window at startRow, from the run's curves and maxima; `cache`
// notes the window.
void NormaliseWindow(const layermatch::TKernelRun& run, layermatch::TKernelRun& cache, int startRow, int count,
                     layermatch::TKernelTable& normalised) {
    cache.WindowStart = startRow;
    for (int r = 0; r < count - 1; ++r)
        for (int c = 0; c < kCurves; ++c) normalised[r][c + 1] = run.Curves[c][startRow + r] / run.Maxima[c][startRow];
}

// The window's running sums and own terms into `sums`. A row's terms depend only on its values
// and the window's maxima: rows `cache` kept from the window before are reused while the
// maxima stay.
void AccumulateWindow(const layermatch::TKernelRun& run, layermatch::TKernelRun& cache,
                      const layermatch::TKernelTable& normalised, const std::array<float, kCurves>& topTerms, int count,
                      layermatch::TKernelTable& sums) {
    const int m = cache.WindowStart;
    std::array<float, kCurves> maxima{};
    for (int c = 0; c < kCurves; ++c) maxima[c] = run.Maxima[c][m];
    if (maxima != cache.TermMaxima || cache.TermsTo <= m) {
        cache.TermMaxima = maxima;
        cache.TermsTo = m;
    }
    const layermatch::TKernelCandidates topTest(topTerms);
    for (; cache.TermsTo < m + count - 1; ++cache.TermsTo) {
        const int r = cache.TermsTo - m;
        const auto at = static_cast<std::size_t>(cache.TermsTo - cache.TermsFrom);
        cache.Terms[at] = layermatch::KernelTerms(SumsOf(normalised, r, 1));
        cache.TopPasses[at] = topTest.TopPasses(cache.Terms[at]);
    }
    std::fill(sums[0].begin(), sums[0].end(), 0.0f);
    for (int r = 0; r < count - 1; ++r) {
        const std::array<float, kCurves>& t = cache.Terms[static_cast<std::size_t>(m + r - cache.TermsFrom)];
        for (int c = 0; c < kCurves; ++c) {
            sums[r + 1][c + 1] = t[c] + sums[r][c + 1];
            sums[r + 1][c + 11] = t[c];
        }
    }
}

constexpr int kWindowsPerTask = 256;

// What the windows of one task find: per curve the first smallest top difference and its
// depth, and the list entries of their rows in window and row order.
struct TKernelStretch {
    std::array<float, kCurves> bestDiff, bestDepth{};
    std::vector<std::pair<float, layermatch::TKernelCandidates::TEntry>> entries;  // the row's depth, the entry

    TKernelStretch() { bestDiff.fill(layermatch::kKernelBestStart); }
    // Strictly smaller only, so the first row of a smallest difference stays.
    void Keep(int c, float difference, float depth) {
        if (difference < bestDiff[c]) bestDiff[c] = difference, bestDepth[c] = depth;
    }
};

}  // namespace

void BuildNewWellWindow(layermatch::TSingleLayerState& s, int startRow, int count) {
    NormaliseWindow(s.KernelRun, s.KernelRun, startRow, count, s.NormalisedWindow);
}

void AccumulateKernel(layermatch::TSingleLayerState& s, int count) {
    AccumulateWindow(s.KernelRun, s.KernelRun, s.NormalisedWindow, s.ReferenceTopTerms, count, s.WindowKernelSums);
}

float SortCandidatesByDifference(int count, std::vector<std::array<float, 2>>& list) {
    if (count == 0) return 0;
    layermatch::ExchangeSort(list, [](const std::array<float, 2>& r) { return r[1]; });
    return list[0][0];
}

void FindBestPointDepths(TForm1Data& form, int count) {
    layermatch::TSingleLayerState& s = form.SingleLayer;
    const layermatch::TWellCurves well =
        layermatch::WellCurves(form.NewLogTable, form.NewSampleCount, form.NewCurveColumns);
    const int used = count - 1;
    const int windows = std::max(well.Rows() - count - 2, 0);
    PrepareKernelRun(s.KernelRun, well, used, windows);
    // Windows on the pool, each task with a terms cache and tables of its own.
    std::vector<TKernelStretch> stretches(static_cast<std::size_t>((windows + kWindowsPerTask - 1) / kWindowsPerTask));
    rtl::ParallelFor(static_cast<int>(stretches.size()), [&](int task) {
        const int first = task * kWindowsPerTask, end = std::min(windows, first + kWindowsPerTask);
        layermatch::TKernelRun cache;
        cache.TermsFrom = first;
        cache.Terms.assign(static_cast<std::size_t>(end - first + used), {});
        cache.TopPasses.assign(cache.Terms.size(), 0);
        layermatch::TKernelTable normalised, sums;
        const layermatch::TKernelCandidates tests(s.ReferenceTopTerms);
        std::vector<layermatch::TKernelCandidates::TEntry> passed;
        TKernelStretch& out = stretches[static_cast<std::size_t>(task)];
        for (int m = first; m < end; ++m) {
            NormaliseWindow(s.KernelRun, cache, m, count, normalised);
            AccumulateWindow(s.KernelRun, cache, normalised, s.ReferenceTopTerms, count, sums);
            for (int o = 0; o < used; ++o) {
                const std::array<float, kCurves> t = SumsOf(sums, o + 1, 11);
                const float depth = s.KernelRun.Depths[m + o];
                for (int c = 0; c < kCurves; ++c) out.Keep(c, std::fabs(t[c] - s.ReferenceTopTerms[c]), depth);
                passed.clear();
                tests.Passes(t, SumsOf(sums, o + 1, 1), SumsOf(s.ReferenceKernelSums, o + 1, 1),
                             cache.TopPasses[static_cast<std::size_t>(m + o - first)], passed);
                for (const auto& e : passed) out.entries.emplace_back(depth, e);
            }
        }
    });
    // In window order, as one pass finds them.
    layermatch::TKernelCandidates candidates(s.ReferenceTopTerms);
    TKernelStretch best;
    layermatch::TPaneTexts texts;
    for (const TKernelStretch& stretch : stretches) {
        for (int c = 0; c < kCurves; ++c) best.Keep(c, stretch.bestDiff[c], stretch.bestDepth[c]);
        for (const auto& [depth, entry] : stretch.entries) candidates.Add(depth, entry, texts);
    }
    // The window tables end as the last window leaves them.
    if (windows > 0) {
        BuildNewWellWindow(s, windows - 1, count);
        AccumulateKernel(s, count);
    }
    for (int k = 0; k < layermatch::kKernelLists; ++k) {
        auto& list = candidates.Lists()[k];
        s.KernelListDepths[k] = rtl::RoundTo2(SortCandidatesByDifference(static_cast<int>(list.size()), list));
    }
    s.KernelAgreedDepth = 0;
    const layermatch::TPaneTexts summary =
        layermatch::KernelSummaryLines(best.bestDepth, s.KernelListDepths, s.KernelAgreedDepth);
    texts.insert(texts.end(), summary.begin(), summary.end());
    DrawMatchTexts(form, texts);
}

void N3Click(TForm1Data& form) {
    layermatch::TSingleLayerState& s = form.SingleLayer;
    if (form.LastWindowFilePath.empty()) throw rtl::EFOpenError("No window file has been exported yet");
    const auto reference = layermatch::ReadRequiredWindowFile(
        form.LastWindowFilePath, layermatch::TWindowValues::Rounded, layermatch::kKernelWindowRows + 1, 1);
    layermatch::CurveColumnsOf(form.NewCurveColumns, form.NewSampleCount);  // a well lacking a curve is refused
    StoreReferenceWindow(form, reference);
    form.CurveCount = kCurves;
    const int n = form.WindowRowCount;
    // The reference normalised by each column's clamped maximum.
    for (int c = 1; c <= kCurves; ++c) {
        ClampColumnRange(form, c, n);
        for (int i = 0; i < n - 1; ++i) {
            s.NormalisedReference[i][c] = form.ReferenceWindow[i][c] / s.ColumnStats[0];
            if (c == 1) s.NormalisedReference[i][0] = rtl::RoundTo2(form.ReferenceWindow[i][0]);
        }
    }
    // Its running kernel sums and the terms of the row at the top.
    for (int i = 0; i <= n + 1; ++i) std::fill(s.ReferenceKernelSums[i].begin(), s.ReferenceKernelSums[i].end(), 0.0f);
    s.ReferenceTopTerms = {};
    for (int i = 0; i < n - 1; ++i) {
        std::array<float, kCurves> x{};
        for (int c = 0; c < kCurves; ++c) x[c] = s.NormalisedReference[i][c + 1];
        const std::array<float, kCurves> t = layermatch::KernelTerms(x);
        for (int c = 0; c < kCurves; ++c) s.ReferenceKernelSums[i + 1][c + 1] = t[c] + s.ReferenceKernelSums[i][c + 1];
        if (std::fabs(double{s.NormalisedReference[i][0]} - form.ReferenceTopDepth) < layermatch::kKernelTopTolerance)
            s.ReferenceTopTerms = t;
    }
    FindBestPointDepths(form, n);
}
