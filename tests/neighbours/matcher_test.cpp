// The window matcher on synthetic records: the shifted pair, the choice rules, "no match", and
// the same results as the plain full scan.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "neighbours/full_scan_matcher.h"
#include "neighbours/neighbour_fixtures.h"
#include "unitcorr/neighbour_matching.h"

namespace uc = unitcorr;
using neighbourtest::DepthAt;
using neighbourtest::FillRecord;
using neighbourtest::WalkCurve;

namespace {

constexpr float kStart = 950.0f;
constexpr int kRows = 2400;  // 950 to 1070 m

// Reference curves and a target holding the same curves `shift` rows deeper, with a little
// noise so that no aligned window costs exactly 0.
struct ShiftedPair {
    uc::TNeighbourPicking picking;
    ShiftedPair(int shift, float noise = 0.01f) {
        auto refCurve = [](int c) { return WalkCurve(kRows, 17u + static_cast<unsigned>(c)); };
        FillRecord(picking.OldWellRecord, kStart, kRows, refCurve);
        FillRecord(picking.NewWellRecord, kStart, kRows, [&](int c) {
            const std::vector<float> v = refCurve(c);
            std::vector<float> out(kRows);
            for (int l = 0; l < kRows; ++l) {
                const int from = std::min(std::max(l - shift, 0), kRows - 1);
                out[l] = v[from] + noise * std::sin(static_cast<float>(l * (c + 3)));
            }
            return out;
        });
        picking.MatchControl = {"1", "GR+HAC"};
        picking.SelectedUnitTops[0] = 1000.0f;
        picking.SelectedUnitCount = 1;
    }
};

// MatchUnitWindow(T, b), checked against the full scan from the same state.
float MatchChecked(uc::TNeighbourPicking& picking, float T, int b) {
    const float lastMatched = picking.LastMatchedDepth;
    const neighbourtest::TFullScanResult full = neighbourtest::FullScanMatch(picking, T, b);
    const float found = uc::MatchUnitWindow(picking, T, b);
    EXPECT_EQ(found, full.depth) << "T " << T << " b " << b << " after " << lastMatched;
    EXPECT_EQ(picking.MatchCost, full.cost) << "T " << T << " b " << b << " after " << lastMatched;
    return found;
}

}  // namespace

TEST(MatchUnitWindow, FindsAShiftedPairAtTheShift) {
    for (int shift : {40, -60, 200}) {
        ShiftedPair pair(shift);
        uc::TNeighbourPicking& picking = pair.picking;
        for (int b : {30, 50, 70}) {
            const float T = 1000.0f;
            const float found = MatchChecked(picking, T, b);
            EXPECT_FLOAT_EQ(found, DepthAt(kStart, 1000 + shift)) << "shift " << shift << " b " << b;
            EXPECT_EQ(picking.LastMatchedDepth, found);
        }
    }
}

TEST(MatchUnitWindow, MarkerPriorsBoundTheChoice) {
    // The true match lies 30 m deeper, at 1030 m.
    const struct {
        float prior;
        float low, high;  // the result lies strictly between, or is 0 when both are 0
    } cases[] = {{1010, 1005, 1015}, {0, 1029.99f, 1030.01f}, {100, 0, 0}, {1060, 0, 0}};
    for (const auto& c : cases) {
        ShiftedPair pair(600);
        uc::TNeighbourPicking& picking = pair.picking;
        picking.PriorUnitTops[0] = c.prior;
        picking.MatchUnitIndex = 0;
        for (int b : {30, 70}) {
            const float found = MatchChecked(picking, 1000.0f, b);
            if (c.high == 0) {
                EXPECT_EQ(found, 0.0f) << c.prior;
            } else {
                EXPECT_GT(found, c.low) << c.prior;
                EXPECT_LT(found, c.high) << c.prior;
            }
        }
    }
}

TEST(MatchUnitWindow, LaterUnitsFollowTheLastMatch) {
    ShiftedPair pair(100);
    uc::TNeighbourPicking& picking = pair.picking;
    const float tops[] = {1000, 1010, 1020};
    for (int i = 0; i < 3; ++i) picking.SelectedUnitTops[i] = tops[i];
    picking.SelectedUnitCount = 3;
    picking.MatchUnitIndex = 0;
    const float marker = MatchChecked(picking, 1000.0f, 50);
    EXPECT_FLOAT_EQ(marker, 1005.0f);
    for (int k = 1; k < 3; ++k) {
        picking.MatchUnitIndex = k;
        uc::SetPriorBounds(picking, k);
        const float found = MatchChecked(picking, tops[k], 50);
        EXPECT_FLOAT_EQ(found, tops[k] + 5.0f) << k;
    }
    // Past a failed match the next unit looks near 0 m and finds nothing.
    picking.LastMatchedDepth = 0;
    picking.MatchUnitIndex = 1;
    EXPECT_EQ(uc::MatchUnitWindow(picking, tops[1], 50), 0.0f);
}

