// RunStandardLayerCorrelation (N25Click): the standard-layer-first correlation. The nine
// standard layers are matched over the whole new well with ±4.8 m windows; JC (or JCJC) found,
// the layers above and below it are matched on their side of it, and the entries from JC down
// are handed to the neighbour-well unit picking. With JC lost, or not listed, the small-layer
// correlation runs instead.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/form1_data.h"
#include "layercorr/layer_correlation.h"
#include "layercorr/scan_well.h"
#include "layercorr/result_row_texts.h"
#include "layercorr/standard_decision.h"
#include "layercorr/unit_handover.h"
#include "platform/core/rtl/floatfmt.h"

namespace {

constexpr float kShallowestTop = 20.0f;  // tops at or above are not correlated
constexpr float kMainHalfSpan = 4.8f;
// 4.8 m on each side at a row spacing of 0.05 m.
constexpr int kMainHalfWindow = 96;
// Below this a new depth counts as lost, which covers both the -1 of a failed match and the 0 of
// an entry not yet matched.
constexpr float kLostAnchor = 10.0f;
constexpr std::array<std::string_view, 9> kStandardLayers{"JC",  "JCJC", "S37", "P15+61", "P210",
                                                          "G11", "G120", "G23", "G234"};

// The whole name must match, case included.
bool IsStandardLayer(std::string_view name) {
    return std::find(kStandardLayers.begin(), kStandardLayers.end(), name) != kStandardLayers.end();
}

}  // namespace

// Indexes into OldLayerTops, in table order. A layer's position in this list is its result entry,
// and the later passes build the list again and rely on getting the same positions, so the tops,
// the count and the capacity must not change during a run.
std::vector<int> ListedLayerBoundaries(const TForm1Data& f) {
    std::vector<int> listed;
    const int boundaries = std::min(f.OldLayerCount, static_cast<int>(TForm1Data::LayerTopRows));
    for (int i = 0; i + 1 < boundaries && static_cast<int>(listed.size()) < f.LayerCorr.SmallLayerEntryCapacity; ++i)
        if (f.OldLayerTops[i][0] > kShallowestTop) listed.push_back(i);
    return listed;
}

// Cuts the window from top - span to top + span, its row count derived from the step. At 1500 m
// with span 4.8 and step 0.05 the quotient is just above 192, so 193 rows are cut, 2 × 96 + 1. A
// step that is not positive gives false.
bool CutLayerWindow(TForm1Data& f, float top, float span, double step) {
    const auto lo = static_cast<float>(static_cast<double>(top) - span);
    const auto hi = static_cast<float>(static_cast<double>(top) + span);
    if (!(step > 0)) return false;
    const double rows = (static_cast<double>(hi) - static_cast<double>(lo)) / step;
    // The quotient is compared while still a double, so a tiny step cannot overflow the conversion
    // to int.
    return rows < TForm1Data::WindowRows && CutSmallLayerWindow(f, lo, static_cast<int>(rows));
}

// Leaves entry e as lost. The four proposals and the chosen depth are shared by all layers, so
// they are reset before the row is drawn; otherwise they would still hold the previous layer's.
void MarkUnscannedLayer(TForm1Data& f, int e) {
    f.MatchFlag = f.ReSearchFlag = 0;
    f.LayerCorr.ResultMethodDepths.fill(-1.0f);
    f.LayerCorr.ChosenNewDepth = -1.0f;
    f.ResultNewDepths[static_cast<std::size_t>(e + 1)] = -1.0f;
    DrawResultRow(f, e);
}

void DrawEntryLine(TForm1Data& f, int e, float depth) {
    int y = 0;
    ui::TPaintBox* pane = ResultRowPane(f, e, y);
    if (!pane) return;
    ui::TCanvas* canvas = pane->Canvas();
    canvas->TextOut(80, y, f.ResultNames[static_cast<std::size_t>(e)]);
    const std::string label(layercorr::kDepthLabel);
    // The blanks clear the old text first, so a shorter depth leaves no digits of a longer one
    // behind.
    canvas->TextOut(118, y, label + std::string(layercorr::kDepthBlanks, ' '));
    canvas->TextOut(118, y, label + "  " + rtl::FormatFloat("0.0", depth));
}

