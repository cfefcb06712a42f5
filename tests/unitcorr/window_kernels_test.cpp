// The kernels' arithmetic on hand-made windows: smoothing, the slope scale, the five measures,
// the screening thresholds, and depth to row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/core/rtl/parallel.h"
#include "support/worker_counts.h"
#include "unitcorr/depth_rows.h"
#include "unitcorr/kernel_fixture.h"
#include "unitcorr/sample_pair.h"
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

// Every lane width the processor runs, with one worker and with all, gives the measures of the
// narrowest sweep on one worker over one column, bit for bit: references of the lengths where
// the window's edges change, cut from another column, candidate rows with gaps and ragged ends,
// up to the column's last row.
void ExpectSameMeasuresAtEveryWidth(const std::vector<float>& column, const std::vector<float>& other,
                                    std::mt19937& rng) {
    const int count = static_cast<int>(column.size());
    std::uniform_real_distribution<float> angle(-1.5f, 1.5f), chance(0.0f, 1.0f);
    for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 40, 301}) {
        std::vector<float> values(other.begin() + 3, other.begin() + 3 + n), angles(static_cast<std::size_t>(n));
        for (float& a : angles) a = angle(rng);
        const unitcorr::TSweepReference ref{values.data(), angles.data(), n,
                                            unitcorr::ReferenceScale(values.data(), n)};
        const unitcorr::TSweepColumn sweep{column.data(), count, 0.05f};
        for (const auto& [first, last] : {std::pair{0, 37}, std::pair{5, 6}, std::pair{11, count - n + 1}}) {
            std::vector<std::uint8_t> take(static_cast<std::size_t>(last - first));
            for (auto& t : take) t = chance(rng) < 0.6f;
            unitcorr::TSweepBuffers narrow;
            rtl::SetWorkerCountForTests(1);
            unitcorr::SetSweepLanesForTests(4);
            unitcorr::SweepCandidates(ref, sweep, first, last, take, narrow);
            for (const int lanes : unitcorr::SweepLaneWidths()) {
                for (const int workers : testsupport::ComparedWorkerCounts()) {
                    rtl::SetWorkerCountForTests(workers);
                    unitcorr::SetSweepLanesForTests(lanes);
                    unitcorr::TSweepBuffers other;
                    unitcorr::SweepCandidates(ref, sweep, first, last, take, other);
                    for (std::size_t k = 0; k < take.size(); ++k) {
                        if (!take[k]) continue;
                        for (std::size_t q = 0; q < narrow.measures.size(); ++q) {
                            const float a = narrow.measures[q][k], b = other.measures[q][k];
                            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << lanes << " lanes, " << workers << " workers, n "
                                                                        << n << " row " << first + k << " M" << q + 1;
                        }
                    }
                }
            }
            rtl::SetWorkerCountForTests(0);
            unitcorr::SetSweepLanesForTests(0);
        }
    }
}

// The long column is long enough that its slopes and start rows are split into several tasks.
TEST(SweepWidths, GiveTheSameMeasuresOnRandomColumns) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> value(0.0f, 8.0f);
    for (const int rows : {900, 20000}) {
        std::vector<float> column(static_cast<std::size_t>(rows)), other(400);
        for (float& v : column) v = value(rng);
        for (float& v : other) v = value(rng);
        ExpectSameMeasuresAtEveryWidth(column, other, rng);
    }
}

TEST(SweepWidths, GiveTheSameMeasuresOnSampleFieldCurves) {
    std::mt19937 rng(8);
    double start = 0;
    const unitcorrtest::Curves fresh = unitcorrtest::SampleCurves(13, false, start);
    const unitcorrtest::Curves old = unitcorrtest::SampleCurves(12, false, start);
    for (const int k : {1, 2, 4, 5}) {
        const std::vector<float> column(fresh[k].begin(), fresh[k].begin() + 1200);
        ExpectSameMeasuresAtEveryWidth(column, old[k], rng);
    }
}

// Sweeps that share their buffers reuse the rows prepared for an earlier run around theirs
// only when these rows hold the same values: every run matches a run on fresh buffers.
TEST(SweepBuffers, RunsOnSharedBuffersMatchRunsOnFreshOnes) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> value(0.0f, 8.0f);
    std::vector<float> column(600), values(40), angles(40, 0.25f);
    for (float& v : column) v = value(rng);
    for (float& v : values) v = value(rng);
    unitcorr::TSweepBuffers shared;
    struct Run {
        int first, last, n;
        int changedRow;  // -1: none
    };
    const int count = static_cast<int>(column.size());
    for (const Run& run : {Run{0, 500, 40, -1}, Run{100, 200, 40, -1}, Run{100, 200, 20, -1}, Run{150, 300, 40, 170},
                           Run{count - 40, count - 39, 40, -1}, Run{count - 40, count - 39, 40, count - 1},
                           Run{count - 1, count, 1, -1}, Run{count - 2, count, 1, -1}, Run{count - 1, count, 1, -1}}) {
        if (run.changedRow >= 0) column[static_cast<std::size_t>(run.changedRow)] += 0.5f;
        const unitcorr::TSweepReference ref{values.data(), angles.data(), run.n,
                                            unitcorr::ReferenceScale(values.data(), 40)};
        const unitcorr::TSweepColumn sweep{column.data(), count, 0.05f};
        const std::vector<std::uint8_t> take(static_cast<std::size_t>(run.last - run.first), 1);
        unitcorr::TSweepBuffers fresh;
        unitcorr::SweepCandidates(ref, sweep, run.first, run.last, take, shared);
        unitcorr::SweepCandidates(ref, sweep, run.first, run.last, take, fresh);
        for (std::size_t q = 0; q < fresh.measures.size(); ++q)
            EXPECT_EQ(std::memcmp(shared.measures[q].data(), fresh.measures[q].data(), take.size() * sizeof(float)), 0)
                << "rows " << run.first << " .. " << run.last << " M" << q + 1;
    }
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
