// The window scan on the pool and in every lane count the processor runs, against the loops
// written out, bit for bit: random wells long enough for many chunks of positions, and a
// periodic well whose perfect fits repeat in chunk after chunk, where the first one must win.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "layercorr/jc_ranges.h"
#include "layercorr/random_well.h"
#include "layercorr/scan_fixture.h"
#include "support/worker_counts.h"

namespace layercorr::testing {
namespace {

class ThreadedScan : public ::testing::Test {
protected:
    void TearDown() override { SetScanLanesForTests(0); }

    // Every lane count with every compared worker count gives `expected`.
    void ExpectEveryWidth(const TFixtureWindow& window, int half, const TFixtureWell& well, TPositionRange range,
                          TScanMeasures measures, const TScanBests& expected, const std::string& what) {
        const TScanWell scan = well.Scan();
        for (int lanes : ScanLaneCounts())
            for (int workers : testsupport::ComparedWorkerCounts()) {
                SetScanLanesForTests(lanes);
                const testsupport::ScopedWorkerCount scope(workers);
                TScanBests fast;
                ScanWindow(window.View(), half, scan, range, measures, fast);
                EXPECT_TRUE(SameBits(fast, expected))
                    << what << ", " << lanes << " lanes, " << workers << " workers\nDS " << Show(fast.ds) << "\n   "
                    << Show(expected.ds) << "\nDTGm " << Show(fast.dtgm) << "\n     " << Show(expected.dtgm);
            }
    }
};

TEST_F(ThreadedScan, EveryLaneAndWorkerCountEqualsTheLoopsOnRandomWells) {
    const TRandomCase cases[] = {
        {11, 700, 112, 56, false}, {12, 3000, 112, 56, false}, {13, 2600, 192, 96, true}, {14, 1500, 113, 56, false},
    };
    for (const auto& c : cases) {
        const TFixtureWell well = RandomWell(c);
        const TFixtureWindow window = TFixtureWindow::Cut(well, c.rows / 3, c.windowRows);
        const int jc = c.rows / 2;
        const TPositionRange ranges[] = {WholeWellRange(c.rows, c.windowRows), FacingAboveRange(c.rows, c.windowRows, c.half, jc),
                                         FacingBelowRange(c.rows, c.windowRows, c.half, jc)};
        for (const auto& range : ranges)
            for (auto measures : {TScanMeasures::All, TScanMeasures::PearsonAndDs, TScanMeasures::GradientAndDensity}) {
                const TScanBests slow = SlowScan(window, c.half, well, range, measures);
                ExpectEveryWidth(window, c.half, well, range, measures, slow,
                                 "seed " + std::to_string(c.seed) + " range " + std::to_string(range.first) + ".." +
                                     std::to_string(range.end));
            }
    }
}

TEST_F(ThreadedScan, RepeatedPerfectFitsKeepTheShallowestAcrossChunks) {
    constexpr int kPeriod = 200, kRows = 3000, kWindowRows = 112, kHalf = 56, kCutAt = 1000;
    const std::array<float, 7> level{0, 8, 40, 2.4f, 300, 20, 90};
    // Curves on two decimals, so the window's rounding leaves them as they are.
    const TFixtureWell well(kRows, 990.0f, [&](int k, int r) {
        const double phase = 2 * std::numbers::pi * (r % kPeriod) / kPeriod + k;
        return RoundThroughText(static_cast<float>(level[k] * (1 + 0.2 * std::sin(phase) + 0.05 * std::sin(3 * phase))), 2);
    });
    const TFixtureWindow window = TFixtureWindow::Cut(well, kCutAt, kWindowRows);
    const TPositionRange range = WholeWellRange(kRows, kWindowRows);
    const TScanBests slow = SlowScan(window, kHalf, well, range);
    // The window fits perfectly every kPeriod rows; the shallowest fit in the range is at
    // position 200, facing row 256, at 990 m + 256 × 0.05 m.
    for (int k = 1; k <= 6; ++k) {
        for (const TMeasureBests* m : {&slow.ds, &slow.sytd, &slow.dtgm}) {
            EXPECT_EQ(m->best[k], 0.0f) << k;
            EXPECT_FLOAT_EQ(m->depth[k], 1002.8f) << k;
        }
    }
    ExpectEveryWidth(window, kHalf, well, range, TScanMeasures::All, slow, "periodic well");
}

}  // namespace
}  // namespace layercorr::testing
