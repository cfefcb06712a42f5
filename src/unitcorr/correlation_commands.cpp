// The unit correlation (N26Click): the markers first, then the units between them, checked
// bottom-up against the old thicknesses and top-down by votes over the layer database; the
// forward pass of one range (ProcessUnitRange) and the closing message on PaintBox5.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "app/form1_data.h"
#include "unitcorr/correlation_message.h"
#include "unitcorr/planned_walk.h"
#include "unitcorr/reference_stages.h"
#include "unitcorr/top_cleanup.h"
#include "unitcorr/unit_correlation.h"
#include "unitcorr/unit_intervals.h"

namespace {

using unitcorr::TUnitMatchState;

// The markers in the order of their database match, with the labels that name them.
struct TMarker {
    int TUnitMatchState::* Index;
    const char* Label;
    const char* OtherLabel;
};
constexpr TMarker kDatabaseMarkerOrder[] = {
    {&TUnitMatchState::JcIndex, "JC", "JCJC"},     {&TUnitMatchState::S11Index, "S11", "S11"},
    {&TUnitMatchState::S37Index, "S37", "S37"},    {&TUnitMatchState::P27aIndex, "P27a", "P27a"},
    {&TUnitMatchState::G110bIndex, "G110b", "G110b"}, {&TUnitMatchState::G120Index, "G120", "G120"},
};

int UnitCount(const TForm1Data& f) { return std::clamp(f.OldLayerCount, 0, TForm1Data::UnitCapacity); }

std::size_t GroupSlot(int group) { return static_cast<std::size_t>(std::clamp(group, 0, 2)); }

unitcorr::TMarkerIndexes Markers(const TUnitMatchState& s) {
    return {s.S11Index, s.JcIndex, s.S37Index, s.P27aIndex, s.G110bIndex, s.G120Index};
}

// The run's parameters, the marker indexes and the old tops; every unit starts as not found, so
// a unit no stage reaches is saved as such.
void StartRun(TForm1Data& f, int n) {
    auto& s = f.UnitMatch;
    f.UnitWindowAbove = 2.4f;
    f.UnitWindowBelow = 2.5f;
    s.GroupThicknessTolerance = {0.6f, 0.6f, 0.4f};
    s.MinGroupThickness = {0.0f, 0.0f, 0.0f};
    s.AgreementWindow = 0.5f;
    s.MinUnitThickness = 0.15f;
    f.CurveCount = 6;
    f.MatchFlag = 1;
    s.DatabaseWindowFlag = 0;
    f.FlaggedUnit = 0;
    f.ResultCount = 0;
    s.S11Index = s.JcIndex = s.S37Index = s.P27aIndex = s.G110bIndex = s.G120Index = 0;
    f.LayerKind = 2;  // the marker matches read unit windows, whatever was loaded last
    for (int i = 0; i < n; ++i) {
        f.AcceptedTops[i] = f.CandidateTops[i] = f.FinalTops[i] = unitcorr::kDroppedTop;
        f.OldTopsCopy[i] = f.OldLayerTops[i][0];
    }
    f.CurrentLayerIndex = 0;
    s.KernelColumn = 5;
}

// The markers against the layer database. A marker the first pass did not find (index 0) is
// matched only when the first unit is that marker.
void MatchMarkersFromDatabase(TForm1Data& f, int n) {
    auto& s = f.UnitMatch;
    const std::string first = n > 0 ? f.OldLayerNames[0] : std::string();
    const auto matched = [&](const TMarker& marker) {
        return s.*marker.Index != 0 || first == marker.Label || first == marker.OtherLabel;
    };
    std::vector<int> markers;
    for (const TMarker& marker : kDatabaseMarkerOrder)
        if (matched(marker)) markers.push_back(s.*marker.Index);
    ReadAheadUnitFiles(f, markers, f.LayerKind, true);
    for (const TMarker& marker : kDatabaseMarkerOrder) {
        if (!matched(marker)) continue;
        f.ReSearchIndex = s.*marker.Index;
        s.DatabaseWindowFlag = 1;
        f.MatchMarkerFromNeighbourReferences();
        s.KernelColumn = 5;
    }
}

// The fine match of every unit between markers, once per interval it lies in.
void RefineBetweenMarkers(TForm1Data& f, int n) {
    auto& s = f.UnitMatch;
    const auto& o = f.OldTopsCopy;
    const auto& a = f.AcceptedTops;
    const unitcorr::TMarkerIndexes markers = Markers(s);
    for (int i = 0; i < n; ++i) {
        for (const unitcorr::TFineInterval& in : unitcorr::FineMatchIntervals(markers, i)) {
            const int u = in.Upper;
            f.CurrentUnitName = f.OldLayerNames[i];
            f.ReSearchIndex = f.CurrentLayerIndex = i;
            s.AboveMarkerOldDistance[i] = o[i] - o[u];
            s.SearchStartDepth[i] = a[u];
            if (in.Lower == unitcorr::kLastUnit) {
                s.BelowMarkerNewTop[i] = o[n - 1] - o[u] + a[u];
                s.BelowMarkerOldDistance[i] = o[n - 1] - o[i];
            } else {
                s.BelowMarkerNewTop[i] = a[in.Lower];
                s.BelowMarkerOldDistance[i] = o[in.Lower] - o[i];
            }
            f.RefineUnitTop();
            f.FinalTops[i] = f.AcceptedTops[i];
        }
    }
}

// The backward check: each range from the bottom up, every unit against the confirmed top of
// the unit below. The last unit has none and is left as it is.
void CheckRangesBackward(TForm1Data& f, int n, const std::vector<unitcorr::TCheckRange>& ranges) {
    auto& s = f.UnitMatch;
    const auto& o = f.OldTopsCopy;
    auto& fin = f.FinalTops;
    for (const unitcorr::TCheckRange& range : ranges) {
        s.UnitGroup = range.CheckGroup;
        const float tol = s.GroupThicknessTolerance[GroupSlot(s.UnitGroup)];
        const float least = s.MinGroupThickness[GroupSlot(s.UnitGroup)];
        for (int i = std::min(range.End, n - 1) - 1; i >= range.First; --i) {
            const float e1 = std::fabs((o[i + 1] - o[i]) - (fin[i + 1] - fin[i]));
            if (!(e1 > tol || fin[i + 1] - fin[i] < least || fin[i] - fin[i - 1] < least)) continue;
            f.CurrentLayerIndex = i;
            RunPlannedWalk(f, [&] { f.RecheckUnitTop(); });
            // The order tests read the confirmed top from before the recheck.
            const float e2 = std::fabs((o[i + 1] - o[i]) - (fin[i + 1] - f.AcceptedTops[i]));
            if (e2 < tol && fin[i + 1] - fin[i] > least && fin[i] - fin[i - 1] > least) fin[i] = f.AcceptedTops[i];
        }
    }
}

// The forward pass of each range, then a re-match of every unit whose latest candidate lies
// out of order.
void CheckRangesForward(TForm1Data& f, int n, const std::vector<unitcorr::TCheckRange>& ranges) {
    auto& s = f.UnitMatch;
    const auto& a = f.AcceptedTops;
    f.UnitsToCheckCount = 0;
    s.UnitGroup = 0;
    std::vector<int> units;
    for (const unitcorr::TCheckRange& range : ranges)
        for (int i = std::max(range.First, 1); i < std::min(range.End, n); ++i) units.push_back(i);
    ReadAheadUnitFiles(f, units, 2, false);
    for (const unitcorr::TCheckRange& range : ranges) {
        if (range.ForwardGroup != unitcorr::kKeepGroup) s.UnitGroup = range.ForwardGroup;
        s.ProcessRangeStart = range.First;
        s.ProcessRangeEnd = range.End;
        f.LayerKind = 2;
        f.ProcessUnitRange();
        for (int j = std::max(range.First, 1); j < std::min(range.End, n); ++j) {
            const float c = f.CandidateTops[j];
            const bool belowNext = j + 1 < n && c > a[j + 1];
            // MinUnitThickness as the vote kernel last left it.
            if (c < a[j - 1] || belowNext || c - a[j - 1] < s.MinUnitThickness) {
                f.ReSearchIndex = j;
                f.LayerKind = 2;
                f.RematchUnitFromNeighbourReferences();
            }
        }
    }
}

}  // namespace

