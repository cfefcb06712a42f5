#pragma once
// TNeighbourPicking: the state of the neighbour-well unit-top picking, held by the main window
// and handed to the loads, the matcher and the vote. The standard-layer correlation sets the
// wells' names and paths and the prior tops before it starts the picking, and reads the voted
// tops back. A fresh value is the state at start-up: zeros and empty texts, the big tables
// allocated zero-filled.

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/rtl/fixedtable.h"
#include "unitcorr/neighbour_records.h"

namespace unitcorr {

inline constexpr int kReferenceRowCapacity = 50000;
inline constexpr int kWellResultCapacity = 300;
inline constexpr int kPriorUnitTopEntries = 201;

// Largest and smallest value of each target window of one curve and half window, by position.
struct TWindowRanges {
    std::vector<float> largest, smallest;  // index p - the first scanned row
};

struct TNeighbourPicking {
    using TReferenceRows = rtl::TFixedTable<float, kReferenceRowCapacity, kCurveNameSlots>;

    // ---- Shared with the standard-layer correlation ----
    // LA file names (with extension until BitBtn6Click cuts it) and full LA paths.
    std::string OldWellRecordName, NewWellRecordName;
    std::string OldWellRecordPath, NewWellRecordPath;
    // Entry m: the new-well top of the m-th unit from the marker down, 0 when not found.
    std::array<float, kPriorUnitTopEntries> PriorUnitTops{};
    std::array<std::string, kUnitCapacity> VotedUnitNames;
    std::array<float, kUnitCapacity> VotedUnitTops{};

    // ---- The picking's own state ----
    std::array<std::string, kCurveNameSlots> OldWellRecordCurves, NewWellRecordCurves;
    TReferenceRows OldWellRecordRows;  // a reference load's rounded samples
    Well OldWellRecord, NewWellRecord;
    Unit OldUnitRecord, NewUnitRecord;
    int OldWellLoaded = 0;  // 1 when the last reference load opened its file
    std::string UnitReadMode;  // "S" or "T"
    std::string Daa073Path;
    std::array<std::string, kNeighbourCapacity> NeighbourWellNames;
    int NeighbourWellCount = 0;
    std::array<std::string, kUnitCapacity> SelectedUnitNames;
    std::array<float, kUnitCapacity> SelectedUnitTops{};
    int SelectedUnitCount = 0;
    CONTROLVALUE MatchControl;
    std::vector<RESULT> WellResults = std::vector<RESULT>(kWellResultCapacity);
    std::array<RESULTGROUP, kVoteWellCount> NeighbourResults;
    int SucceededNeighbourCount = 0;
    float LastMatchedDepth = 0;
    int MatchUnitIndex = 0;
    float MatchCost = 0;
    float PriorLowBound = 0, PriorHighBound = 0;
    // The target's window ranges by (half window, column), kept while the target stays.
    std::map<std::pair<int, int>, TWindowRanges> TargetWindowRanges;
};

}  // namespace unitcorr
