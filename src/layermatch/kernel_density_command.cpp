// 储层对比 (N3): the Gaussian-kernel density search for the window file exported last.
#include <algorithm>
#include <cmath>

#include "layermatch/exchange_sort.h"
#include "layermatch/kernel_density.h"
#include "layermatch/match_members.h"
#include "layermatch/sliding_maximum.h"
#include "platform/core/rtl/exceptions.h"
#include "platform/core/rtl/floatfmt.h"

namespace {

constexpr int kCurves = layermatch::kCurves;

// Six neighbouring columns of a table row: first = 1 gives the normalised curves or the running
// sums, 11 the row's own terms in WindowKernelSums.
std::array<float, kCurves> SumsOf(const TForm1Data::KernelTable& table, int row, int first) {
    std::array<float, kCurves> values{};
    for (int c = 0; c < kCurves; ++c) values[c] = table[row][first + c];
    return values;
}

// The new well rounded once and each window's maxima, rounded and raised to 1.2.
void PrepareKernelRun(TForm1Data::TKernelRun& run, const layermatch::TWellCurves& well, int used, int windows) {
    // Rounding the whole well here saves repeating it for each window a row belongs to.
    run.Depths.resize(well.Rows());
    for (int r = 0; r < well.Rows(); ++r) run.Depths[r] = rtl::RoundTo2(well.Depth[r]);
    for (int c = 0; c < kCurves; ++c) {
        run.Curves[c].resize(well.Rows());
        for (int r = 0; r < well.Rows(); ++r) run.Curves[c][r] = rtl::RoundTo2(well.Curve[c][r]);
        run.Maxima[c] = layermatch::SlidingMaxima(run.Curves[c], used, windows);
        // The same rounding and lower bound as ClampColumnRange gives the reference maxima, so
        // both sides are normalised alike. It also keeps the divisor in BuildNewWellWindow above
        // zero.
        for (float& m : run.Maxima[c]) m = std::max(rtl::RoundTo2(m), 1.2f);
    }
    run.Terms.assign(well.Rows(), {});
    run.TopPasses.assign(well.Rows(), 0);
    // At zero, the first window meets TermsTo <= m in AccumulateKernel and starts afresh, even if
    // TermMaxima from an earlier run happens to match.
    run.TermsTo = 0;
}

}  // namespace

// Needs PrepareKernelRun first and must come before AccumulateKernel, which takes both WindowStart
// and NormalisedWindow from here.
void TForm1Data::BuildNewWellWindow(int startRow, int count) {
    KernelRun.WindowStart = startRow;
    for (int r = 0; r < count - 1; ++r)
        for (int c = 0; c < kCurves; ++c)
            NormalisedWindow[r][c + 1] = KernelRun.Curves[c][startRow + r] / KernelRun.Maxima[c][startRow];
}

void TForm1Data::AccumulateKernel(int count) {
    // A row's terms depend only on its values and the window's maxima: rows kept from the window
    // before are reused while the maxima stay.
    TKernelRun& run = KernelRun;
    const int m = run.WindowStart;
    std::array<float, kCurves> maxima{};
    for (int c = 0; c < kCurves; ++c) maxima[c] = run.Maxima[c][m];
    // TermsTo is the first well row without valid terms. With count 21, window 0 fills rows 0 to
    // 19; if the maxima stay, window 1 computes row 20 alone, otherwise it starts again at row 1.
    if (maxima != run.TermMaxima || run.TermsTo <= m) {
        run.TermMaxima = maxima;
        run.TermsTo = m;
    }
    // Built on the same ReferenceTopTerms as the candidates in FindBestPointDepths, so the kept
    // flags agree with the tests made there.
    const layermatch::TKernelCandidates topTest(ReferenceTopTerms);
    for (; run.TermsTo < m + count - 1; ++run.TermsTo) {
        // Terms are kept by well row, while NormalisedWindow is indexed from the window's top.
        const int r = run.TermsTo - m;
        run.Terms[run.TermsTo] = layermatch::KernelTerms(SumsOf(NormalisedWindow, r, 1));
        run.TopPasses[run.TermsTo] = topTest.TopPasses(run.Terms[run.TermsTo]);
    }
    // Row 0 is the zero base of the running sums; window row r is stored at r + 1.
    std::fill(WindowKernelSums[0].begin(), WindowKernelSums[0].end(), 0.0f);
    // The sums start at the window's top, so they are rebuilt for each window even when the terms
    // are reused.
    for (int r = 0; r < count - 1; ++r) {
        const std::array<float, kCurves>& t = run.Terms[m + r];
        for (int c = 0; c < kCurves; ++c) {
            WindowKernelSums[r + 1][c + 1] = t[c] + WindowKernelSums[r][c + 1];
            WindowKernelSums[r + 1][c + 11] = t[c];
        }
    }
}

// Reorders the list in place by difference and returns the depth of the entry that comes first. An
// empty list gives 0, which KernelSummaryLines relies on to ignore it.
float TForm1Data::SortCandidatesByDifference(int count, std::vector<std::array<float, 2>>& list) {
    if (count == 0) return 0;
    layermatch::ExchangeSort(list, [](const std::array<float, 2>& r) { return r[1]; });
    return list[0][0];
}

