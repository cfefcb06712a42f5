// The window scans, the layer decision and the result rows over the main window's members.
#include <algorithm>
#include <string>
#include <vector>

#include "app/form1_data.h"
#include "layercorr/jc_ranges.h"
#include "layercorr/layer_correlation.h"
#include "layercorr/layer_decision.h"
#include "layercorr/result_row_texts.h"
#include "layercorr/window_scan.h"
#include "platform/core/rtl/floatfmt.h"

// The state's lists run beside the window's result lists and reference window.
static_assert(layercorr::kResultEntries == TForm1Data::UnitCapacity);
static_assert(layercorr::kWindowRows == TForm1Data::WindowRows);

namespace {

// Entry 55 is the last on PaintBox2; entry 56 is the first on PaintBox4, where the rows start
// again at the top.
constexpr int kPaneRows = 56;  // result rows on PaintBox2; later entries go to PaintBox4
constexpr int kRowHeight = 12;
// DrawResultRow pairs column m and label m with ResultMethodDepths[m], so the three must keep one
// order.
constexpr std::array<int, 4> kMeasureX{330, 430, 530, 630};
constexpr std::array<std::string_view, 4> kMeasureLabels{"Pearson  ", "时域梯度  ", "动态时间  ", "动态概密  "};

void Store(const layercorr::TMeasureBests& bests, std::array<float, 7>& best, std::array<float, 7>& depth,
           std::array<float, 7>& value) {
    best = bests.best;
    depth = bests.depth;
    value = bests.value;
}

// The two JC scans take their ranges around JcNewSample, which must therefore be set before either
// runs. The small-layer scan and the main pass search the whole well and do not read it.
layercorr::TPositionRange ScanRange(const TForm1Data& f, layercorr::TLayerScan scan) {
    const layercorr::TLayerCorrState& s = f.LayerCorr;
    switch (scan) {
        case layercorr::TLayerScan::AboveJc:
            return layercorr::FacingAboveRange(f.NewSampleCount, f.WindowRowCount, s.HalfWindow, s.JcNewSample);
        case layercorr::TLayerScan::BelowJc:
            return layercorr::FacingBelowRange(f.NewSampleCount, f.WindowRowCount, s.HalfWindow, s.JcNewSample);
        case layercorr::TLayerScan::SmallLayer:
        case layercorr::TLayerScan::MainPass:
            break;
    }
    return layercorr::WholeWellRange(f.NewSampleCount, f.WindowRowCount);
}

// The scan of ReferenceWindow over `range` into the bests of `measures` (all four, or SYTD and
// DTGm alone).
void ScanReferenceWindow(TForm1Data& f, layercorr::TPositionRange range, layercorr::TScanMeasures measures) {
    layercorr::TLayerCorrState& s = f.LayerCorr;
    f.CurveCount = layercorr::kCurves;
    // Checked before the two spans below are built, because both take their length from
    // WindowRowCount.
    rtl::CheckCapacity(f.WindowRowCount, TForm1Data::WindowRows, "the reference window");
    const auto rows = static_cast<std::size_t>(f.WindowRowCount);
    const layercorr::TReferenceView reference{{f.ReferenceWindow.data(), rows}, {s.ReferenceWindowCopy.data(), rows}};
    const layercorr::TScanWell well =
        layercorr::BuildScanWell(f.NewLogCopy, f.NewLogTable, f.NewSampleCount, f.NewCurveColumns);
    // These bests are local, and only the measures this scan computed are copied out. A
    // gradient-and-density scan therefore leaves the Pearson and DS bests of an earlier scan in
    // the state for the next decision.
    layercorr::TScanBests bests;
    layercorr::ScanWindow(reference, s.HalfWindow, well, range, measures, bests);
    if (measures != layercorr::TScanMeasures::GradientAndDensity) {
        Store(bests.pearson, s.PearsonBest, s.PearsonBestDepth, s.PearsonBestValue);
        Store(bests.ds, s.DsBest, s.DsBestDepth, s.DsBestValue);
    }
    if (measures != layercorr::TScanMeasures::PearsonAndDs) {
        Store(bests.sytd, s.SytdBest, s.SytdBestDepth, s.SytdBestValue);
        Store(bests.dtgm, s.DtgmBest, s.DtgmBestDepth, s.DtgmBestValue);
    }
}

}  // namespace

// Clears both flags before the scan, since CombineLayerMeasures only raises them. The small-layer
// and below-JC scans decide and draw the last entry at once; after the other two the bests just
// stay in the state.
void MatchLayerWindow(TForm1Data& f, layercorr::TLayerScan scan) {
    f.MatchFlag = 0;
    f.ReSearchFlag = 0;
    ScanReferenceWindow(f, ScanRange(f, scan), layercorr::TScanMeasures::All);
    if (scan == layercorr::TLayerScan::SmallLayer || scan == layercorr::TLayerScan::BelowJc) CombineLayerMeasures(f);
}