void N26Click(TForm1Data& f) {
    const int n = UnitCount(f);
    f.UnitMatch.ReferenceFiles.Clear();  // the listings and parsed files of the last run
    StartRun(f, n);
    // Without both wells there is nothing to match; the units stay not found.
    if (f.OldWellLoaded() && f.NewWellLoaded()) {
        auto& s = f.UnitMatch;
        f.MatchMarkerUnitsFirstPass();
        MatchMarkersFromDatabase(f, n);
        s.DatabaseWindowFlag = 0;
        f.MatchFlag = 1;
        s.UnitGroup = 0;
        f.LayerKind = 2;
        // The fine matches read only the markers' tops, which they leave alone.
        RunPlannedWalk(f, [&] { RefineBetweenMarkers(f, n); });
        for (int i = 0; i < n; ++i) f.FinalTops[i] = f.AcceptedTops[i];
        s.UnitGroup = 0;
        const std::vector<unitcorr::TCheckRange> ranges = unitcorr::CheckRanges(Markers(s), n);
        CheckRangesBackward(f, n, ranges);
        CheckRangesForward(f, n, ranges);
    }
    if (n > 0) unitcorr::DropTopsAboveFirstUnit(std::span<float>(f.AcceptedTops.data(), static_cast<std::size_t>(n)));
    f.PaintBox5Click();
    f.DrawMatchedUnitBoundaries();
}

