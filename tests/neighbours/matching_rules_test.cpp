// The matcher's fixed rules: kernel weights, row places, curve pairs, prior bounds and the
// depths each unit admits.
#include <gtest/gtest.h>

#include <string>

#include "unitcorr/neighbour_matching.h"

namespace uc = unitcorr;

// The expected weights are twice the standard normal density: 2 * 0.3989423 = 0.7978846 at 0 and 2
// * 0.2419707 = 0.4839415 at 1 and -1.
TEST(GaussianKernel, ValuesAtTheWholeArguments) {
    const struct {
        float x, g;
    } cases[] = {{0, 0.7978846f}, {1, 0.4839415f}, {-1, 0.4839415f}, {2, 0.1079819f}, {-2, 0.1079819f}, {3, 0.0088637f}};
    for (const auto& c : cases) EXPECT_NEAR(uc::GaussianKernel(c.x), c.g, 1e-7) << c.x;
}

// The argument is 3 * (b - i) / b cut toward zero, so 0 collects rows on both sides of the centre
// and gets nearly twice as many. For b = 30, row 21 gives 27 / 30 = 0, row 39 gives -27 / 30 = 0
// and row 40 gives -30 / 30 = -1. An argument of -3 would need row 60, one past the window.
TEST(GaussianKernel, RowPlacesForEachHalfWindow) {
    // Per x from 3 down to -2: the first and last window row with that argument.
    const struct {
        int b;
        int ranges[6][2];
    } cases[] = {
        {30, {{0, 0}, {1, 10}, {11, 20}, {21, 39}, {40, 49}, {50, 59}}},
        {50, {{0, 0}, {1, 16}, {17, 33}, {34, 66}, {67, 83}, {84, 99}}},
        {70, {{0, 0}, {1, 23}, {24, 46}, {47, 93}, {94, 116}, {117, 139}}},
    };
    for (const auto& c : cases) {
        for (int k = 0; k < 6; ++k) {
            const int x = 3 - k;
            for (int i = c.ranges[k][0]; i <= c.ranges[k][1]; ++i)
                EXPECT_EQ(uc::KernelArgument(c.b, i), x) << "b " << c.b << " row " << i;
        }
    }
    // b = 30: G(3) once, G(2) ten times, G(1) ten, G(0) nineteen, G(-1) ten, G(-2) ten.
    int counts[6] = {};
    // Arguments 3 down to -2 fall into slots 0 to 5; any other value would index outside the
    // array.
    for (int i = 0; i < 60; ++i) ++counts[3 - uc::KernelArgument(30, i)];
    EXPECT_EQ((std::vector<int>(counts, counts + 6)), (std::vector<int>{1, 10, 10, 19, 10, 10}));
}

// The order of the names in the text does not change the pair, so "RMN+HAC" and "HAC+RMN" give the
// same a and b. Case does matter: "gr+rxo" is not recognised and, like an empty text, falls back
// to GR and HAC.
TEST(CurvePair, TextsNameTheComparedCurves) {
    const struct {
        const char* text;
        int a, b;
    } cases[] = {
        {"HAC+RMN", uc::rcHAC, uc::rcRMN}, {"RMN+HAC", uc::rcHAC, uc::rcRMN}, {"GR+HAC", uc::rcGR, uc::rcHAC},
        {"HAC+GR", uc::rcGR, uc::rcHAC},   {"RXO+RMN", uc::rcRXO, uc::rcRMN}, {"RMN+RXO", uc::rcRXO, uc::rcRMN},
        {"RXO+GR", uc::rcGR, uc::rcRXO},   {"GR+RXO", uc::rcGR, uc::rcRXO},   {"RMN+GR", uc::rcGR, uc::rcRMN},
        {"GR+RMN", uc::rcGR, uc::rcRMN},   {"gr+rxo", uc::rcGR, uc::rcHAC},   {"", uc::rcGR, uc::rcHAC},
    };
    for (const auto& c : cases) {
        const uc::TCurvePair p = uc::CurvePairOf(c.text);
        EXPECT_EQ(p.a, c.a) << c.text;
        EXPECT_EQ(p.b, c.b) << c.text;
    }
}

