// The marker agreement and the vote over three neighbours' depths.
#include <gtest/gtest.h>

#include "unitcorr/neighbour_picking.h"
#include "unitcorr/neighbour_vote.h"

namespace uc = unitcorr;

TEST(MarkerAgrees, ThreeRealMatchesWithinTwoMetres) {
    const struct {
        float a, b, c;
        bool agrees;
    } cases[] = {
        {1000.0f, 1002.0f, 1001.0f, true},  {1000.0f, 1002.1f, 1001.0f, false}, {1002.0f, 1000.0f, 1001.0f, true},
        {1001.0f, 1000.0f, 1002.1f, false}, {0, 0, 0, false},                   {1000.0f, 0, 1000.0f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(uc::MarkerAgrees(c.a, c.b, c.c), c.agrees) << c.a << " " << c.b << " " << c.c;
}

TEST(VoteCells, FiveOfNineWithinHalfAMetre) {
    const struct {
        const char* what;
        std::array<float, uc::kVoteCells> cells;
        float winner;
    } cases[] = {
        {"five agree", {1201.2f, 1201.3f, 1201.1f, 1201.4f, 1201.0f, 1250.0f, 0, 0, 0}, 1201.2f},
        {"four agree", {1201.2f, 1201.3f, 1201.1f, 1201.4f, 1250.0f, 1260.0f, 0, 0, 0}, 0},
        {"no candidates", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        // Values of 100 or less are no candidates, however close.
        {"shallow cells", {99, 99.1f, 99.2f, 99.3f, 99.4f, 0, 0, 0, 0}, 0},
        // Exactly 0.5 apart does not count.
        {"half a metre", {1200.0f, 1200.5f, 1200.5f, 1200.5f, 1201.0f, 1201.0f, 0, 0, 0}, 0},
        // Equal counts: the earlier cell wins.
        {"tie", {1250.0f, 1300.1f, 1300.2f, 1300.3f, 1300.4f, 1300.45f, 1300.0f, 0, 0}, 1300.1f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(uc::VoteCells(c.cells), c.winner) << c.what;
}

TEST(VoteUnitTops, PairsRowsByLabelAndSkipsFoundUnits) {
    uc::TNeighbourPicking picking;
    // Neighbour 0 lists S1, S2, S3; neighbour 1 lists them in another order; neighbour 2 lacks S3.
    const char* names0[] = {"JCJC", "S21", "S22"};
    const char* names1[] = {"S22", "JCJC", "S21"};
    const char* names2[] = {"JCJC", "S21"};
    const float depth[] = {1000.0f, 1010.0f, 1020.0f};
    for (int u = 0; u < 3; ++u) {
        picking.NeighbourResults[0].UnitNames[u] = names0[u];
        picking.NeighbourResults[0].Depths[u] = {depth[u], depth[u] + 0.1f, depth[u] + 0.2f};
    }
    const int order1[] = {2, 0, 1};
    for (int s = 0; s < 3; ++s) {
        picking.NeighbourResults[1].UnitNames[s] = names1[s];
        const float d = depth[order1[s]];
        picking.NeighbourResults[1].Depths[s] = {d + 0.3f, d, d - 0.1f};
    }
    for (int s = 0; s < 2; ++s) {
        picking.NeighbourResults[2].UnitNames[s] = names2[s];
        picking.NeighbourResults[2].Depths[s] = {depth[s], depth[s], depth[s]};
    }
    picking.PriorUnitTops[1] = 1009.0f;  // S21 was found already
    uc::VoteUnitTops(picking);
    EXPECT_EQ(picking.VotedUnitNames[0], "JCJC");
    EXPECT_EQ(picking.VotedUnitNames[2], "S22");
    EXPECT_EQ(picking.VotedUnitNames[3], "");
    EXPECT_FLOAT_EQ(picking.VotedUnitTops[0], 1000.0f);  // nine cells, the first with most neighbours
    EXPECT_FLOAT_EQ(picking.VotedUnitTops[1], 0.0f);     // prior above 100
    EXPECT_FLOAT_EQ(picking.VotedUnitTops[2], 1020.0f);  // six cells: three plus the paired three
    EXPECT_FLOAT_EQ(picking.VotedUnitTops[3], 0.0f);
}
