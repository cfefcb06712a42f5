#pragma once
// Matching one reference unit's top into the target well: a window of two normalised curves
// around the top slid over the target, each row's squared differences weighted by a Gaussian
// of the row's place; and the driver that matches every unit from the marker down with three
// window lengths.

#include <string_view>

#include "unitcorr/neighbour_picking.h"

namespace unitcorr {

float GaussianKernel(float x);
// The kernel argument of window row i for a half window of b rows: 3 (b - i) / b, truncated.
inline int KernelArgument(int b, int i) { return 3 * (b - i) / b; }

// The two record columns that a curve-pair text compares (GR and HAC for an unknown text).
struct TCurvePair {
    int a, b;
};
TCurvePair CurvePairOf(std::string_view curvePair);

// Target rows of the first and last position scanned.
inline constexpr int kFirstScanRow = 200;
inline int LastScanRow(const Well& target) { return target.SampleCount - 101; }

// The open depth interval a unit's top may take in the target, from MatchUnitIndex, the prior
// bounds, LastMatchedDepth, SelectedUnitTops and PriorUnitTops.
struct TDepthInterval {
    double low, high;
    bool Contains(float depth) const { return low < depth && depth < high; }
};
TDepthInterval AdmittedDepths(const TNeighbourPicking& picking);

// The selected unit after k's top; past the last one, the last top plus the last thickness.
float NextSelectedTop(const TNeighbourPicking& picking, int k);
// PriorLowBound and PriorHighBound for selected unit k.
void SetPriorBounds(TNeighbourPicking& picking, int k);

// The first reference row at or less than 0.03 m below `top`, or -1.
int ReferenceRow(const Well& reference, float top);

// The target depth of the best window for the reference top T with half window b, or 0 ("no
// match") when no admitted position qualifies, the reference has no row at T or its window
// leaves the record, or a compared curve is missing or constant in the reference window.
// Sets LastMatchedDepth to the result and MatchCost. Only admitted positions are costed.
float MatchUnitWindow(TNeighbourPicking& picking, float T, int b);
// The target's window ranges are kept from call to call; forget them when the target changes.
void ForgetTargetRanges(TNeighbourPicking& picking);

// Matches the selected units of the reference in OldWellRecord with b = 30, 50 and 70 and,
// when the marker agrees, appends the depths to NeighbourResults.
void MatchUnitsThreeWindows(TNeighbourPicking& picking);

// Does nothing: the matching step of the single-pair run.
void MatchPairPlaceholder();

}  // namespace unitcorr
