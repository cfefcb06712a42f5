// The window scans, the layer decision and the result rows as methods of the main window.
#include <algorithm>
#include <string>
#include <vector>

#include "app/form1_data.h"
#include "layercorr/jc_ranges.h"
#include "layercorr/layer_decision.h"
#include "layercorr/result_row_texts.h"
#include "layercorr/window_scan.h"
#include "platform/core/rtl/floatfmt.h"

// The state's lists run beside the window's result lists and reference window.
static_assert(layercorr::kResultEntries == TForm1Data::UnitCapacity);
static_assert(layercorr::kWindowRows == TForm1Data::WindowRows);

namespace {

constexpr int kPaneRows = 56;  // result rows on PaintBox2; later entries go to PaintBox4
constexpr int kRowHeight = 12;
constexpr std::array<int, 4> kMeasureX{330, 430, 530, 630};
constexpr std::array<std::string_view, 4> kMeasureLabels{"Pearson  ", "时域梯度  ", "动态时间  ", "动态概密  "};

void Store(const layercorr::TMeasureBests& bests, std::array<float, 7>& best, std::array<float, 7>& depth,
           std::array<float, 7>& value) {
    best = bests.best;
    depth = bests.depth;
    value = bests.value;
}

}  // namespace

void TForm1Data::syjsytd() {}

void TForm1Data::ScanReferenceWindow(int first, int end, bool pearsonAndDs, bool gradientAndDensity) {
    CurveCount = layercorr::kCurves;
    rtl::CheckCapacity(WindowRowCount, WindowRows, "the reference window");
    const auto rows = static_cast<std::size_t>(WindowRowCount);
    const layercorr::TReferenceView reference{{ReferenceWindow.data(), rows},
                                              {LayerCorr.ReferenceWindowCopy.data(), rows}};
    const layercorr::TScanWell well = layercorr::BuildScanWell(NewLogCopy, NewLogTable, NewSampleCount, NewCurveColumns);
    const auto measures = !gradientAndDensity ? layercorr::TScanMeasures::PearsonAndDs
                          : !pearsonAndDs     ? layercorr::TScanMeasures::GradientAndDensity
                                              : layercorr::TScanMeasures::All;
    layercorr::TScanBests bests;
    layercorr::ScanWindow(reference, LayerCorr.HalfWindow, well, {first, end}, measures, bests);
    if (pearsonAndDs) {
        Store(bests.pearson, LayerCorr.PearsonBest, LayerCorr.PearsonBestDepth, LayerCorr.PearsonBestValue);
        Store(bests.ds, LayerCorr.DsBest, LayerCorr.DsBestDepth, LayerCorr.DsBestValue);
    }
    if (gradientAndDensity) {
        Store(bests.sytd, LayerCorr.SytdBest, LayerCorr.SytdBestDepth, LayerCorr.SytdBestValue);
        Store(bests.dtgm, LayerCorr.DtgmBest, LayerCorr.DtgmBestDepth, LayerCorr.DtgmBestValue);
    }
}

void TForm1Data::dtsjglmdwqd() {
    MatchFlag = 0;
    ReSearchFlag = 0;
    const auto range = layercorr::WholeWellRange(NewSampleCount, WindowRowCount);
    ScanReferenceWindow(range.first, range.end, true, true);
    CombineLayerMeasures();
}

void TForm1Data::MatchStandardLayerWindow() {
    MatchFlag = 0;
    ReSearchFlag = 0;
    const auto range = layercorr::WholeWellRange(NewSampleCount, WindowRowCount);
    ScanReferenceWindow(range.first, range.end, true, true);
}

void TForm1Data::MatchUpwardWindow() {
    MatchFlag = 0;
    ReSearchFlag = 0;
    const auto range = layercorr::FacingAboveRange(NewSampleCount, WindowRowCount, LayerCorr.HalfWindow,
                                                   LayerCorr.JcNewSample);
    ScanReferenceWindow(range.first, range.end, true, true);
}

void TForm1Data::MatchDownwardWindow() {
    MatchFlag = 0;
    ReSearchFlag = 0;
    const auto range = layercorr::FacingBelowRange(NewSampleCount, WindowRowCount, LayerCorr.HalfWindow,
                                                   LayerCorr.JcNewSample);
    ScanReferenceWindow(range.first, range.end, true, true);
    CombineDownwardLayerMeasures();
}

void TForm1Data::ComputeGradientAndDensityMeasures() {
    const auto range = layercorr::WholeWellRange(NewSampleCount, WindowRowCount);
    ScanReferenceWindow(range.first, range.end, false, true);
}

