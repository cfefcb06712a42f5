// The kernels' arithmetic on hand-made windows: smoothing, the slope scale, the five measures,
// the screening thresholds, and depth to row.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "unitcorr/depth_rows.h"
#include "unitcorr/kernel_fixture.h"
#include "unitcorr/window_kernels.h"

namespace {

using unitcorr::TKernelWindow;

struct SmoothCase {
    std::vector<float> in, out;
};

class Smoothing : public testing::TestWithParam<SmoothCase> {};

TEST_P(Smoothing, KeepsTheFirstAndLastTwoValuesRaw) {
    const SmoothCase& c = GetParam();
    TKernelWindow rows;
    std::vector<float> buffer(c.in.size() + 2);
    for (std::size_t k = 0; k < c.in.size(); ++k) buffer[k] = rows[k][4] = c.in[k];
    unitcorr::SmoothColumnFivePoint(rows, static_cast<int>(c.in.size()), 4, buffer.data());
    for (std::size_t k = 0; k < c.out.size(); ++k) {
        EXPECT_EQ(rows[k][4], c.out[k]) << k;
        EXPECT_EQ(buffer[k], c.out[k]) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Smoothing,
    testing::Values(SmoothCase{{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},  // a ramp is its own mean
                    SmoothCase{{7, 0, 9, 1}, {7, 0, 9, 1}},              // four rows stay unchanged
                    SmoothCase{{0, 0, 5, 0, 0}, {0, 0, 1, 0, 0}},
                    SmoothCase{{0, 0, 0, 10, 0, 0, 0}, {0, 0, 2, 2, 2, 0, 0}}));

TEST(SlopeScale, HasAFloorOfOneTenth) {
    const std::vector<float> low = {0.01f, 0.05f, 0.09f, 5.0f};  // the last value is not read
    EXPECT_EQ(unitcorr::ReferenceScale(low.data(), 4), 0.1f);
    const std::vector<float> high = {0.5f, 2.5f, 1.0f, 9.0f};
    EXPECT_EQ(unitcorr::ReferenceScale(high.data(), 4), 2.5f);
    EXPECT_EQ(unitcorr::ReferenceScale(high.data(), 1), 0.5f);
}

// A sweep of one candidate window against a reference made of the same rows plus offset.
std::array<float, 5> MeasuresAgainstShift(const std::vector<float>& column, float offset, int n) {
    std::vector<float> ref(column.begin(), column.begin() + n);
    for (auto& v : ref) v -= offset;
    std::vector<float> smoothed = ref, angles(static_cast<std::size_t>(n));
    for (int k = 2; k <= n - 3; ++k)
        smoothed[k] = unitcorr::FivePointMean(ref[k - 2], ref[k - 1], ref[k], ref[k + 1], ref[k + 2]);
    const float scale = unitcorr::ReferenceScale(smoothed.data(), n);
    const float next = column[static_cast<std::size_t>(n)] - offset;
    for (int k = 0; k < n; ++k)
        angles[k] = unitcorr::SlopeAngle(k + 1 < n ? smoothed[k + 1] : next, smoothed[k], scale, 0.05f);
    unitcorr::TSweepBuffers buffers;
    const unitcorr::TSweepReference reference{smoothed.data(), angles.data(), n, scale};
    const unitcorr::TSweepColumn sweep{column.data(), static_cast<int>(column.size()), 0.05f};
    unitcorr::SweepCandidates(reference, sweep, 0, 1, {1}, buffers);
    std::array<float, 5> m;
    for (int q = 0; q < 5; ++q) m[q] = buffers.measures[q][0];
    return m;
}

TEST(Measures, AreZeroForIdenticalWindows) {
    const std::vector<float> column = {1.0f, 1.5f, 2.25f, 2.0f, 1.75f, 3.0f, 2.5f, 2.0f, 1.0f};
    for (const float m : MeasuresAgainstShift(column, 0.0f, 8)) EXPECT_EQ(m, 0.0f);
}

TEST(Measures, OfAConstantOffsetPunishOnlyTheValues) {
    // Steps of 0.5 keep every slope exact, so the offset leaves the angles equal.
    const std::vector<float> column = {2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.5f, 6.0f};
    const auto m = MeasuresAgainstShift(column, 0.5f, 8);
    EXPECT_EQ(m[0], 0.0f);
    EXPECT_EQ(m[1], 0.0f);
    EXPECT_EQ(m[2], 0.5f * 8);
    EXPECT_EQ(m[3], 0.0f);
    EXPECT_EQ(m[4], 0.5f * 8);
}

// Depth to row on a 0.05 m log from 1,000 m.
class DepthToRow : public testing::Test {
protected:
    void SetUp() override {
        for (int r = 0; r < 200; ++r) table[r][0] = unitcorrtest::RowDepth(1000.0, r);
    }
    int Row(float depth, float tolerance = 0.02f) { return unitcorr::RowAtDepth(table, 20, 200, depth, tolerance, 0.05f); }
    wells::TLogTable table;
};

TEST_F(DepthToRow, TakesTheRowWithinToleranceOrTheNearest) {
    EXPECT_EQ(Row(1002.0f), 40);
    EXPECT_EQ(Row(1002.01f), 40);
    EXPECT_EQ(Row(1002.035f), 41);          // within 0.02 of row 41 only
    EXPECT_EQ(Row(1002.024f, 0.02f), 40);
    EXPECT_EQ(Row(1002.026f, 0.02f), 41);
    EXPECT_EQ(Row(990.0f), 20);              // above the rows searched: the first of them
    EXPECT_EQ(Row(1100.0f), 199);            // past the log: its last row
    EXPECT_EQ(unitcorr::RowAtDepth(table, 20, 20, 1002.0f, 0.02f, 0.05f), -1);
}

TEST_F(DepthToRow, BreaksATieTowardsTheDeeperRow) {
    for (int r = 0; r < 200; ++r) table[r][0] = 0.5f * static_cast<float>(r);
    EXPECT_EQ(unitcorr::RowAtDepth(table, 0, 200, 10.25f, 0.1f, 0.5f), 21);
    EXPECT_EQ(unitcorr::RowAtDepth(table, 0, 200, 10.3f, 0.1f, 0.1f), -1);  // more than half a step off
}

TEST_F(DepthToRow, TakesTheLastRowWithinAWideTolerance) {
    EXPECT_EQ(Row(1002.0f, 0.12f), 42);
}

}  // namespace
