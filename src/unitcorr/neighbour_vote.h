#pragma once
// Agreement of a neighbour's marker depths, and the vote over the nine depths per unit of three
// neighbours.

#include <array>

namespace unitcorr {

struct TNeighbourPicking;

inline constexpr int kVoteCells = 9;

// Three real matches (above 0) within 2 m of each other.
bool MarkerAgrees(float d30, float d50, float d70);

// The candidate above 100 m with the most other candidates above 100 m less than 0.5 m from it,
// provided there are at least four; the first on a tie. 0 without a winner.
float VoteCells(const std::array<float, kVoteCells>& cells);

// VotedUnitNames and VotedUnitTops from the three NeighbourResults: rows of the first, the
// others paired with it by label; only rows whose prior top is below 100 get a voted top.
void VoteUnitTops(TNeighbourPicking& picking);

}  // namespace unitcorr
