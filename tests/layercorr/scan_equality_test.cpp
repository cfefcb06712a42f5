// The fast scan against the loops written out, bit for bit, on random wells with flat
// stretches, zero runs, clamped values and a missing curve.
#include <gtest/gtest.h>

#include "layercorr/jc_ranges.h"
#include "layercorr/random_well.h"
#include "layercorr/scan_fixture.h"

namespace layercorr::testing {
namespace {

TEST(ScanEquality, FastScanEqualsTheLoopsOnRandomWells) {
    const TRandomCase cases[] = {
        {1, 700, 112, 56, false}, {2, 701, 113, 56, false}, {3, 650, 112, 56, true},
        {4, 900, 192, 96, false}, {5, 400, 60, 56, false},  {6, 320, 112, 56, true},
    };
    for (const auto& c : cases) {
        const TFixtureWell well = RandomWell(c);
        // The window: another stretch of the same well with its curves on two decimals.
        TFixtureWindow window = TFixtureWindow::Cut(well, c.rows / 3, c.windowRows);
        const TScanWell scan = well.Scan();
        const int jc = c.rows / 2;
        const TPositionRange ranges[] = {WholeWellRange(c.rows, c.windowRows), FacingAboveRange(c.rows, c.windowRows, c.half, jc),
                                         FacingBelowRange(c.rows, c.windowRows, c.half, jc)};
        for (const auto& range : ranges)
            for (auto measures : {TScanMeasures::All, TScanMeasures::PearsonAndDs, TScanMeasures::GradientAndDensity}) {
                TScanBests fast;
                ScanWindow(window.View(), c.half, scan, range, measures, fast);
                const TScanBests slow = SlowScan(window, c.half, well, range, measures);
                EXPECT_TRUE(SameBits(fast, slow)) << "seed " << c.seed << " range " << range.first << ".." << range.end
                                                  << "\nPearson " << Show(fast.pearson) << "\n        " << Show(slow.pearson)
                                                  << "\nDTGm " << Show(fast.dtgm) << "\n     " << Show(slow.dtgm);
            }
    }
}

}  // namespace
}  // namespace layercorr::testing