// The main pass gives every listed layer an entry but matches only the standard ones; the others
// keep depth 0 until the upward and downward passes reach them.
void RunStandardLayerCorrelation(TForm1Data& f) {
    layercorr::TLayerCorrState& s = f.LayerCorr;
    const std::vector<int> listed = ListedLayerBoundaries(f);
    // Searched from the end, so with several anchors listed the deepest in the list gives
    // JcOldSample.
    const auto anchor = std::find_if(listed.rbegin(), listed.rend(), [&](int i) {
        return layercorr::IsAnchorLayer(f.OldLayerNames[static_cast<std::size_t>(i)]);
    });
    // Nothing to correlate, or no JC to anchor on: the small-layer correlation (and its note).
    if (anchor == listed.rend() || !(f.NewValidBottom > 0)) {
        RunSmallLayerCorrelation(f);
        return;
    }
    f.NeighbourPicking.OldWellRecordName = f.OldLaFileName;
    f.NeighbourPicking.NewWellRecordName = f.NewLaFileName;
    f.NeighbourPicking.OldWellRecordPath = f.OldLaPath;
    f.NeighbourPicking.NewWellRecordPath = f.NewLaPath;

    const int total = static_cast<int>(listed.size());
    const int layerIndexBefore = f.CurrentLayerIndex;  // the small-layer files' header reads it
    f.ResultCount = 0;
    f.CurveCount = layercorr::kCurves;
    s.HalfWindow = kMainHalfWindow;
    // A run depends on its inputs only: the entries it lists start unmatched.
    std::fill_n(f.ResultNewDepths.begin(), total + 1, 0.0f);
    if (f.OldDepthStep > 0)
        s.JcOldSample = static_cast<int>(std::fabs(f.OldLayerTops[*anchor][0] - f.OldStartDepth) / f.OldDepthStep);

    for (const int i : listed) {
        f.CurrentLayerIndex = i;
        const float top = f.OldLayerTops[i][0];
        f.MatchFlag = 0;
        const int e = f.ResultCount;
        f.ResultNames[static_cast<std::size_t>(e)] = f.OldLayerNames[static_cast<std::size_t>(i)];
        f.ResultOldDepths[static_cast<std::size_t>(e)] = top;
        ++f.ResultCount;
        const bool standard = IsStandardLayer(f.ResultNames[static_cast<std::size_t>(e)]);
        const bool cut = standard && CutLayerWindow(f, top, kMainHalfSpan, f.OldDepthStep);
        DrawLayerProgress(f, f.ResultCount, total);
        if (f.ResultCount == total) DrawSmallLayerText(f, 230, 434, "正在处理最后一个小层,请稍后");
        // Skipped only after the entry is made and the progress drawn, so entry numbers stay in
        // step with the list.
        if (!standard) continue;
        if (cut) {
            // The scan comes first: the combining step weighs the candidates it found.
            MatchLayerWindow(f, layercorr::TLayerScan::MainPass);
            CombineStandardLayerMeasures(f);
        } else {
            MarkUnscannedLayer(f, e);
        }
    }

    // One lost anchor is enough: with both JC and JCJC listed, the fallback runs even if the other
    // was found.
    for (int e = 0; e < f.ResultCount; ++e)
        if (layercorr::IsAnchorLayer(f.ResultNames[static_cast<std::size_t>(e)]) &&
            f.ResultNewDepths[static_cast<std::size_t>(e + 1)] < kLostAnchor) {
            // The main pass's depths are cleared and the layer index put back, so the small-layer
            // run starts as if this one had not happened.
            std::fill(f.ResultNewDepths.begin() + 1, f.ResultNewDepths.begin() + 301, 0.0f);
            f.CurrentLayerIndex = layerIndexBefore;
            RunSmallLayerCorrelation(f);
            return;
        }
    // Both passes start from JcResultIndex, set in the main pass. The upward pass puts ResultCount
    // back when it ends, the downward pass then raises it entry by entry, and the handover comes
    // last, when the depths are settled.
    RunUpwardPass(f);
    RunDownwardPass(f);
    HandOverToUnitPicking(f);
}

// Works on the entry counted last, so the caller must raise ResultCount first. Proposals of
// 1500.0, 1500.3, 1502.0 and 1500.5 hold two agreeing pairs, first with second and second with
// fourth; the last pair decides, so 1500.3 is chosen. With no agreement the depth is -1 and
// MatchFlag stays as it was.
void CombineStandardLayerMeasures(TForm1Data& f) {
    layercorr::TLayerCorrState& s = f.LayerCorr;
    const int e = f.ResultCount - 1;
    const TEntryDecisionInputs in = EntryDecisionInputs(f, e);
    const std::string& name = f.ResultNames[static_cast<std::size_t>(e)];
    const layercorr::TStandardDecision d =
        layercorr::DecideStandardLayer(in.list, e, in.candidates, in.highValue, in.choose);
    s.ResultMethodDepths = d.proposals;
    s.ChosenNewDepth = d.chosen;
    if (d.agreements > 0) f.MatchFlag = 1;
    if (e < static_cast<int>(s.AgreementCounts.size())) s.AgreementCounts[static_cast<std::size_t>(e)] = d.agreements;
    f.ResultNewDepths[static_cast<std::size_t>(e + 1)] = d.chosen;
    if (f.PaintBox4) f.PaintBox4->Canvas()->TextOut(80, 12 * e + 22, "bzckdjs   " + std::to_string(d.agreements));
    // Each matched anchor overwrites these three, so the last one in the list is what the passes
    // work from.
    if (layercorr::IsAnchorLayer(name)) {
        s.JcNewDepth = d.chosen;
        // A start of 100, a step of 0.125 and a depth of 1500 give sample 11200.
        s.JcNewSample = f.NewDepthStep > 0 ? static_cast<int>((d.chosen - f.NewStartDepth) / f.NewDepthStep) : 0;
        s.JcResultIndex = e;
    }
    DrawResultRow(f, e);
}

// The upward pass sets ResultCount to one below the entry in work, hence the + 1 here: for entry 3
// the count is 2 and the depth goes to slot 4. The decision measures against the nearest found
// entry below, so the deeper entries must be done first.
void CombineUpwardLayerMeasures(TForm1Data& f) {
    layercorr::TLayerCorrState& s = f.LayerCorr;
    const int e = f.ResultCount + 1;
    const TEntryDecisionInputs in = EntryDecisionInputs(f, e);
    const layercorr::TStandardDecision d =
        layercorr::DecideLayerAboveJc(in.list, e, in.candidates, in.highValue, in.choose);
    s.ResultMethodDepths = d.proposals;
    s.ChosenNewDepth = d.chosen;
    if (d.agreements > 0) f.MatchFlag = 1;
    f.ResultNewDepths[static_cast<std::size_t>(e + 1)] = d.chosen;
    DrawResultRow(f, e);
}
