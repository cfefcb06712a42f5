/*
 * Checks that a neighbour's marker depths agree and reduces the nine depths of each unit to one
 * voted top. VoteUnitTops gathers three cells per neighbour, pairing the neighbours by unit label,
 * and VoteCells picks the winner.
 */
#include "unitcorr/neighbour_vote.h"

#include <cmath>

#include "unitcorr/neighbour_picking.h"

namespace unitcorr {

bool MarkerAgrees(float d30, float d50, float d70) {
    if (!(d30 > 0 && d50 > 0 && d70 > 0)) return false;
    // All three pairs are tested: 1200, 1201.5 and 1203 fail because the outer two lie 3 m apart.
    return std::fabs(d30 - d50) <= 2 && std::fabs(d30 - d70) <= 2 && std::fabs(d70 - d50) <= 2;
}

float VoteCells(const std::array<float, kVoteCells>& cells) {
    int bestCount = 3;  // a winner needs four others
    float winner = 0;
    for (int n = 0; n < kVoteCells; ++n) {
        const float v = cells[n];
        if (!(v > 100)) continue;
        int count = 0;
        for (int m = 0; m < kVoteCells; ++m)
            if (m != n && cells[m] > 100 && std::fabs(cells[m] - v) < 0.5) ++count;
        if (count > bestCount) {
            bestCount = count;
            winner = v;
        }
    }
    return winner;
}

void VoteUnitTops(TNeighbourPicking& picking) {
    const RESULTGROUP& first = picking.NeighbourResults[0];
    for (int j = 0; j < kUnitCapacity; ++j) {
        std::array<float, kVoteCells> cells{};
        for (int w = 0; w < kWindowCount; ++w) cells[w] = first.Depths[j][w];
        for (int n = 1; n < kVoteWellCount; ++n) {
            const RESULTGROUP& other = picking.NeighbourResults[n];
            for (int s = 0; s < kUnitCapacity; ++s) {
                if (other.UnitNames[s] != first.UnitNames[j]) continue;
                // Neighbour 2 fills cells 6 to 8. A label it lacks leaves them 0, which VoteCells
                // ignores.
                for (int w = 0; w < kWindowCount; ++w) cells[3 * n + w] = other.Depths[s][w];
                break;
            }
        }
        picking.VotedUnitNames[j] = first.UnitNames[j];
        // Other rows keep the voted top they had.
        if (picking.PriorUnitTops[j] < 100) picking.VotedUnitTops[j] = VoteCells(cells);
    }
}

}  // namespace unitcorr
