/*
 * Holds the one set of records and variables through which loading, unit selection, matching and
 * voting hand their data to each other, and puts them back to their starting values. The large
 * tables live in static storage; as local variables they could exhaust the stack. Since there is a
 * single copy, a new reference well takes the place of the one before.
 */
#include "unitcorr/neighbour_records.h"

#include "unitcorr/neighbour_wells.h"

namespace unitcorr {

std::string OldWellRecordName, NewWellRecordName;
std::string OldWellRecordPath, NewWellRecordPath;
std::array<float, 201> PriorUnitTops{};
std::array<std::string, kUnitCapacity> VotedUnitNames;
std::array<float, kUnitCapacity> VotedUnitTops{};

std::array<std::string, kCurveNameSlots> OldWellRecordCurves, NewWellRecordCurves;
// 50000 rows of 20 floats, about 4 MB.
TReferenceRows OldWellRecordRows{};
Well OldWellRecord, NewWellRecord;
Unit OldUnitRecord, NewUnitRecord;
int OldWellLoaded = 0;
std::string UnitReadMode;
std::string Daa073Path;
std::array<std::string, kNeighbourCapacity> NeighbourWellNames;
int NeighbourWellCount = 0;
std::array<std::string, kUnitCapacity> SelectedUnitNames;
std::array<float, kUnitCapacity> SelectedUnitTops{};
int SelectedUnitCount = 0;
CONTROLVALUE MatchControl;
std::array<RESULT, 300> WellResults;
std::array<RESULTGROUP, kVoteWellCount> NeighbourResults;
int SucceededNeighbourCount = 0;
float LastMatchedDepth = 0;
int MatchUnitIndex = 0;
float MatchCost = 0;
float PriorLowBound = 0, PriorHighBound = 0;

void ResetNeighbourModuleState() {
    OldWellRecordName.clear();
    NewWellRecordName.clear();
    OldWellRecordPath.clear();
    NewWellRecordPath.clear();
    // A prior top of 0 means "not found", so after a reset matching works without prior bounds and
    // the vote may fill every unit.
    PriorUnitTops.fill(0);
    VotedUnitNames.fill({});
    VotedUnitTops.fill(0);
    OldWellRecordCurves.fill({});
    NewWellRecordCurves.fill({});
    // The well records, unit records and reference rows are not assigned in this function; they
    // are left to these two calls.
    ResetOldWellRecord();
    ResetNewWellRecord();
    OldWellLoaded = 0;
    UnitReadMode.clear();
    Daa073Path.clear();
    NeighbourWellNames.fill({});
    NeighbourWellCount = 0;
    SelectedUnitNames.fill({});
    SelectedUnitTops.fill(0);
    SelectedUnitCount = 0;
    MatchControl = CONTROLVALUE{};
    WellResults.fill(RESULT{});
    for (RESULTGROUP& r : NeighbourResults) r = RESULTGROUP{};
    SucceededNeighbourCount = 0;
    LastMatchedDepth = 0;
    MatchUnitIndex = 0;
    MatchCost = 0;
    PriorLowBound = PriorHighBound = 0;
}

}  // namespace unitcorr
