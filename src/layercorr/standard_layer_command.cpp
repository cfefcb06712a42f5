// N25Click: the standard-layer-first correlation. The nine standard layers are matched over the
// whole new well with ±4.8 m windows; JC (or JCJC) found, the layers above and below it are
// matched on their side of it, and the entries from JC down are handed to the neighbour-well
// unit picking. With JC lost, or not listed, the small-layer correlation runs instead.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/form1_data.h"
#include "layercorr/scan_well.h"
#include "layercorr/result_row_texts.h"
#include "layercorr/standard_decision.h"
#include "layercorr/unit_handover.h"
#include "platform/core/rtl/floatfmt.h"

namespace {

constexpr float kShallowestTop = 20.0f;  // tops at or above are not correlated
constexpr float kMainHalfSpan = 4.8f;
constexpr int kMainHalfWindow = 96;
constexpr float kLostAnchor = 10.0f;
constexpr std::array<std::string_view, 9> kStandardLayers{"JC",  "JCJC", "S37", "P15+61", "P210",
                                                          "G11", "G120", "G23", "G234"};

bool IsStandardLayer(std::string_view name) {
    return std::find(kStandardLayers.begin(), kStandardLayers.end(), name) != kStandardLayers.end();
}

layercorr::TCandidates MeasureCandidates(const layercorr::TLayerCorrState& s) {
    layercorr::TCandidates c;
    c.depth = {s.PearsonBestDepth, s.SytdBestDepth, s.DsBestDepth, s.DtgmBestDepth};
    c.value = {s.PearsonBestValue, s.SytdBestValue, s.DsBestValue, s.DtgmBestValue};
    return c;
}

}  // namespace

std::vector<int> TForm1Data::ListedLayerBoundaries() const {
    std::vector<int> listed;
    const int boundaries = std::min(OldLayerCount, static_cast<int>(LayerTopRows));
    for (int i = 0; i + 1 < boundaries && static_cast<int>(listed.size()) < LayerCorr.SmallLayerEntryCapacity; ++i)
        if (OldLayerTops[i][0] > kShallowestTop) listed.push_back(i);
    return listed;
}

bool TForm1Data::CutLayerWindow(float top, float span, double step) {
    const auto lo = static_cast<float>(static_cast<double>(top) - span);
    const auto hi = static_cast<float>(static_cast<double>(top) + span);
    if (!(step > 0)) return false;
    const double rows = (static_cast<double>(hi) - static_cast<double>(lo)) / step;
    return rows < WindowRows && CutSmallLayerWindow(lo, static_cast<int>(rows));
}

void TForm1Data::MarkUnscannedLayer(int e) {
    MatchFlag = ReSearchFlag = 0;
    LayerCorr.ResultMethodDepths.fill(-1.0f);
    LayerCorr.ChosenNewDepth = -1.0f;
    ResultNewDepths[static_cast<std::size_t>(e + 1)] = -1.0f;
    DrawResultRow(e);
}

void TForm1Data::DrawEntryLine(int e, float depth) {
    int y = 0;
    ui::TPaintBox* pane = ResultRowPane(e, y);
    if (!pane) return;
    ui::TCanvas* canvas = pane->Canvas();
    canvas->TextOut(80, y, ResultNames[static_cast<std::size_t>(e)]);
    const std::string label(layercorr::kDepthLabel);
    canvas->TextOut(118, y, label + std::string(layercorr::kDepthBlanks, ' '));
    canvas->TextOut(118, y, label + "  " + rtl::FormatFloat("0.0", depth));
}