// Renews the SYTD and DTGm bests only; the flags and the result list keep their values.
void MeasureGradientAndDensity(TForm1Data& f, layercorr::TLayerScan scan) {
    ScanReferenceWindow(f, ScanRange(f, scan), layercorr::TScanMeasures::GradientAndDensity);
}

// Entry 60 gives PaintBox4 and y = 12 * (60 - 56) = 48. `y` is set even when the returned pane is
// null.
ui::TPaintBox* ResultRowPane(const TForm1Data& f, int entry, int& y) {
    const bool first = entry < kPaneRows;
    y = kRowHeight * (first ? entry : entry - kPaneRows);
    return first ? f.PaintBox2 : f.PaintBox4;
}

// Copies the depth column and the column named by NewCurveColumns[1] out of the log table for the
// choice between the two depths. With 50 samples or fewer both lists are empty. The answer also
// stays in TieBreakDepth, so each call overwrites the one before.
float ChooseDepthByCurveValue(TForm1Data& f, int entry, float first, float second) {
    rtl::CheckIndex(entry, TForm1Data::ResultNameCapacity, "the result names");
    // The last 50 rows are not looked at.
    const auto rows = static_cast<std::size_t>(std::max(f.NewSampleCount - 50, 0));
    std::vector<float> depth(rows), rmn(rows);
    const auto rmnColumn = static_cast<std::size_t>(f.NewCurveColumns[1]);
    for (std::size_t r = 0; r < rows; ++r) {
        depth[r] = f.NewLogTable[r][0];
        rmn[r] = f.NewLogTable[r][rmnColumn];
    }
    const bool high = layercorr::IsHighValueLayer(f.ResultNames[static_cast<std::size_t>(entry)],
                                                  layercorr::TLayerCorrState::HighValueLayers);
    f.LayerCorr.TieBreakDepth = layercorr::ChooseByCurveValue({depth, rmn}, high, first, second);
    return f.LayerCorr.TieBreakDepth;
}

TEntryDecisionInputs EntryDecisionInputs(TForm1Data& f, int e) {
    const layercorr::TLayerCorrState& s = f.LayerCorr;
    f.CurveCount = layercorr::kCurves;
    rtl::CheckIndex(e, s.SmallLayerEntryCapacity, "the result list");
    TEntryDecisionInputs in{{f.ResultNames, f.ResultOldDepths, f.ResultNewDepths}, {}, false, {}};
    // Depths and values are listed in one order, Pearson, SYTD, DS, DTGm, so that an index means
    // the same measure in both.
    in.candidates.depth = {s.PearsonBestDepth, s.SytdBestDepth, s.DsBestDepth, s.DtgmBestDepth};
    in.candidates.value = {s.PearsonBestValue, s.SytdBestValue, s.DsBestValue, s.DtgmBestValue};
    in.highValue = layercorr::IsHighValueLayer(f.ResultNames[static_cast<std::size_t>(e)], s.HighValueLayers);
    // The callback holds `f` by reference, so the inputs must not outlive it, and calling it
    // changes TieBreakDepth.
    in.choose = [&f, e](float first, float second) { return ChooseDepthByCurveValue(f, e, first, second); };
    return in;
}

// Decides the last entry, c = ResultCount - 1, whose new depth and thickness limits lie at c + 1:
// with 8 entries, entry 7 is written at index 8. The bests are read from the state, so the scans
// must have run first.
void CombineLayerMeasures(TForm1Data& f) {
    layercorr::TLayerCorrState& s = f.LayerCorr;
    const int c = f.ResultCount - 1;
    const TEntryDecisionInputs in = EntryDecisionInputs(f, c);
    if (c == 1) f.ResultNewDepths[0] = 0;
    const layercorr::TDecision d = layercorr::CombineMeasures(in.list, c, in.candidates, in.highValue, in.choose);
    // Stored before the row is drawn, because DrawResultRow reads the method depths and the chosen
    // depth back from the state.
    s.ResultMethodDepths = d.measureDepths;
    s.ChosenNewDepth = d.chosen;
    s.ThicknessUpper[static_cast<std::size_t>(c + 1)] = d.upper;
    s.ThicknessLower[static_cast<std::size_t>(c + 1)] = d.lower;
    f.ResultNewDepths[static_cast<std::size_t>(c + 1)] = d.chosen;
    if (d.matched) f.MatchFlag = 1;
    if (d.placedAfterLost) f.ReSearchFlag = 3;
    DrawResultRow(f, c);
}

// ResultMethodDepths and ChosenNewDepth belong to the entry decided last, so `c` must be that
// entry for the row to match. Without a pane the entry line is left out too.
void DrawResultRow(TForm1Data& f, int c) {
    int y = 0;
    ui::TPaintBox* pane = ResultRowPane(f, c, y);
    if (!pane) return;
    ui::TCanvas* canvas = pane->Canvas();
    for (int m = 0; m < 4; ++m)
        canvas->TextOut(kMeasureX[m], y,
                        std::string(kMeasureLabels[m]) + rtl::FormatFloat("0.0", f.LayerCorr.ResultMethodDepths[m]));
    DrawEntryLine(f, c, f.LayerCorr.ChosenNewDepth);
}
