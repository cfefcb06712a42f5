// The fine matching of a unit between markers (RefineUnitTop), its recheck against the
// unit below (RecheckUnitTop) and one fine-match kernel run (RefineUnitTopWithKernel).
#include <algorithm>
#include <cmath>

#include "app/form1_data.h"
#include "unitcorr/depth_rows.h"
#include "unitcorr/kernel_frame.h"
#include "unitcorr/unit_matching.h"

namespace {

using unitcorr::kNoBest;
constexpr float kSearchTolerance = 0.02f;
// A low bound shallower than this row's depth is searched from this row on.
constexpr int kFirstSearchRow = 20;
constexpr float kShallowestTop = 20.0f;
// Columns of the fine match in their order: MSFL, RLLD, RMN, HAC.
constexpr std::array<int, 4> kFineColumns = {5, 2, 1, 4};

// The reset of the fine-match kernel before a unit's four runs.
void ResetFineMatch(TForm1Data& f, int i) {
    // The bests are cleared once per unit, not per column, so the four runs compete: a later
    // column replaces a measure's depth only with a smaller measure than the earlier columns
    // reached.
    auto& s = f.UnitMatch;
    s.MeasureBest.fill(kNoBest);
    s.RefineChoice = 0;
    s.RefinePrevious = 0;
    f.CurrentUnitName = f.OldLayerNames[static_cast<std::size_t>(i)];
}

// A bound beyond an end of the log takes that end row. A bound in a depth gap gives -1, and the
// kernel then searches nothing.
void SetSearchRows(TForm1Data& f, int i, float low, float high) {
    auto& s = f.UnitMatch;
    const auto u = static_cast<std::size_t>(i);
    s.SearchStartRow[u] =
        unitcorr::RowAtDepth(f.NewLogTable, kFirstSearchRow, f.NewSampleCount, low, kSearchTolerance, f.NewDepthStep);
    s.SearchEndRow[u] =
        unitcorr::RowAtDepth(f.NewLogTable, kFirstSearchRow, f.NewSampleCount, high, kSearchTolerance, f.NewDepthStep);
}

}  // namespace

// Runs the kernel for the column set in KernelColumn. An early return leaves both tops as they
// were, so callers then read the previous value.
void RefineUnitTopWithKernel(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.CurrentLayerIndex;
    const auto u = static_cast<std::size_t>(i);
    // Makes the kernel take its reference from the old well instead of a window file.
    s.DatabaseWindowFlag = 0;
    if (!(f.OldLayerTops[u][0] > kShallowestTop) || !unitcorr::HasWindowFrame(s, i)) return;
    f.MatchFlag = 0;
    if (f.OldLayerNames[u] != f.CurrentUnitName) return;
    f.KernelUnitName = f.OldLayerNames[u];
    f.RefineKernel();
    f.AcceptedTops[u] = f.CandidateTops[u];
    f.OldTopsCopy[u] = f.OldLayerTops[u][0];
}

void RefineUnitTop(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.CurrentLayerIndex;
    const auto u = static_cast<std::size_t>(i);
    if (i < 1 || i >= f.OldLayerCount || !unitcorr::HasWindowFrame(s, i)) return;
    const auto& o = f.OldTopsCopy;
    ResetFineMatch(f, i);
    // The depth expected for the top. With 1500 here, old tops 1480, 1495 and 1510 and a margin of
    // 2, the search runs from 1483 to 1515.
    const float frame = s.SearchStartDepth[u] + s.AboveMarkerOldDistance[u];
    const float low = frame - (o[u] - o[u - 1]) - s.UnitMarginAbove[u];
    const float high = frame + (unitcorr::OldTopBelow(o, i, f.OldLayerCount, f.UnitWindowBelow) - o[u]);
    SetSearchRows(f, i, low, high);
    unitcorr::TColumnResults r{};
    for (std::size_t k = 0; k < kFineColumns.size(); ++k) {
        s.KernelColumn = kFineColumns[k];
        RefineUnitTopWithKernel(f);
        r[k] = f.CandidateTops[u];
    }
    s.KernelColumn = 5;
    // A later pair overrides an earlier one: 1500.0, 1500.4, 1503.0 and 1503.2 with a window of
    // 0.5 accept 1503.0. CandidateTops then keeps the last column's result.
    if (!unitcorr::LastAgreeingPair(r, s.MinUnitThickness, f.AcceptedTops[u]))
        f.AcceptedTops[u] = f.CandidateTops[u] = unitcorr::NearestResult(r, o[u]);
}

// Needs the accepted top of the unit below, which stays fixed while the runs overwrite this unit's
// own.
void RecheckUnitTop(TForm1Data& f) {
    auto& s = f.UnitMatch;
    const int i = f.CurrentLayerIndex;
    const auto u = static_cast<std::size_t>(i);
    // The last unit has no unit below to check against; it stays as it is.
    if (i < 1 || i + 1 >= f.OldLayerCount || !unitcorr::HasWindowFrame(s, i)) return;
    const auto& o = f.OldTopsCopy;
    auto& a = f.AcceptedTops;
    ResetFineMatch(f, i);
    f.ReSearchIndex = i;
    const float high = a[u + 1];
    const float low = a[u + 1] - (o[u + 1] - o[u - 1]) - s.UnitMarginAbove[u];
    SetSearchRows(f, i, low, high);
    const float tolerance = s.GroupThicknessTolerance[static_cast<std::size_t>(std::clamp(s.UnitGroup, 0, 2))];
    bool counted = false;
    float best = 0, bestMisfit = unitcorr::kNoDistance;
    for (const int column : kFineColumns) {
        s.KernelColumn = column;
        RefineUnitTopWithKernel(f);
        const float top = a[u];
        // With an old thickness of 10 and the unit below at 1510, a top at 1499 misses by 1 and
        // beats one at 1501.5, which misses by 1.5.
        const float misfit = std::fabs((o[u + 1] - o[u]) - (a[u + 1] - top));
        if (misfit < bestMisfit && low < top && top < high &&
            std::fabs(s.BelowMarkerOldDistance[u] - (s.BelowMarkerNewTop[u] - top)) < tolerance) {
            bestMisfit = misfit;
            best = f.CandidateTops[u];
            counted = true;
        }
    }
    s.KernelColumn = 5;
    // When no column qualifies, the top stays as the last run left it.
    if (counted && best > 100.0f) a[u] = f.CandidateTops[u] = best;
}
