#pragma once
// TLayerCorrState: the members of the main window that the small-layer and the standard-layer
// correlation keep between their steps: the window measures' per-curve bests, the layer
// decision's depths and bounds, and the JC anchor. All zero at start, the window copy allocated
// zero-filled.

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/rtl/fixedtable.h"

namespace layercorr {

inline constexpr int kResultEntries = 500;  // the window's per-entry lists, entry e at e + 1
inline constexpr int kWindowRows = 1500;    // rows of the reference window

struct TLayerCorrState {
    static constexpr int WindowCopyColumns = 20;
    using WindowCopyTable = rtl::TFixedTable<float, kWindowRows, WindowCopyColumns>;
    // Entries 1..6 for RMN, RLLD, DEN, HAC, MSFL, GR; entry 0 unused.
    using CurveBests = std::array<float, 7>;
    // Candidate layers for which the decision prefers the higher new-well RMN value.
    static constexpr std::array<std::string_view, 5> HighValueLayers{"JC", "S31", "S37", "P21", "JCJC"};
    // Result entries of one run: the per-entry lists end at kResultEntries, entry e at e + 1.
    static constexpr int SmallLayerEntryCapacity = kResultEntries - 1;

    int HalfWindow = 0;  // window row facing the layer top
    float MinOldThickness = 0;
    std::array<float, kResultEntries> ThicknessUpper{}, ThicknessLower{};  // entry e at e + 1
    WindowCopyTable ReferenceWindowCopy;  // columns 0..6 as ReferenceWindow; its maxima
    // Per-curve bests of the four measures: the measure, its new-well depth and the new well's
    // RMN there.
    CurveBests PearsonBest{}, PearsonBestDepth{}, PearsonBestValue{};
    CurveBests SytdBest{}, SytdBestDepth{}, SytdBestValue{};
    CurveBests DsBest{}, DsBestDepth{}, DsBestValue{};
    CurveBests DtgmBest{}, DtgmBestDepth{}, DtgmBestValue{};
    std::array<float, 4> ResultMethodDepths{};  // Pearson, SYTD, DS, DTGm; -1 for none
    float ChosenNewDepth = 0;
    float TieBreakDepth = 0;  // the last ChooseDepthByCurveValue
    // The standard-layer-first command's anchor: JC's entry, its old-well and new-well rows and
    // its new depth, and the agreeing pairs of each main-pass entry.
    int JcResultIndex = 0, JcOldSample = 0, JcNewSample = 0;
    float JcNewDepth = 0;
    std::array<int, 300> AgreementCounts{};
    std::vector<int> UnitFilledEntries;  // the entries the last hand-over filled
};

}  // namespace layercorr
