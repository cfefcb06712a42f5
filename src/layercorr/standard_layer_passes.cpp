// The passes that follow a found JC: the layers above it, from the nearest up, scanned above
// JC's new-well row; the layers below it, from the nearest down, scanned below that row, with
// the thickness test, the neighbour-well retry and the lost text.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/form1_data.h"
#include "layercorr/layer_correlation.h"
#include "layercorr/scan_well.h"

namespace {

constexpr float kPassHalfSpan = 2.8f;
constexpr int kPassHalfWindow = 56;
constexpr double kDownwardStep = 0.05;
constexpr float kLeastGap = 0.2f;  // gaps between listed tops that count for the least
constexpr float kMinGapStart = 9999.0f;

// Restores the result count the upward pass found, however it ends: while it works the count
// stands below the entry in work.
class TResultCountGuard {
public:
    explicit TResultCountGuard(int& count) : count_(count), kept_(count) {}
    ~TResultCountGuard() { count_ = kept_; }
    TResultCountGuard(const TResultCountGuard&) = delete;
    TResultCountGuard& operator=(const TResultCountGuard&) = delete;

private:
    int& count_;
    int kept_;
};

// Entry e of a pass becomes the e-th listed layer again: its name and old top (returned).
float TakeListedLayer(TForm1Data& f, const std::vector<int>& listed, int e) {
    f.CurrentLayerIndex = e;
    const int i = listed[static_cast<std::size_t>(e)];
    const float top = f.OldLayerTops[i][0];
    f.MatchFlag = 0;
    f.ResultNames[static_cast<std::size_t>(e)] = f.OldLayerNames[static_cast<std::size_t>(i)];
    f.ResultOldDepths[static_cast<std::size_t>(e)] = top;
    return top;
}

}  // namespace

void RunUpwardPass(TForm1Data& f) {
    const TResultCountGuard guard(f.ResultCount);
    f.CurveCount = layercorr::kCurves;
    f.LayerCorr.HalfWindow = kPassHalfWindow;
    f.ResultNewDepths[0] = 0;
    const std::vector<int> listed = ListedLayerBoundaries(f);
    const int jc = std::min(f.LayerCorr.JcResultIndex, static_cast<int>(listed.size()) - 1);
    const int total = jc + 1;  // the layers down to JC
    for (int e = jc - 1; e >= 0; --e) {
        const float top = TakeListedLayer(f, listed, e);
        f.ResultCount = e - 1;
        const bool cut = CutLayerWindow(f, top, kPassHalfSpan, f.OldDepthStep);
        DrawLayerProgress(f, e + 1, total);
        if (e == 0) DrawSmallLayerText(f, 230, 434, "第一个小层,请稍后");
        if (cut) {
            MatchLayerWindow(f, layercorr::TLayerScan::AboveJc);
            CombineUpwardLayerMeasures(f);
        } else {
            MarkUnscannedLayer(f, e);
        }
    }
}

void RunDownwardPass(TForm1Data& f) {
    layercorr::TLayerCorrState& s = f.LayerCorr;
    f.CurveCount = layercorr::kCurves;
    s.HalfWindow = kPassHalfWindow;
    f.ResultNewDepths[0] = 0;
    const std::vector<int> listed = ListedLayerBoundaries(f);
    const int total = static_cast<int>(listed.size());
    s.MinOldThickness = kMinGapStart;
    for (std::size_t j = 0; j + 1 < listed.size(); ++j) {
        const float gap = std::fabs(f.OldLayerTops[listed[j + 1]][0] - f.OldLayerTops[listed[j]][0]);
        if (gap > kLeastGap) s.MinOldThickness = std::min(s.MinOldThickness, gap);
    }
    f.ResultCount = s.JcResultIndex + 1;
    for (int e = s.JcResultIndex + 1; e < total; ++e) {
        const float top = TakeListedLayer(f, listed, e);
        f.ResultCount = e + 1;
        const bool cut = CutLayerWindow(f, top, kPassHalfSpan, kDownwardStep);
        DrawLayerProgress(f, f.ResultCount, total);
        if (f.ResultCount == total) DrawSmallLayerText(f, 230, 434, "正在处理最后一个小层,请稍后");
        if (cut) {
            MatchLayerWindow(f, layercorr::TLayerScan::BelowJc);
        } else {
            MarkUnscannedLayer(f, e);
        }
        CheckPlacedLayer(f, e);
    }
    DrawSmallLayerText(f, 230, 434, "全部处理完成               请核查");
}