void TForm1Data::StandardGradientAndDensityMeasures() { ComputeGradientAndDensityMeasures(); }

void TForm1Data::UpwardGradientAndDensityMeasures() {
    const auto range = layercorr::FacingAboveRange(NewSampleCount, WindowRowCount, LayerCorr.HalfWindow,
                                                   LayerCorr.JcNewSample);
    ScanReferenceWindow(range.first, range.end, false, true);
}

void TForm1Data::DownwardGradientAndDensityMeasures() {
    const auto range = layercorr::FacingBelowRange(NewSampleCount, WindowRowCount, LayerCorr.HalfWindow,
                                                   LayerCorr.JcNewSample);
    ScanReferenceWindow(range.first, range.end, false, true);
}

ui::TPaintBox* TForm1Data::ResultRowPane(int entry, int& y) const {
    const bool first = entry < kPaneRows;
    y = kRowHeight * (first ? entry : entry - kPaneRows);
    return first ? PaintBox2 : PaintBox4;
}

void TForm1Data::ChooseDepthByCurveValue(int entry, float first, float second) {
    rtl::CheckIndex(entry, ResultNameCapacity, "the result names");
    // The last 50 rows are not looked at.
    const auto rows = static_cast<std::size_t>(std::max(NewSampleCount - 50, 0));
    std::vector<float> depth(rows), rmn(rows);
    const auto rmnColumn = static_cast<std::size_t>(NewCurveColumns[1]);
    for (std::size_t r = 0; r < rows; ++r) {
        depth[r] = NewLogTable[r][0];
        rmn[r] = NewLogTable[r][rmnColumn];
    }
    const bool high =
        layercorr::IsHighValueLayer(ResultNames[static_cast<std::size_t>(entry)], LayerCorr.HighValueLayers);
    LayerCorr.TieBreakDepth = layercorr::ChooseByCurveValue({depth, rmn}, high, first, second);
}

void TForm1Data::CombineLayerMeasures() {
    CurveCount = layercorr::kCurves;
    const int c = ResultCount - 1;
    rtl::CheckIndex(c, UnitCapacity - 1, "the result list");
    if (c == 1) ResultNewDepths[0] = 0;
    layercorr::TCandidates candidates;
    const layercorr::TLayerCorrState& s = LayerCorr;
    const std::array<const std::array<float, 7>*, 4> depths{&s.PearsonBestDepth, &s.SytdBestDepth, &s.DsBestDepth,
                                                            &s.DtgmBestDepth};
    const std::array<const std::array<float, 7>*, 4> values{&s.PearsonBestValue, &s.SytdBestValue, &s.DsBestValue,
                                                            &s.DtgmBestValue};
    for (int m = 0; m < 4; ++m) {
        candidates.depth[m] = *depths[m];
        candidates.value[m] = *values[m];
    }
    const layercorr::TResultList list{ResultNames, ResultOldDepths, ResultNewDepths};
    const bool high = layercorr::IsHighValueLayer(ResultNames[static_cast<std::size_t>(c)], LayerCorr.HighValueLayers);
    const layercorr::TDecision d = layercorr::CombineMeasures(list, c, candidates, high, [&](float first, float second) {
        ChooseDepthByCurveValue(c, first, second);
        return LayerCorr.TieBreakDepth;
    });
    LayerCorr.ResultMethodDepths = d.measureDepths;
    LayerCorr.ChosenNewDepth = d.chosen;
    LayerCorr.ThicknessUpper[static_cast<std::size_t>(c + 1)] = d.upper;
    LayerCorr.ThicknessLower[static_cast<std::size_t>(c + 1)] = d.lower;
    ResultNewDepths[static_cast<std::size_t>(c + 1)] = d.chosen;
    if (d.matched) MatchFlag = 1;
    if (d.placedAfterLost) ReSearchFlag = 3;
    DrawResultRow(c);
}

void TForm1Data::DrawResultRow(int c) {
    int y = 0;
    ui::TPaintBox* pane = ResultRowPane(c, y);
    if (!pane) return;
    ui::TCanvas* canvas = pane->Canvas();
    for (int m = 0; m < 4; ++m)
        canvas->TextOut(kMeasureX[m], y,
                        std::string(kMeasureLabels[m]) + rtl::FormatFloat("0.0", LayerCorr.ResultMethodDepths[m]));
    DrawEntryLine(c, LayerCorr.ChosenNewDepth);
}

void TForm1Data::CombineDownwardLayerMeasures() { CombineLayerMeasures(); }