void TForm1Data::N25Click() {
    const std::vector<int> listed = ListedLayerBoundaries();
    const auto anchor = std::find_if(listed.rbegin(), listed.rend(), [&](int i) {
        return layercorr::IsAnchorLayer(OldLayerNames[static_cast<std::size_t>(i)]);
    });
    // Nothing to correlate, or no JC to anchor on: the small-layer correlation (and its note).
    if (anchor == listed.rend() || !(NewValidBottom > 0)) {
        N14Click();
        return;
    }
    NeighbourPicking.OldWellRecordName = OldLaFileName;
    NeighbourPicking.NewWellRecordName = NewLaFileName;
    NeighbourPicking.OldWellRecordPath = OldLaPath;
    NeighbourPicking.NewWellRecordPath = NewLaPath;

    const int total = static_cast<int>(listed.size());
    const int layerIndexBefore = CurrentLayerIndex;  // the small-layer files' header reads it
    ResultCount = 0;
    CurveCount = layercorr::kCurves;
    LayerCorr.HalfWindow = kMainHalfWindow;
    // A run depends on its inputs only: the entries it lists start unmatched.
    std::fill_n(ResultNewDepths.begin(), total + 1, 0.0f);
    if (OldDepthStep > 0)
        LayerCorr.JcOldSample = static_cast<int>(std::fabs(OldLayerTops[*anchor][0] - OldStartDepth) / OldDepthStep);

    for (const int i : listed) {
        CurrentLayerIndex = i;
        const float top = OldLayerTops[i][0];
        MatchFlag = 0;
        const int e = ResultCount;
        ResultNames[static_cast<std::size_t>(e)] = OldLayerNames[static_cast<std::size_t>(i)];
        ResultOldDepths[static_cast<std::size_t>(e)] = top;
        ++ResultCount;
        const bool standard = IsStandardLayer(ResultNames[static_cast<std::size_t>(e)]);
        const bool cut = standard && CutLayerWindow(top, kMainHalfSpan, OldDepthStep);
        DrawLayerProgress(ResultCount, total);
        if (ResultCount == total) DrawSmallLayerText(230, 434, "正在处理最后一个小层,请稍后");
        if (!standard) continue;
        if (cut) {
            MatchStandardLayerWindow();
            CombineStandardLayerMeasures();
        } else {
            MarkUnscannedLayer(e);
        }
    }

    for (int e = 0; e < ResultCount; ++e)
        if (layercorr::IsAnchorLayer(ResultNames[static_cast<std::size_t>(e)]) &&
            ResultNewDepths[static_cast<std::size_t>(e + 1)] < kLostAnchor) {
            std::fill(ResultNewDepths.begin() + 1, ResultNewDepths.begin() + 301, 0.0f);
            CurrentLayerIndex = layerIndexBefore;
            N14Click();
            return;
        }
    RunUpwardPass();
    RunDownwardPass();
    HandOverToUnitPicking();
}

void TForm1Data::CombineStandardLayerMeasures() {
    CurveCount = layercorr::kCurves;
    const int e = ResultCount - 1;
    rtl::CheckIndex(e, LayerCorr.SmallLayerEntryCapacity, "the result list");
    const std::string& name = ResultNames[static_cast<std::size_t>(e)];
    const layercorr::TResultList list{ResultNames, ResultOldDepths, ResultNewDepths};
    const layercorr::TStandardDecision d = layercorr::DecideStandardLayer(
        list, e, MeasureCandidates(LayerCorr), layercorr::IsHighValueLayer(name, LayerCorr.HighValueLayers),
        [&](float first, float second) {
            ChooseDepthByCurveValue(e, first, second);
            return LayerCorr.TieBreakDepth;
        });
    LayerCorr.ResultMethodDepths = d.proposals;
    LayerCorr.ChosenNewDepth = d.chosen;
    if (d.agreements > 0) MatchFlag = 1;
    if (e < static_cast<int>(LayerCorr.AgreementCounts.size()))
        LayerCorr.AgreementCounts[static_cast<std::size_t>(e)] = d.agreements;
    ResultNewDepths[static_cast<std::size_t>(e + 1)] = d.chosen;
    if (PaintBox4) PaintBox4->Canvas()->TextOut(80, 12 * e + 22, "bzckdjs   " + std::to_string(d.agreements));
    if (layercorr::IsAnchorLayer(name)) {
        LayerCorr.JcNewDepth = d.chosen;
        LayerCorr.JcNewSample = NewDepthStep > 0 ? static_cast<int>((d.chosen - NewStartDepth) / NewDepthStep) : 0;
        LayerCorr.JcResultIndex = e;
    }
    DrawResultRow(e);
}

void TForm1Data::CombineUpwardLayerMeasures() {
    CurveCount = layercorr::kCurves;
    const int e = ResultCount + 1;
    rtl::CheckIndex(e, LayerCorr.SmallLayerEntryCapacity, "the result list");
    const layercorr::TResultList list{ResultNames, ResultOldDepths, ResultNewDepths};
    const bool high = layercorr::IsHighValueLayer(ResultNames[static_cast<std::size_t>(e)], LayerCorr.HighValueLayers);
    const layercorr::TStandardDecision d =
        layercorr::DecideLayerAboveJc(list, e, MeasureCandidates(LayerCorr), high, [&](float first, float second) {
            ChooseDepthByCurveValue(e, first, second);
            return LayerCorr.TieBreakDepth;
        });
    LayerCorr.ResultMethodDepths = d.proposals;
    LayerCorr.ChosenNewDepth = d.chosen;
    if (d.agreements > 0) MatchFlag = 1;
    ResultNewDepths[static_cast<std::size_t>(e + 1)] = d.chosen;
    DrawResultRow(e);
}
