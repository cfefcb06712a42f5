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
    neighbourtest::NeighbourStateReset state;
    ShiftedPair(int shift, float noise = 0.01f) {
        auto refCurve = [](int c) { return WalkCurve(kRows, 17u + static_cast<unsigned>(c)); };
        FillRecord(uc::OldWellRecord, kStart, kRows, refCurve);
        FillRecord(uc::NewWellRecord, kStart, kRows, [&](int c) {
            const std::vector<float> v = refCurve(c);
            std::vector<float> out(kRows);
            for (int l = 0; l < kRows; ++l) {
                const int from = std::min(std::max(l - shift, 0), kRows - 1);
                out[l] = v[from] + noise * std::sin(static_cast<float>(l * (c + 3)));
            }
            return out;
        });
        uc::MatchControl = {"1", "GR+HAC"};
        uc::SelectedUnitTops[0] = 1000.0f;
        uc::SelectedUnitCount = 1;
    }
};

// MatchUnitWindow(T, b), checked against the full scan from the same state.
float MatchChecked(float T, int b) {
    const float lastMatched = uc::LastMatchedDepth;
    const neighbourtest::TFullScanResult full = neighbourtest::FullScanMatch(T, b);
    const float found = uc::MatchUnitWindow(T, b);
    EXPECT_EQ(found, full.depth) << "T " << T << " b " << b << " after " << lastMatched;
    EXPECT_EQ(uc::MatchCost, full.cost) << "T " << T << " b " << b << " after " << lastMatched;
    return found;
}

}  // namespace

TEST(MatchUnitWindow, FindsAShiftedPairAtTheShift) {
    for (int shift : {40, -60, 200}) {
        ShiftedPair pair(shift);
        for (int b : {30, 50, 70}) {
            const float T = 1000.0f;
            const float found = MatchChecked(T, b);
            EXPECT_FLOAT_EQ(found, DepthAt(kStart, 1000 + shift)) << "shift " << shift << " b " << b;
            EXPECT_EQ(uc::LastMatchedDepth, found);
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
        uc::PriorUnitTops[0] = c.prior;
        uc::MatchUnitIndex = 0;
        for (int b : {30, 70}) {
            const float found = MatchChecked(1000.0f, b);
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
    const float tops[] = {1000, 1010, 1020};
    for (int i = 0; i < 3; ++i) uc::SelectedUnitTops[i] = tops[i];
    uc::SelectedUnitCount = 3;
    uc::MatchUnitIndex = 0;
    const float marker = MatchChecked(1000.0f, 50);
    EXPECT_FLOAT_EQ(marker, 1005.0f);
    for (int k = 1; k < 3; ++k) {
        uc::MatchUnitIndex = k;
        uc::SetPriorBounds(k);
        const float found = MatchChecked(tops[k], 50);
        EXPECT_FLOAT_EQ(found, tops[k] + 5.0f) << k;
    }
    // Past a failed match the next unit looks near 0 m and finds nothing.
    uc::LastMatchedDepth = 0;
    uc::MatchUnitIndex = 1;
    EXPECT_EQ(uc::MatchUnitWindow(tops[1], 50), 0.0f);
}

TEST(MatchUnitWindow, AZeroCostNeverWinsAndTiesKeepTheShallower) {
    neighbourtest::NeighbourStateReset state;
    // A target repeating every 400 rows, and the reference a copy of it: the aligned windows
    // cost exactly 0 and every other cost comes back each period.
    const int period = 400;
    const std::vector<float> gr = WalkCurve(period, 5), hac = WalkCurve(period, 6);
    auto periodic = [&](int c) {
        std::vector<float> v(kRows);
        for (int l = 0; l < kRows; ++l) v[l] = (c == uc::rcHAC ? hac : gr)[l % period];
        return v;
    };
    FillRecord(uc::OldWellRecord, kStart, kRows, periodic);
    FillRecord(uc::NewWellRecord, kStart, kRows, periodic);
    uc::MatchControl = {"1", "GR+HAC"};
    uc::SelectedUnitCount = 1;
    const float T = DepthAt(kStart, 1000);
    const float found = MatchChecked(T, 30);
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
        uc::NewWellRecord.SampleCount = c.targetRows;
        if (c.dropTargetHac) uc::NewWellRecord.CurvePresent[uc::rcHAC] = false;
        if (c.flatReference) uc::OldWellRecord.Columns[uc::rcGR].fill(7.0f);
        if (c.flatTarget) uc::NewWellRecord.Columns[uc::rcHAC].fill(7.0f);
        uc::LastMatchedDepth = 123;
        EXPECT_EQ(uc::MatchUnitWindow(c.T, 30), 0.0f) << c.what;
        EXPECT_EQ(uc::LastMatchedDepth, 0.0f) << c.what;
        EXPECT_EQ(neighbourtest::FullScanMatch(c.T, 30).depth, 0.0f) << c.what;
    }
}

TEST(MatchUnitWindow, TopWithinThreeCentimetresAboveARow) {
    ShiftedPair pair(40);
    // 999.98 finds row 1000.00 (0.02 m below); 1000.00 itself is included.
    EXPECT_FLOAT_EQ(uc::MatchUnitWindow(999.98f, 30), DepthAt(kStart, 1040));
    EXPECT_EQ(uc::ReferenceRow(uc::OldWellRecord, 1000.0f), 1000);
    EXPECT_EQ(uc::ReferenceRow(uc::OldWellRecord, 999.98f), 1000);
    EXPECT_EQ(uc::ReferenceRow(uc::OldWellRecord, 1000.03f), 1001);
    EXPECT_EQ(uc::ReferenceRow(uc::OldWellRecord, 1000.51f), -1);  // 1000.55 lies 0.04 m below
}
