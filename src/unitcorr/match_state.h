#pragma once
// TUnitMatchState: the members of the main window that the unit correlation's window-shape
// kernels, its marker first pass and its fine matching keep between calls. Plain values, all
// zero at start, but for the layer-database stages' caches; a member that a stage does not
// write keeps its earlier value.

#include <array>

#include "unitcorr/reference_window_file.h"

namespace unitcorr {

inline constexpr int kUnitEntries = 500;        // per-unit lists
inline constexpr int kKernelWindowRows = 1500;  // rows of a reference or candidate window
inline constexpr int kMeasureCount = 5;         // M1 .. M5, stored at 0 .. 4
inline constexpr int kWindowColumnCount = 7;    // 0 depth, 1 RMN, 2 RLLD, 3 DEN, 4 HAC, 5 MSFL, 6 GR
// The re-match's depth list: entries 1 .. 300, five per kernel run of up to 15 files × 4 columns.
inline constexpr int kCandidateDepthEntries = 301;

struct TUnitMatchState {
    using UnitFloats = std::array<float, kUnitEntries>;
    using UnitInts = std::array<int, kUnitEntries>;
    using Measures = std::array<float, kMeasureCount>;

    // ---- Command parameters and interval state ----
    int KernelColumn = 0;
    int DatabaseWindowFlag = 0;
    float AgreementWindow = 0;
    float MinUnitThickness = 0;
    std::array<float, 3> GroupThicknessTolerance{};
    std::array<float, 3> MinGroupThickness{};  // smallest new-well thickness of each group
    int UnitGroup = 0;
    int ProcessRangeStart = 0, ProcessRangeEnd = 0;  // units of the forward pass's range
    int S11Index = 0, JcIndex = 0, S37Index = 0, P27aIndex = 0, G110bIndex = 0, G120Index = 0;
    // Interval frame of a unit between markers.
    UnitFloats AboveMarkerOldDistance{}, SearchStartDepth{}, BelowMarkerNewTop{}, BelowMarkerOldDistance{};

    // ---- Window frame of each unit (marker first pass) ----
    UnitFloats UnitWindowTop{}, UnitWindowBottom{}, UnitMarginAbove{}, UnitMarginBelow{};
    UnitInts ReferenceSampleCount{};  // window length in old-well samples
    UnitInts UnitSpanRows{};          // window length in new-well samples
    // Rows of the new well where the fine match's candidate windows begin and end.
    UnitInts SearchStartRow{}, SearchEndRow{};

    // ---- Reference from a window file (DatabaseWindowFlag 1) ----
    UnitInts ReferenceTopRow{};           // the top's row inside the file's window
    UnitInts ReferenceSampleCountCopy{};  // the file's sample count n
    int ReferenceFileCount = 0;
    // Start and end rows of the re-match's and the marker match's searches.
    UnitInts RematchStartRow{}, RematchEndRow{}, MarkerStartRow{}, MarkerEndRow{};

    // ---- Reference side of a kernel run ----
    std::array<float, kKernelWindowRows> KernelColumnValues{};
    std::array<float, kKernelWindowRows> ReferenceAngles{};
    float ReferenceColumnMax = 0;
    // The reference window's row WindowRowCount holds the well's next sample (the last slope
    // reads it); otherwise the last slope repeats the one before.
    bool ReferenceNextRowValid = false;

    // ---- Candidate side ----
    int TopOffsetRows = 0;
    int CandidateTopRow = 0, CandidateEndRow = 0;

    // ---- Bests ----
    Measures MeasureBest{}, MeasureBestDepths{};
    std::array<Measures, kWindowColumnCount> RefineColumnDepths{};  // [kernel column][measure]
    float RefineChoice = 0, RefinePrevious = 0;
    std::array<Measures, kWindowColumnCount> MarkerColumnDepths{};
    float MarkerChoice = 0, MarkerChoiceDistance = 0;
    // DatabaseRematchKernel, across the files of one re-match.
    Measures RematchBest{};
    float RematchMisfit = 0;
    std::array<float, kCandidateDepthEntries> CandidateDepthList{};  // entries 1 .. CandidateCounts[0]
    // MarkerDatabaseKernel, across the files of one marker.
    Measures MarkerBest{};
    float MarkerResult = 0;
    int MarkerAgreeCount = 0;

    // ---- The layer-database stages ----
    // Header of the last window file read for each unit: window start, end and the unit's top.
    UnitFloats WindowFileStart{}, WindowFileEnd{}, WindowFileTop{};
    std::array<float, 3> GroupMarkerDistanceTolerance{};
    // The marker match's anchor row (the reference marker's top) and old distance to it.
    UnitInts MarkerAnchorRow{};
    UnitFloats MarkerOldDistance{};
    int JcTopRow = 0;
    // The folder listings and parsed window files of one correlation (not a plain value: it
    // holds what the stages read from the layer database until cleared).
    TReferenceFileCache ReferenceFiles;
};

}  // namespace unitcorr
