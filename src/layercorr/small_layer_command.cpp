// N14Click: the small-layer correlation. Each old-well layer deeper than 20 m is cut as a
// ±2.8 m window, scanned over the new well, checked against the thickness of the layers above,
// retried with neighbour wells' windows when doubtful, and marked as possibly lost when still
// not found; progress and results go on the curve panes, the per-layer lines into the files.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/form1_data.h"
#include "layercorr/result_files.h"
#include "layercorr/result_row_texts.h"
#include "layercorr/scan_well.h"
#include "layercorr/window_scan.h"
#include "platform/core/rtl/floatfmt.h"

namespace {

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

int WindowSpan(float a, float b) {
    return static_cast<int>((static_cast<long double>(b) - static_cast<long double>(a)) * 20);
}

}  // namespace

void TForm1Data::DrawSmallLayerText(int x, int y, const std::string& text) {
    if (PaintBox2) PaintBox2->Canvas()->TextOut(x, y, text);
}

void TForm1Data::DrawLostLayer(int entry) {
    int y = 0;
    ui::TPaintBox* pane = ResultRowPane(entry, y);
    if (!pane) return;
    const std::string label(layercorr::kDepthLabel);
    pane->Canvas()->TextOut(118, y, label + std::string(layercorr::kDepthBlanks, ' '));
    pane->Canvas()->TextOut(118, y, label + std::string(layercorr::kLostText));
}

bool TForm1Data::CutSmallLayerWindow(float a, int n) {
    const int rows = std::clamp(OldSampleCount, 0, static_cast<int>(LogTableRows));
    int start = -1;
    for (int r = 0; r < rows; ++r)
        if (std::fabs(OldLogTable[r][0] - a) < kWindowStartTolerance) start = r;
    if (start < 0 || start + n > rows - 1 || n + 1 > WindowRows) return false;
    WindowRowCount = 0;
    for (int r = start; r <= start + n; ++r, ++WindowRowCount) {
        auto& row = ReferenceWindow[WindowRowCount];
        auto& copy = LayerCorr.ReferenceWindowCopy[WindowRowCount];
        row[0] = copy[0] = static_cast<float>(rtl::RoundByFormat(OldLogTable[r][0], 1));
        for (int k = 1; k <= layercorr::kCurves; ++k)
            row[k] = copy[k] = rtl::RoundTo2(OldLogTable[r][OldCurveColumns[kOldCurveKinds[k - 1]]]);
    }
    return true;
}

void TForm1Data::N14Click() {
    const bool noLayers = OldLayerCount <= 0, noNewWell = !(NewValidBottom > 0);
    if (noLayers || noNewWell) {
        const std::string missing = noLayers && noNewWell ? "未加载老井分层和新井" : noLayers ? "未加载老井分层" : "未加载新井";
        DrawSmallLayerText(kTextX, kNoteY, missing + ",未处理任何小层");
        return;
    }
    NeighbourPicking.OldWellRecordName = OldLaFileName;
    NeighbourPicking.NewWellRecordName = NewLaFileName;
    NeighbourPicking.OldWellRecordPath = OldLaPath;
    NeighbourPicking.NewWellRecordPath = NewLaPath;

    ResultCount = 0;
    CurveCount = layercorr::kCurves;
    LayerCorr.HalfWindow = kHalfWindow;
    ResultNewDepths[0] = 0;
    LayerCorr.MinOldThickness = kMinGapStart;
    layercorr::TResultFiles files;
    const bool inList = CurrentLayerIndex >= 0 && CurrentLayerIndex < std::min(OldLayerCount, LayerNameCapacity);
    files.WriteHeaders(inList ? OldLayerNames[static_cast<std::size_t>(CurrentLayerIndex)] : std::string());

    const int boundaries = std::min(OldLayerCount, static_cast<int>(LayerTopRows));
    std::vector<float> kept;
    for (int L = 0; L + 1 < boundaries; ++L)
        if (OldLayerTops[L][0] > kShallowestTop) kept.push_back(OldLayerTops[L][0]);
    const bool capped = static_cast<int>(kept.size()) > LayerCorr.SmallLayerEntryCapacity;
    if (capped) kept.resize(LayerCorr.SmallLayerEntryCapacity);
    const int total = static_cast<int>(kept.size());
    for (std::size_t j = 0; j + 1 < kept.size(); ++j) {
        const float gap = std::fabs(kept[j + 1] - kept[j]);
        if (gap > kLeastGap) LayerCorr.MinOldThickness = std::min(LayerCorr.MinOldThickness, gap);
    }

    for (CurrentLayerIndex = 0; CurrentLayerIndex + 1 < boundaries; ++CurrentLayerIndex) {
        const int L = CurrentLayerIndex;
        const float t = OldLayerTops[L][0];
        if (!(t > kShallowestTop) || !(NewValidBottom > ResultNewDepths[ResultCount] + kBottomMargin)) continue;
        if (ResultCount >= total) break;  // past the listed layers
        const float a = static_cast<float>(static_cast<double>(t) - kWindowHalfSpan);
        const float b = static_cast<float>(static_cast<double>(t) + kWindowHalfSpan);
        MatchFlag = 0;
        const int e = ResultCount;
        ResultNames[e] = OldLayerNames[L];
        ResultOldDepths[e] = t;
        ++ResultCount;
        const bool cut = CutSmallLayerWindow(a, WindowSpan(a, b));

        DrawLayerProgress(ResultCount, total);
        if (ResultCount == total) DrawSmallLayerText(kTextX, kNoteY, "正在处理最后一个小层,请稍后");

        if (cut) {
            dtsjglmdwqd();
        } else {  // no window for this layer: not scanned, lost
            MatchFlag = ReSearchFlag = 0;
            ResultNewDepths[e + 1] = -1.0f;
            const layercorr::TMeasureBests none = layercorr::EmptyBests();
            layercorr::TLayerCorrState& s = LayerCorr;
            for (auto* best : {&s.PearsonBest, &s.SytdBest, &s.DsBest, &s.DtgmBest}) *best = none.best;
            for (auto* depth : {&s.PearsonBestDepth, &s.SytdBestDepth, &s.DsBestDepth, &s.DtgmBestDepth}) *depth = none.depth;
            for (auto* value : {&s.PearsonBestValue, &s.SytdBestValue, &s.DsBestValue, &s.DtgmBestValue}) *value = none.value;
            int y = 0;
            if (ui::TPaintBox* pane = ResultRowPane(e, y)) pane->Canvas()->TextOut(80, y, ResultNames[e]);
        }
        files.WriteMeasureRows(NewStoredTops[e], {{{LayerCorr.PearsonBest, LayerCorr.PearsonBestDepth},
                                                   {LayerCorr.DtgmBest, LayerCorr.DtgmBestDepth},
                                                   {LayerCorr.DsBest, LayerCorr.DsBestDepth},
                                                   {LayerCorr.SytdBest, LayerCorr.SytdBestDepth}}});

        CheckPlacedLayer(e);
        files.WriteSummary(ResultNames[e], NewStoredTops[e], ResultNewDepths[e + 1]);
    }

    DrawSmallLayerText(kTextX, kNoteY,
                       capped ? "全部处理完成(只处理前" + std::to_string(total) + "个小层)请核查"
                              : std::string("全部处理完成               请核查"));
    files.Close();
}
