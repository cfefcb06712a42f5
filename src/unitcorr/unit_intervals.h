#pragma once
// The intervals of the unit correlation: which marker bounds each unit's fine match, and which
// ranges of units the backward check and the forward pass work through, from the six marker
// indexes (0 for a marker the first pass did not find).

#include <vector>

namespace unitcorr {

struct TMarkerIndexes {
    int S11 = 0, Jc = 0, S37 = 0, P27a = 0, G110b = 0, G120 = 0;
};

// Lower reference of an interval that runs to the last unit.
inline constexpr int kLastUnit = -1;

// One fine match of a unit: between the upper marker and the lower reference.
struct TFineInterval {
    int Upper = 0;
    int Lower = kLastUnit;  // a marker's index, or kLastUnit
};

// The fine matches of unit i, in the table's order; a unit can lie in two intervals.
std::vector<TFineInterval> FineMatchIntervals(const TMarkerIndexes& m, int i);

// A range of units [First, End) of the backward check and the forward pass, with the unit group
// each sets; kKeepGroup leaves the forward pass's group as the range before set it.
inline constexpr int kKeepGroup = -1;
struct TCheckRange {
    int First = 0, End = 0;
    int CheckGroup = 0, ForwardGroup = 0;
};

// The ranges whose conditions hold for n units, in the table's order.
std::vector<TCheckRange> CheckRanges(const TMarkerIndexes& m, int n);

}  // namespace unitcorr
