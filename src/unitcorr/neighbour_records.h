#pragma once
// The neighbour-well unit-top picking: its records and the module state it shares with the
// standard-layer correlation. The target well ("T") and one reference well at a time ("S") are
// held in records of their own; the main window's tables are never used for them.

#include <array>
#include <string>

namespace unitcorr {

inline constexpr int kWellRecordRows = 20000;
inline constexpr int kWellRecordColumns = 7;  // 0 depth, 1 GR, 2 unused, 3 HAC, 4 RMN, 5 RLLD, 6 RXO
inline constexpr int kUnitCapacity = 200;
inline constexpr int kUnitReadRows = 300;
inline constexpr int kNeighbourCapacity = 20;
inline constexpr int kCurveNameSlots = 20;
inline constexpr int kReferenceRowColumns = 14;  // columns of a reference load that reach its record
inline constexpr int kVoteWellCount = 3;
inline constexpr int kWindowCount = 3;  // half windows of 30, 50 and 70 samples

// The folder of the neighbour wells' LA files ("<lower-case name>.la").
inline constexpr const char* kNeighbourCurveFolder = "D:\\Tessmark\\曲线\\";

enum TRecordCurve : int { rcDepth = 0, rcGR = 1, rcHAC = 3, rcRMN = 4, rcRLLD = 5, rcRXO = 6 };

// One well's curves for the matcher.
struct Well {
    int SampleCount = 0;  // rows read
    int FirstDepth = 0;
    int LastDepth = 0;
    float Step = 0;
    std::array<std::string, kCurveNameSlots> CurveNames;
    std::array<std::array<float, kWellRecordRows>, kWellRecordColumns> Columns{};
    // Whether the file holds the curve of each column; a missing curve's column stays 0.
    std::array<bool, kWellRecordColumns> CurvePresent{};
};

// One well's units, top to bottom.
struct Unit {
    int Count = 0;
    std::array<std::string, kUnitCapacity> Names;  // Yczmc followed by Dymc
    std::array<float, kUnitCapacity> Tops{};
    std::array<int, kUnitCapacity> Samples{};
};

struct CONTROLVALUE {
    std::string Flag;
    std::string CurvePair;  // the two curves the matcher compares, e.g. "GR+HAC"
};

// One neighbour that counted: per selected unit the target depths of the three windows.
struct RESULTGROUP {
    std::array<std::string, kUnitCapacity> UnitNames;
    std::array<std::array<float, kWindowCount>, kUnitCapacity> Depths{};
};

struct RESULT_SINGLE {
    std::string Name;
    std::array<std::string, 10> Items;
};

struct RESULT {
    std::string WellName;
    std::array<RESULT_SINGLE, 3> Singles;
    int ResultFlag = 0;
};

// ---- Shared with the standard-layer correlation ----
// LA file names (with extension until BitBtn6Click cuts it) and full LA paths.
extern std::string OldWellRecordName, NewWellRecordName;
extern std::string OldWellRecordPath, NewWellRecordPath;
// Entry m: the new-well top of the m-th unit from the marker down, 0 when not found.
extern std::array<float, 201> PriorUnitTops;
extern std::array<std::string, kUnitCapacity> VotedUnitNames;
extern std::array<float, kUnitCapacity> VotedUnitTops;

// ---- The picking's own state ----
extern std::array<std::string, kCurveNameSlots> OldWellRecordCurves, NewWellRecordCurves;
using TReferenceRows = std::array<std::array<float, kCurveNameSlots>, 50000>;
extern TReferenceRows OldWellRecordRows;  // a reference load's rounded samples
extern Well OldWellRecord, NewWellRecord;
extern Unit OldUnitRecord, NewUnitRecord;
extern int OldWellLoaded;  // 1 when the last reference load opened its file
extern std::string UnitReadMode;  // "S" or "T"
extern std::string Daa073Path;
extern std::array<std::string, kNeighbourCapacity> NeighbourWellNames;
extern int NeighbourWellCount;
extern std::array<std::string, kUnitCapacity> SelectedUnitNames;
extern std::array<float, kUnitCapacity> SelectedUnitTops;
extern int SelectedUnitCount;
extern CONTROLVALUE MatchControl;
extern std::array<RESULT, 300> WellResults;
extern std::array<RESULTGROUP, kVoteWellCount> NeighbourResults;
extern int SucceededNeighbourCount;
extern float LastMatchedDepth;
extern int MatchUnitIndex;
extern float MatchCost;
extern float PriorLowBound, PriorHighBound;

// Puts every item above back as it stands at start-up.
void ResetNeighbourModuleState();

}  // namespace unitcorr