void ProcessUnitRange(TForm1Data& f) {
    auto& s = f.UnitMatch;
    ui::TCanvas& canvas = *f.PaintBox5->Canvas();
    unitcorr::SetMessageFont(canvas);
    const int n = UnitCount(f);
    const auto& o = f.OldTopsCopy;
    auto& a = f.AcceptedTops;
    auto& fin = f.FinalTops;
    for (int i = std::max(s.ProcessRangeStart, 1); i < std::min(s.ProcessRangeEnd, n); ++i) {
        unitcorr::DrawProgress(canvas, i, f.OldLayerCount);
        f.CurrentLayerIndex = i;
        f.MatchFlag = 1;
        s.SearchStartDepth[i] = fin[i - 1];
        f.ReSearchIndex = i;
        f.CurrentUnitName = f.OldLayerNames[i];
        s.DatabaseWindowFlag = 1;
        f.VoteUnitFromNeighbourReferences();
        const float tol = s.GroupThicknessTolerance[GroupSlot(s.UnitGroup)];
        const float least = s.MinGroupThickness[GroupSlot(s.UnitGroup)];
        bool fits = std::fabs((o[i] - o[i - 1]) - (a[i] - fin[i - 1])) < tol && a[i] - fin[i - 1] > least;
        // The last unit has no unit below to be expected above.
        if (i + 1 < n) {
            const float expectedBelow = o[i + 1] - o[i - 1] + a[i - 1];
            fits = fits && expectedBelow - a[i] > least && expectedBelow > a[i];
        }
        if (fits)
            fin[i] = a[i];
        else if (f.UnitsToCheckCount < f.UnitCapacity)
            f.UnitsToCheck[static_cast<std::size_t>(f.UnitsToCheckCount++)] = f.OldLayerNames[i];
        a[i] = fin[i];
    }
}

void PaintBox5Click(TForm1Data& f) {
    const int count = std::clamp(f.UnitsToCheckCount, 0, f.UnitCapacity);
    const bool flagged = f.FlaggedUnit > 0 && f.FlaggedUnit < f.LayerNameCapacity;
    unitcorr::DrawClosingMessage(*f.PaintBox5->Canvas(), flagged ? &f.OldLayerNames[f.FlaggedUnit] : nullptr,
                                 f.UnitsToCheck.data(), count);
}

void PaintBox5Paint(TForm1Data& f) {
    if (f.NewWellLoaded()) f.DrawMatchedUnitBoundaries();
}

void TForm1Data::N26Click() { ::N26Click(*this); }
void TForm1Data::ProcessUnitRange() { ::ProcessUnitRange(*this); }
void TForm1Data::PaintBox5Click() { ::PaintBox5Click(*this); }
void TForm1Data::PaintBox5Paint() { ::PaintBox5Paint(*this); }
