// RunSmallLayerCorrelation (N14Click): the small-layer correlation. Each old-well layer deeper
// than 20 m is cut as a ±2.8 m window, scanned over the new well, checked against the thickness
// of the layers above, retried with neighbour wells' windows when doubtful, and marked as
// possibly lost when still not found; progress and results go on the curve panes, the per-layer
// lines into the files.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/form1_data.h"
#include "layercorr/layer_correlation.h"
#include "layercorr/result_files.h"
#include "layercorr/result_row_texts.h"
#include "layercorr/scan_well.h"
#include "layercorr/window_scan.h"
#include "platform/core/rtl/floatfmt.h"

namespace {

// With the 0.05 m rows that WindowSpan counts, 2.8 m on each side of a top is 56 rows, so
// kWindowHalfSpan and kHalfWindow must change together.
constexpr float kShallowestTop = 20.0f;     // tops at or above are not correlated
constexpr float kBottomMargin = 3.0f;       // the new well must reach this far below the last entry
constexpr float kWindowHalfSpan = 2.8f;
constexpr int kHalfWindow = 56;
constexpr float kMinGapStart = 9999.0f;
constexpr float kLeastGap = 0.2f;            // gaps between kept tops that count for the least
constexpr float kWindowStartTolerance = 0.005f;
constexpr int kNoteY = 434, kTextX = 230;
// Old-well curve kinds of RMN, RLLD, DEN, HAC, MSFL, GR.
constexpr std::array<int, layercorr::kCurves> kOldCurveKinds{1, 3, 11, 0, 7, 6};

// Rows between two depths at 20 rows a metre, cut down to a whole number. The bounds come in
// already rounded to float, which decides the result near a whole number: a top at 1500 m gives
// 112, one at 1000 m gives 111, its span being just under 5.6 m.
int WindowSpan(float a, float b) {
    return static_cast<int>((static_cast<long double>(b) - static_cast<long double>(a)) * 20);
}

}  // namespace

void DrawSmallLayerText(TForm1Data& f, int x, int y, const std::string& text) {
    if (f.PaintBox2) f.PaintBox2->Canvas()->TextOut(x, y, text);
}

// The blanks go first, to wipe a depth drawn earlier in this row; in the other order they would
// wipe the lost text.
void DrawLostLayer(TForm1Data& f, int entry) {
    int y = 0;
    ui::TPaintBox* pane = ResultRowPane(f, entry, y);
    if (!pane) return;
    const std::string label(layercorr::kDepthLabel);
    pane->Canvas()->TextOut(118, y, label + std::string(layercorr::kDepthBlanks, ' '));
    pane->Canvas()->TextOut(118, y, label + std::string(layercorr::kLostText));
}

// Copies n + 1 rows of the old log, beginning at depth a, into the reference window and its copy.
// On false nothing has been touched: the previous window and its row count still stand, so the
// caller must not scan.
bool CutSmallLayerWindow(TForm1Data& f, float a, int n) {
    const int rows = std::clamp(f.OldSampleCount, 0, static_cast<int>(TForm1Data::LogTableRows));
    int start = -1;
    // There is no early exit, so the last row within the tolerance of a wins.
    for (int r = 0; r < rows; ++r)
        if (std::fabs(f.OldLogTable[r][0] - a) < kWindowStartTolerance) start = r;
    // The whole window must lie inside the loaded rows and fit the buffer; a layer too near either
    // end of the old log is refused, not cut short.
    if (start < 0 || start + n > rows - 1 || n + 1 > TForm1Data::WindowRows) return false;
    f.WindowRowCount = 0;
    // WindowRowCount is the write index here and ends as the number of rows: n = 112 leaves 113,
    // which is 2 × 56 + 1.
    for (int r = start; r <= start + n; ++r, ++f.WindowRowCount) {
        auto& row = f.ReferenceWindow[f.WindowRowCount];
        auto& copy = f.LayerCorr.ReferenceWindowCopy[f.WindowRowCount];
        row[0] = copy[0] = static_cast<float>(rtl::RoundByFormat(f.OldLogTable[r][0], 1));
        for (int k = 1; k <= layercorr::kCurves; ++k)
            row[k] = copy[k] = rtl::RoundTo2(f.OldLogTable[r][f.OldCurveColumns[kOldCurveKinds[k - 1]]]);
    }
    return true;
}

