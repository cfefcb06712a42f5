#pragma once
// The window matcher as a plain full scan: every target position from row 200 is costed with
// all four curves normalised, then the admitted ones compete. The optimised matcher must give
// the same depth and cost.

namespace unitcorr {
struct TNeighbourPicking;
}

namespace neighbourtest {

struct TFullScanResult {
    float depth;  // 0 for no match
    float cost;   // MatchCost; 0 for no match
};

TFullScanResult FullScanMatch(const unitcorr::TNeighbourPicking& picking, float T, int b);

}  // namespace neighbourtest
