// The fast scan against the loops written out, bit for bit, on random wells with flat
// stretches, zero runs, clamped values and a missing curve.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "layercorr/jc_ranges.h"
#include "layercorr/scan_fixture.h"

namespace layercorr::testing {
namespace {

struct TRandomCase {
    unsigned seed;
    int rows, windowRows, half;
    bool missingCurve;
};

// A random walk per curve with flat stretches, zero runs and 999 clamps, and a drawn copy
// that differs from the table where the table's HAC and GR were raised to 1.
TFixtureWell RandomWell(const TRandomCase& c) {
    std::mt19937 rng(c.seed);
    std::uniform_real_distribution<float> step(-1.0f, 1.0f), unit(0.0f, 1.0f);
    std::array<float, 7> level{0, 8, 40, 2.4f, 300, 20, 90};
    TFixtureWell well(c.rows, 990.0f + static_cast<float>(c.seed % 7) * 0.05f, [&](int k, int) {
        level[k] += step(rng) * level[k] * 0.05f + 0.001f;
        return level[k];
    });
    for (int s = 0; s < 12; ++s) {
        const int k = 1 + static_cast<int>(unit(rng) * 5.99f);
        const int from = static_cast<int>(unit(rng) * static_cast<float>(c.rows - 150));
        const int length = 5 + static_cast<int>(unit(rng) * 140.0f);
        const int kind = s % 4;
        const float flat = (*well.table)[from][kFixtureColumns[k - 1]];
        for (int r = from; r < from + length; ++r)
            well.Set(k, r, kind == 0 ? flat : kind == 1 ? 0.0f : kind == 2 ? 999.0f : -999.0f);
    }
    for (int r = 0; r < c.rows; r += 3)
        for (int k : {4, 6})
            if ((*well.table)[r][kFixtureColumns[k - 1]] < 1.0f) (*well.table)[r][kFixtureColumns[k - 1]] = 1.0f;
    if (c.missingCurve) well.columns[7] = 0;  // no MSFL
    return well;
}

bool SameBits(const TScanBests& a, const TScanBests& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string Show(const TMeasureBests& m) {
    std::string s;
    for (int k = 1; k <= 6; ++k)
        s += std::to_string(m.best[k]) + "@" + std::to_string(m.depth[k]) + "/" + std::to_string(m.value[k]) + " ";
    return s;
}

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