TEST(PriorBounds, FromTheFoundNeighbourTops) {
    uc::TNeighbourPicking picking;
    picking.SelectedUnitTops = {};
    const float tops[] = {1000, 1010, 1025, 1045};
    for (int i = 0; i < 4; ++i) picking.SelectedUnitTops[i] = tops[i];
    picking.SelectedUnitCount = 4;
    const struct {
        const char* what;
        int k;
        float above, self, below, low, high;
    } cases[] = {
        {"both found", 1, 1100, 0, 1130, 1105, 1122.5f},
        {"only above", 1, 1100, 0, 0, 1105, 1117.5f},
        {"only below", 1, 0, 0, 1130, 1110, 1122.5f},
        {"neither", 1, 0, 0, 0, 0, 0},
        {"unit found", 1, 1100, 1112, 1130, 0, 0},
        {"marker", 0, 0, 0, 1130, 0, 0},
        // The last unit: its next top stands in as 1045 + 20.
        {"last unit, only above", 3, 1150, 0, 0, 1160, 1150 + 40 - 10},
    };
    for (const auto& c : cases) {
        picking.PriorUnitTops.fill(0);
        if (c.k >= 1) picking.PriorUnitTops[c.k - 1] = c.above;
        picking.PriorUnitTops[c.k] = c.self;
        picking.PriorUnitTops[c.k + 1] = c.below;
        uc::SetPriorBounds(picking, c.k);
        EXPECT_FLOAT_EQ(picking.PriorLowBound, c.low) << c.what;
        EXPECT_FLOAT_EQ(picking.PriorHighBound, c.high) << c.what;
    }
    EXPECT_FLOAT_EQ(uc::NextSelectedTop(picking, 3), 1065);
    EXPECT_FLOAT_EQ(uc::NextSelectedTop(picking, 1), 1025);
}

TEST(AdmittedDepths, MarkerAndLaterUnits) {
    uc::TNeighbourPicking picking;
    const float tops[] = {990, 1000, 1010};
    for (int i = 0; i < 3; ++i) picking.SelectedUnitTops[i] = tops[i];
    picking.SelectedUnitCount = 3;
    const struct {
        const char* what;
        int k;
        float prior0, low, high, lastMatched;
        float depth;
        bool admitted;
    } cases[] = {
        {"prior 1010", 0, 1010, 0, 0, 0, 1005.0f, false},
        {"prior 1010", 0, 1010, 0, 0, 0, 1005.05f, true},
        {"prior 1010", 0, 1010, 0, 0, 0, 1014.95f, true},
        {"prior 1010", 0, 1010, 0, 0, 0, 1015.0f, false},
        {"prior 0", 0, 0, 0, 0, 0, 200.0f, true},
        {"prior 0", 0, 0, 0, 0, 0, 1049.95f, true},
        {"prior 0", 0, 0, 0, 0, 0, 1050.0f, false},
        {"prior 100", 0, 100, 0, 0, 0, 1000.0f, false},
        {"prior 100", 0, 100, 0, 0, 0, 100.0f, false},
        {"prior 1048", 0, 1048, 0, 0, 0, 1050.5f, false},
        // k >= 1 without bounds: last + 0.3 (T1 - T0) < D < last + 0.8 (T2 - T0).
        {"after last", 1, 0, 0, 0, 1000, 1003.0f, false},
        {"after last", 1, 0, 0, 0, 1000, 1003.05f, true},
        {"after last", 1, 0, 0, 0, 1000, 1015.95f, true},
        {"after last", 1, 0, 0, 0, 1000, 1016.0f, false},
        {"bounds", 1, 0, 1100, 1120, 1000, 1100.0f, false},
        {"bounds", 1, 0, 1100, 1120, 1000, 1110.0f, true},
        {"bounds", 1, 0, 1100, 1120, 1000, 1120.0f, false},
        // The last unit: T2 + (T2 - T1) = 1020 stands in for the next top: 1013 < D < 1026.
        {"last unit", 2, 0, 0, 0, 1010, 1025.95f, true},
        {"last unit", 2, 0, 0, 0, 1010, 1026.0f, false},
    };
    for (const auto& c : cases) {
        picking.MatchUnitIndex = c.k;
        picking.PriorUnitTops[0] = c.prior0;
        picking.PriorLowBound = c.low;
        picking.PriorHighBound = c.high;
        picking.LastMatchedDepth = c.lastMatched;
        EXPECT_EQ(uc::AdmittedDepths(picking).Contains(c.depth), c.admitted) << c.what << " at " << c.depth;
    }
}
