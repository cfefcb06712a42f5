#pragma once
// The small-layer and the standard-layer-first correlation over the main window: the commands,
// the window scans and decisions, the neighbour-well retry and the result rows. They work on the
// window's shared members (the result list, ReferenceWindow, WindowRowCount, MatchFlag …) and on
// its LayerCorr state. The window's methods of these steps hand over to them.

#include <string>
#include <vector>

#include "layercorr/layer_decision.h"

class TForm1Data;
namespace ui {
class TPaintBox;
}

namespace layercorr {

// The window scans: the small-layer command's (the retry's too) and the main pass's over the
// whole new well, the passes' above and below JcNewSample.
enum class TLayerScan { SmallLayer, MainPass, AboveJc, BelowJc };

}  // namespace layercorr

// ---- The window scans, the decision and the result rows ----
// The scan of ReferenceWindow over the positions of `scan` into the four measures' bests, after
// MatchFlag and ReSearchFlag are reset; the small-layer and the below-JC scans end with their
// decision, CombineLayerMeasures.
void MatchLayerWindow(TForm1Data& f, layercorr::TLayerScan scan);
// SYTD and DTGm alone over the same positions.
void MeasureGradientAndDensity(TForm1Data& f, layercorr::TLayerScan scan);
// TieBreakDepth := first or second by the RMN values at them and the entry's name; returned.
float ChooseDepthByCurveValue(TForm1Data& f, int entry, float first, float second);
// What the decisions read for entry e: the result list, the four measures' per-curve depths and
// values, whether the layer is a high-value one, and ChooseDepthByCurveValue for the entry.
// CurveCount := 6 first; an entry past the result lists is refused.
struct TEntryDecisionInputs {
    layercorr::TResultList list;
    layercorr::TCandidates candidates;
    bool highValue = false;
    layercorr::TChooser choose;
};
TEntryDecisionInputs EntryDecisionInputs(TForm1Data& f, int entry);
// The decision for the entry in work (ResultCount - 1): its new depth, flags and result row.
void CombineLayerMeasures(TForm1Data& f);
// The pane and row of entry e's result row: PaintBox2 for e <= 55, then PaintBox4.
ui::TPaintBox* ResultRowPane(const TForm1Data& f, int entry, int& y);
// Entry e's result row: its name, the four measures' depths and ChosenNewDepth.
void DrawResultRow(TForm1Data& f, int entry);

// ---- The small-layer correlation command and its retry ----
void RunSmallLayerCorrelation(TForm1Data& f);  // 小层智能对比算法
// The neighbour-well retry of entry ReSearchIndex: windows of the same layer from wells of
// similar names in the layer database, scanned until one places the layer.
void SearchNeighbourWellReferences(TForm1Data& f);
// The window of the old-well rows start .. start + n at start's depth a (within 0.005 m) into
// ReferenceWindow and its copy; false, changing nothing, when no row meets a or the window runs
// past the old log.
bool CutSmallLayerWindow(TForm1Data& f, float a, int n);
// Entry e's result row when its layer is lost, and the run's texts on PaintBox2.
void DrawLostLayer(TForm1Data& f, int entry);
void DrawSmallLayerText(TForm1Data& f, int x, int y, const std::string& text);
// After an entry's decision: the thickness test to the nearest found entry above (from entry 2
// on), the neighbour-well retry when it fails or entry 0 or 1 is unplaced, the lost text.
void CheckPlacedLayer(TForm1Data& f, int entry);
// The progress line of a run: layer `number` of `total`.
void DrawLayerProgress(TForm1Data& f, int number, int total);

// ---- The standard-layer-first command ----
void RunStandardLayerCorrelation(TForm1Data& f);  // 统层智能对比（标准层版）
void CombineStandardLayerMeasures(TForm1Data& f);  // entry ResultCount - 1
void RunUpwardPass(TForm1Data& f);
void CombineUpwardLayerMeasures(TForm1Data& f);  // entry ResultCount + 1
void RunDownwardPass(TForm1Data& f);
// The entries from JC down to the neighbour-well picking, its votes into unmatched entries.
void HandOverToUnitPicking(TForm1Data& f);
// The window of the old-well rows from top - span (within 0.005 m, anywhere in the old log), n
// rows below it; false when there is none: the entry is then not scanned.
bool CutLayerWindow(TForm1Data& f, float top, float span, double step);
// Entry e left unscanned: no proposal, new depth -1, its result row.
void MarkUnscannedLayer(TForm1Data& f, int entry);
// Entry e's name and new depth on its result row.
void DrawEntryLine(TForm1Data& f, int entry, float depth);
// The boundaries that become entries: top deeper than 20 m, the deepest boundary left out, at
// most SmallLayerEntryCapacity.
std::vector<int> ListedLayerBoundaries(const TForm1Data& f);