void TForm1Data::FindBestPointDepths(int count) {
    const layermatch::TWellCurves well = layermatch::WellCurves(NewLogTable, NewSampleCount, NewCurveColumns);
    const int used = count - 1;
    // A well of 1000 rows with count 21 gives 977 starts, the last window covering rows 976 to
    // 995. A well too short gives none, so the lists stay empty and the depths 0.
    const int windows = std::max(well.Rows() - count - 2, 0);
    PrepareKernelRun(KernelRun, well, used, windows);
    layermatch::TKernelCandidates candidates(ReferenceTopTerms);
    std::array<float, kCurves> bestDiff, bestDepth{};
    // A curve whose differences never fall below this start value keeps the best depth 0.
    bestDiff.fill(layermatch::kKernelBestStart);
    layermatch::TPaneTexts texts;
    for (int m = 0; m < windows; ++m) {
        BuildNewWellWindow(m, count);
        AccumulateKernel(count);
        // A well row lies in several overlapping windows, so one depth can enter a list more than
        // once, each time with the sums of another window.
        for (int o = 0; o < used; ++o) {
            const std::array<float, kCurves> t = SumsOf(WindowKernelSums, o + 1, 11);
            for (int c = 0; c < kCurves; ++c) {
                const float d = std::fabs(t[c] - ReferenceTopTerms[c]);
                // The strict comparison keeps the earliest of equal differences.
                if (d < bestDiff[c]) {
                    bestDiff[c] = d;
                    bestDepth[c] = KernelRun.Depths[m + o];
                }
            }
            candidates.Row(KernelRun.Depths[m + o], t, SumsOf(WindowKernelSums, o + 1, 1),
                           SumsOf(ReferenceKernelSums, o + 1, 1), KernelRun.TopPasses[m + o], texts);
        }
    }
    for (int k = 0; k < layermatch::kKernelLists; ++k) {
        auto& list = candidates.Lists()[k];
        KernelListDepths[k] = rtl::RoundTo2(SortCandidatesByDifference(static_cast<int>(list.size()), list));
    }
    // KernelSummaryLines leaves the depth untouched when no lists agree, so the value of an
    // earlier run is cleared first.
    KernelAgreedDepth = 0;
    const layermatch::TPaneTexts summary = layermatch::KernelSummaryLines(bestDepth, KernelListDepths, KernelAgreedDepth);
    // The summary lines go after the candidate lines and are therefore drawn over them where they
    // meet.
    texts.insert(texts.end(), summary.begin(), summary.end());
    DrawMatchTexts(*this, texts);
}

// Prepares the reference side, then hands over to FindBestPointDepths, which reads
// ReferenceTopTerms and ReferenceKernelSums. The checks on the window file and the curves come
// before the work area is overwritten.
void TForm1Data::N3Click() {
    if (LastWindowFilePath.empty()) throw rtl::EFOpenError("No window file has been exported yet");
    const auto reference = layermatch::ReadRequiredWindowFile(LastWindowFilePath, layermatch::TWindowValues::Rounded,
                                                              layermatch::kKernelWindowRows + 1, 1);
    layermatch::CurveColumnsOf(NewCurveColumns, NewSampleCount);  // a well lacking a curve is refused
    StoreReferenceWindow(*this, reference);
    CurveCount = kCurves;
    // Rows 0 to n - 2 carry data, hence the n - 1 bounds below.
    const int n = WindowRowCount;
    // The reference normalised by each column's clamped maximum.
    for (int c = 1; c <= kCurves; ++c) {
        // ColumnStats holds one column at a time, so each column is divided before the next call
        // replaces it.
        ClampColumnRange(c, n);
        for (int i = 0; i < n - 1; ++i) {
            // A column whose maximum is 0.9 is divided by 1.2, so 0.6 becomes 0.5.
            NormalisedReference[i][c] = ReferenceWindow[i][c] / ColumnStats[0];
            if (c == 1) NormalisedReference[i][0] = rtl::RoundTo2(ReferenceWindow[i][0]);
        }
    }
    // Its running kernel sums and the terms of the row at the top.
    for (int i = 0; i <= n + 1; ++i) std::fill(ReferenceKernelSums[i].begin(), ReferenceKernelSums[i].end(), 0.0f);
    // Cleared so that terms from an earlier reference do not linger when no row matches the top
    // depth.
    ReferenceTopTerms = {};
    for (int i = 0; i < n - 1; ++i) {
        std::array<float, kCurves> x{};
        for (int c = 0; c < kCurves; ++c) x[c] = NormalisedReference[i][c + 1];
        const std::array<float, kCurves> t = layermatch::KernelTerms(x);
        // Sum row i + 1 builds on row i, so row 0 has to be zero beforehand.
        for (int c = 0; c < kCurves; ++c) ReferenceKernelSums[i + 1][c + 1] = t[c] + ReferenceKernelSums[i][c + 1];
        // If several rows lie within the tolerance of the top depth, the last one supplies the
        // terms.
        if (std::fabs(double{NormalisedReference[i][0]} - ReferenceTopDepth) < layermatch::kKernelTopTolerance)
            ReferenceTopTerms = t;
    }
    FindBestPointDepths(n);
}