TEST(MatchUnitWindow, AZeroCostNeverWinsAndTiesKeepTheShallower) {
    uc::TNeighbourPicking picking;
    // A target repeating every 400 rows, and the reference a copy of it: the aligned windows
    // cost exactly 0 and every other cost comes back each period.
    const int period = 400;
    const std::vector<float> gr = WalkCurve(period, 5), hac = WalkCurve(period, 6);
    auto periodic = [&](int c) {
        std::vector<float> v(kRows);
        for (int l = 0; l < kRows; ++l) v[l] = (c == uc::rcHAC ? hac : gr)[l % period];
        return v;
    };
    FillRecord(picking.OldWellRecord, kStart, kRows, periodic);
    FillRecord(picking.NewWellRecord, kStart, kRows, periodic);
    picking.MatchControl = {"1", "GR+HAC"};
    picking.SelectedUnitCount = 1;
    const float T = DepthAt(kStart, 1000);
    const float found = MatchChecked(picking, T, 30);
    ASSERT_GT(found, 0.0f);
    const int row = static_cast<int>(std::lround((found - kStart) / 0.05f));
    EXPECT_NE(row % period, 1000 % period) << "an aligned window (cost 0) was chosen";
    EXPECT_LT(row, 200 + period) << "an equal cost deeper down replaced the first";
}

TEST(MatchUnitWindow, NoMatchCases) {
    const struct {
        const char* what;
        float T;
        int targetRows;
        bool dropTargetHac, flatReference, flatTarget;
    } cases[] = {
        {"no row within 0.03 m", 1000.51f, kRows, false, false, false},
        {"window above the record", kStart + 1.0f, kRows, false, false, false},
        {"window below the record", DepthAt(kStart, kRows - 20), kRows, false, false, false},
        {"target of 300 rows", 1000.0f, 300, false, false, false},
        {"missing curve", 1000.0f, kRows, true, false, false},
        {"constant reference curve", 1000.0f, kRows, false, true, false},
        {"constant target curve", 1000.0f, kRows, false, false, true},
    };
    for (const auto& c : cases) {
        ShiftedPair pair(40);
        uc::TNeighbourPicking& picking = pair.picking;
        picking.NewWellRecord.SampleCount = c.targetRows;
        if (c.dropTargetHac) picking.NewWellRecord.CurvePresent[uc::rcHAC] = false;
        if (c.flatReference) picking.OldWellRecord.Columns[uc::rcGR].fill(7.0f);
        if (c.flatTarget) picking.NewWellRecord.Columns[uc::rcHAC].fill(7.0f);
        picking.LastMatchedDepth = 123;
        EXPECT_EQ(uc::MatchUnitWindow(picking, c.T, 30), 0.0f) << c.what;
        EXPECT_EQ(picking.LastMatchedDepth, 0.0f) << c.what;
        EXPECT_EQ(neighbourtest::FullScanMatch(pair.picking, c.T, 30).depth, 0.0f) << c.what;
    }
}

TEST(MatchUnitWindow, TopWithinThreeCentimetresAboveARow) {
    ShiftedPair pair(40);
    uc::TNeighbourPicking& picking = pair.picking;
    // 999.98 finds row 1000.00 (0.02 m below); 1000.00 itself is included.
    EXPECT_FLOAT_EQ(uc::MatchUnitWindow(picking, 999.98f, 30), DepthAt(kStart, 1040));
    EXPECT_EQ(uc::ReferenceRow(picking.OldWellRecord, 1000.0f), 1000);
    EXPECT_EQ(uc::ReferenceRow(picking.OldWellRecord, 999.98f), 1000);
    EXPECT_EQ(uc::ReferenceRow(picking.OldWellRecord, 1000.03f), 1001);
    EXPECT_EQ(uc::ReferenceRow(picking.OldWellRecord, 1000.51f), -1);  // 1000.55 lies 0.04 m below
}