// Layer e keeps its name and old top at index e but its new depth at e + 1, because slot 0 of
// ResultNewDepths is the start value 0. Before ResultCount goes up, ResultNewDepths[ResultCount]
// is therefore the previous layer's result.
void RunSmallLayerCorrelation(TForm1Data& f) {
    layercorr::TLayerCorrState& s = f.LayerCorr;
    const bool noLayers = f.OldLayerCount <= 0, noNewWell = !(f.NewValidBottom > 0);
    if (noLayers || noNewWell) {
        const std::string missing = noLayers && noNewWell ? "未加载老井分层和新井" : noLayers ? "未加载老井分层" : "未加载新井";
        DrawSmallLayerText(f, kTextX, kNoteY, missing + ",未处理任何小层");
        return;
    }
    f.NeighbourPicking.OldWellRecordName = f.OldLaFileName;
    f.NeighbourPicking.NewWellRecordName = f.NewLaFileName;
    f.NeighbourPicking.OldWellRecordPath = f.OldLaPath;
    f.NeighbourPicking.NewWellRecordPath = f.NewLaPath;

    f.ResultCount = 0;
    f.CurveCount = layercorr::kCurves;
    s.HalfWindow = kHalfWindow;
    f.ResultNewDepths[0] = 0;
    s.MinOldThickness = kMinGapStart;
    layercorr::TResultFiles files;
    // The header needs CurrentLayerIndex as the caller left it, so it is written before the loop
    // below takes that field as its counter.
    const bool inList =
        f.CurrentLayerIndex >= 0 && f.CurrentLayerIndex < std::min(f.OldLayerCount, TForm1Data::LayerNameCapacity);
    files.WriteHeaders(inList ? f.OldLayerNames[static_cast<std::size_t>(f.CurrentLayerIndex)] : std::string());

    // The last boundary is never a layer of its own here, so at least two are needed for anything
    // to be correlated.
    const int boundaries = std::min(f.OldLayerCount, static_cast<int>(TForm1Data::LayerTopRows));
    std::vector<float> kept;
    for (int L = 0; L + 1 < boundaries; ++L)
        if (f.OldLayerTops[L][0] > kShallowestTop) kept.push_back(f.OldLayerTops[L][0]);
    const bool capped = static_cast<int>(kept.size()) > s.SmallLayerEntryCapacity;
    if (capped) kept.resize(s.SmallLayerEntryCapacity);
    const int total = static_cast<int>(kept.size());
    // Tops at 1000, 1000.1 and 1004 give gaps of 0.1 and 3.9; the first is ignored and the least
    // becomes 3.9. Without a gap above kLeastGap the start value 9999 stays.
    for (std::size_t j = 0; j + 1 < kept.size(); ++j) {
        const float gap = std::fabs(kept[j + 1] - kept[j]);
        if (gap > kLeastGap) s.MinOldThickness = std::min(s.MinOldThickness, gap);
    }

    for (f.CurrentLayerIndex = 0; f.CurrentLayerIndex + 1 < boundaries; ++f.CurrentLayerIndex) {
        const int L = f.CurrentLayerIndex;
        const float t = f.OldLayerTops[L][0];
        // With the previous layer placed at 2000 m, the new well must be valid below 2003 m. A
        // layer that fails this takes no entry, so the count and the compared depth stay as they
        // are and the layers after it are skipped too.
        if (!(t > kShallowestTop) || !(f.NewValidBottom > f.ResultNewDepths[f.ResultCount] + kBottomMargin)) continue;
        if (f.ResultCount >= total) break;  // past the listed layers
        const float a = static_cast<float>(static_cast<double>(t) - kWindowHalfSpan);
        const float b = static_cast<float>(static_cast<double>(t) + kWindowHalfSpan);
        f.MatchFlag = 0;
        // Taken before the count goes up, so e stays the index of this layer's entry for the rest
        // of the turn.
        const int e = f.ResultCount;
        f.ResultNames[e] = f.OldLayerNames[L];
        f.ResultOldDepths[e] = t;
        ++f.ResultCount;
        const bool cut = CutSmallLayerWindow(f, a, WindowSpan(a, b));

        DrawLayerProgress(f, f.ResultCount, total);
        if (f.ResultCount == total) DrawSmallLayerText(f, kTextX, kNoteY, "正在处理最后一个小层,请稍后");

        if (cut) {
            MatchLayerWindow(f, layercorr::TLayerScan::SmallLayer);
        } else {  // no window for this layer: not scanned, lost
            f.MatchFlag = f.ReSearchFlag = 0;
            f.ResultNewDepths[e + 1] = -1.0f;
            // The bests are emptied because the measure rows below are written for this layer as
            // well; they would otherwise repeat the previous layer's values.
            const layercorr::TMeasureBests none = layercorr::EmptyBests();
            for (auto* best : {&s.PearsonBest, &s.SytdBest, &s.DsBest, &s.DtgmBest}) *best = none.best;
            for (auto* depth : {&s.PearsonBestDepth, &s.SytdBestDepth, &s.DsBestDepth, &s.DtgmBestDepth}) *depth = none.depth;
            for (auto* value : {&s.PearsonBestValue, &s.SytdBestValue, &s.DsBestValue, &s.DtgmBestValue}) *value = none.value;
            int y = 0;
            if (ui::TPaintBox* pane = ResultRowPane(f, e, y)) pane->Canvas()->TextOut(80, y, f.ResultNames[e]);
        }
        // Written before CheckPlacedLayer, so the rows show the bests as this layer's own scan
        // left them. The order of the four must match that of the files.
        files.WriteMeasureRows(f.NewStoredTops[e], {{{s.PearsonBest, s.PearsonBestDepth},
                                                     {s.DtgmBest, s.DtgmBestDepth},
                                                     {s.DsBest, s.DsBestDepth},
                                                     {s.SytdBest, s.SytdBestDepth}}});

        // The summary line follows the check so that it records the depth the check leaves in e +
        // 1.
        CheckPlacedLayer(f, e);
        files.WriteSummary(f.ResultNames[e], f.NewStoredTops[e], f.ResultNewDepths[e + 1]);
    }

    DrawSmallLayerText(f, kTextX, kNoteY,
                       capped ? "全部处理完成(只处理前" + std::to_string(total) + "个小层)请核查"
                              : std::string("全部处理完成               请核查"));
    // The destructor calls Close again, so Close has to bear a second call.
    files.Close();
}
