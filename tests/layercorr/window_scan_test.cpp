// The window scan on small wells whose answers follow from the measures' formulas: a copy of
// the window, shifted and doubled columns, ties, and the acceptance rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "layercorr/scan_fixture.h"
#include "layercorr/smooth_curves.h"

namespace layercorr::testing {
namespace {

// The wells step 0.05 m a row, and a match is reported at the depth facing row kHalf of the
// window. The copy cut at row 200 is therefore found at row 200 + 56 = 256, which is 1000 + 256 x
// 0.05 = 1012.8 m, the depth most tests expect.
constexpr int kRows = 600;
constexpr int kWindowRows = 112;
constexpr int kHalf = 56;
constexpr int kAt = 200;  // the window's first row in the well

// On two decimals, so the drawn copy equals the window.
float Curve(int k, int r) { return SmoothCurve(k, r); }

// Only the depth of row 0 changes with start; the curve values stay the same, so a test can move
// the copy to another depth without touching its scores.
TFixtureWell BaseWell(float start = 1000.0f) { return TFixtureWell(kRows, start, Curve); }

const TPositionRange kWhole = WholeWellRange(kRows, kWindowRows);

bool SameBits(const TMeasureBests& a, const TMeasureBests& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Curves are numbered from 1 to 6, and slot 0 of the arrays is not checked.
void ExpectAllAt(const TMeasureBests& b, float depth, const char* what) {
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(b.depth[k], depth) << what << " curve " << k;
}

TEST(WindowScan, CopyOfTheWindowScoresPerfectlyAtItsPlace) {
    const TFixtureWell well = BaseWell();
    const TFixtureWindow window = TFixtureWindow::Cut(well, kAt, kWindowRows);
    const TScanBests b = FastScan(window, kHalf, well, kWhole);
    // The reported value comes from column 1 of the well's table at the facing row, 256. Pearson
    // and DS carry it to one decimal, SYTD and DTGm to two, hence two expected values from the
    // same cell.
    const float rmn1 = RoundThroughText((*well.table)[kAt + kHalf][1], 1);
    const float rmn2 = RoundThroughText((*well.table)[kAt + kHalf][1], 2);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(b.pearson.best[k], 1.0f) << k;
        EXPECT_EQ(b.ds.best[k], 0.0f) << k;
        EXPECT_EQ(b.sytd.best[k], 0.0f) << k;
        EXPECT_EQ(b.dtgm.best[k], 0.0f) << k;
        // Every curve's value is the RMN at the matched depth, GR's too.
        EXPECT_EQ(b.pearson.value[k], rmn1) << k;
        EXPECT_EQ(b.ds.value[k], rmn1) << k;
        EXPECT_EQ(b.sytd.value[k], rmn2) << k;
        EXPECT_EQ(b.dtgm.value[k], rmn2) << k;
    }
    ExpectAllAt(b.pearson, 1012.8f, "Pearson");
    ExpectAllAt(b.ds, 1012.8f, "DS");
    ExpectAllAt(b.sytd, 1012.8f, "SYTD");
    ExpectAllAt(b.dtgm, 1012.8f, "DTGm");
}

TEST(WindowScan, DoubledReferenceColumnLeavesGradientAndDensityAtZero) {
    const TFixtureWell well = BaseWell();
    TFixtureWindow window = TFixtureWindow::Cut(well, kAt, kWindowRows);
    // Doubling a float is exact, so a measure that ignores scale can be held to exactly 0. A
    // factor such as 3 could round and leave a small remainder.
    for (int r = 0; r < kWindowRows; ++r) window.SetCurve(3, r, window.rows[r][3] * 2.0f);
    const TScanBests b = FastScan(window, kHalf, well, kWhole);
    EXPECT_EQ(b.sytd.best[3], 0.0f);
    EXPECT_EQ(b.dtgm.best[3], 0.0f);
    EXPECT_EQ(b.sytd.depth[3], 1012.8f);
    EXPECT_EQ(b.dtgm.depth[3], 1012.8f);
}

TEST(WindowScan, LastReferenceRowChangesNothing) {
    const TFixtureWell well = BaseWell();
    const TFixtureWindow window = TFixtureWindow::Cut(well, kAt, kWindowRows);
    TFixtureWindow changed = window;
    // Row 111, the last of 112, gets a foreign value in all six curves. Results that stay equal to
    // the last bit show that only the first 111 rows are scored, which is why the DS test below
    // counts kWindowRows - 1 rows.
    for (int k = 1; k <= 6; ++k) changed.SetCurve(k, kWindowRows - 1, 777.0f);
    const TScanBests a = FastScan(window, kHalf, well, kWhole), b = FastScan(changed, kHalf, well, kWhole);
    EXPECT_TRUE(SameBits(a.pearson, b.pearson));
    EXPECT_TRUE(SameBits(a.ds, b.ds));
    EXPECT_TRUE(SameBits(a.sytd, b.sytd));
    EXPECT_TRUE(SameBits(a.dtgm, b.dtgm));
}

// A candidate shifted by s rows pairs every reference row j with rho(j) >= s at no cost; only
// the rows near both ends add to D.
TEST(WindowScan, ShiftedCopyCostsDsOnlyAtTheEnds) {
    const TFixtureWell well = BaseWell();
    const TFixtureWindow window = TFixtureWindow::Cut(well, kAt, kWindowRows);
    const int used = kWindowRows - 1;
    for (int s = 1; s <= 3; ++s) {
        const int l = kAt - s;
        // The range is half-open, so {l, l + 1} scans the single position l. A wider range would
        // include the true copy, whose D of 0 would hide the cost of the shift.
        const TScanBests b = FastScan(window, kHalf, well, {l, l + 1}, TScanMeasures::PearsonAndDs);
        for (int k = 1; k <= 6; ++k) {
            float expected = 0;
            for (int j = 0; j < used; ++j) {
                // The search radius is 3 rows, cut down near the ends so that it stays inside the
                // used rows. Reference row j equals candidate row j + s, so it costs nothing when
                // rho >= s. For s = 2 only j = 0, 1, 109 and 110 fall short; j = 1 has rho 1 and
                // reaches candidate rows 0 to 2, while its equal is row 3.
                const int rho = std::min({3, j, used - 1 - j});
                if (rho >= s) continue;
                float cost = 0;
                for (int t = j - rho; t <= j + rho; ++t) {
                    const float d = window.rows[j][k] - (*well.copy)[l + t][kFixtureColumns[k - 1]];
                    // The first t sets the cost outright. Starting from 0 and only taking smaller
                    // squares would leave every cost at 0.
                    if (t == j - rho || d * d < cost) cost = d * d;
                }
                // Summed as a float in row order, since the check below asks for exact equality
                // and float sums depend on the order of adding.
                expected += cost;
            }
            EXPECT_EQ(b.ds.best[k], expected) << "s " << s << " curve " << k;
            // Guards the comparison above: without it, a shift that cost nothing on both sides
            // would pass unnoticed.
            EXPECT_GT(b.ds.best[k], 0.0f);
        }
    }
}

TEST(WindowScan, EqualScoresKeepTheShallowestPosition) {
    // The curves repeat every 150 rows, so rows 20, 170 and 320 start identical stretches. The
    // expected depth is that of the first, 1000 + (20 + 56) x 0.05 = 1003.8 m: a later equal score
    // must not replace an earlier one.
    const TFixtureWell well(kRows, 1000.0f, [](int k, int r) { return Curve(k, r % 150); });
    const TFixtureWindow window = TFixtureWindow::Cut(well, 170, kWindowRows);  // also at row 20
    const TScanBests b = FastScan(window, kHalf, well, kWhole);
    ExpectAllAt(b.pearson, 1003.8f, "Pearson");
    ExpectAllAt(b.ds, 1003.8f, "DS");
    ExpectAllAt(b.sytd, 1003.8f, "SYTD");
    ExpectAllAt(b.dtgm, 1003.8f, "DTGm");
}

TEST(WindowScan, FacingDepthOfAtMost100mIsRefusedByPearsonAndDsOnly) {
    const TFixtureWell well = BaseWell(85.0f);  // the copy faces 97.8 m
    const TFixtureWindow window = TFixtureWindow::Cut(well, kAt, kWindowRows);
    const TScanBests b = FastScan(window, kHalf, well, kWhole);
    // The perfect copy is refused here, so Pearson and DS must settle for a poorer position deeper
    // than 100 m. Which one it is does not matter to the rule.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_GT(b.pearson.depth[k], 100.0f) << k;
        EXPECT_GT(b.ds.depth[k], 100.0f) << k;
    }
    ExpectAllAt(b.sytd, 97.8f, "SYTD");
    ExpectAllAt(b.dtgm, 97.8f, "DTGm");
}

struct TPresenceCase {
    const char* name;
    int zeroRow;  // relative to the copy's position
    // True where the measure still reaches its perfect score at the copy. SYTD has no flag because
    // it does so in both cases.
    bool pearsonAndDs, dtgm;
};

TEST(WindowScan, ZeroCurveOnThePresenceRowsBlocksItsMeasures) {
    const TPresenceCase cases[] = {
        {"row l + n + 20", kWindowRows + 20, false, true},
        {"row l + 20", 20, true, false},
    };
    for (const auto& c : cases) {
        TFixtureWell well = BaseWell();
        // The zero is set before the window is cut. In the second case row 220 lies inside the
        // window, so both sides hold the same zero and the copy remains exact; only the presence
        // rule can then refuse it. One zero in HAC blocks the affected measures for all six
        // curves.
        well.Set(4, kAt + c.zeroRow, 0.0f);  // HAC
        const TFixtureWindow window = TFixtureWindow::Cut(well, kAt, kWindowRows);
        const TScanBests b = FastScan(window, kHalf, well, kWhole);
        for (int k = 1; k <= 6; ++k) {
            // Only the copy scores exactly 1 or 0.
            EXPECT_EQ(b.pearson.best[k] == 1.0f, c.pearsonAndDs) << c.name << " " << k;
            EXPECT_EQ(b.ds.best[k] == 0.0f, c.pearsonAndDs) << c.name << " " << k;
            EXPECT_EQ(b.sytd.best[k], 0.0f) << c.name << " " << k;
            EXPECT_EQ(b.dtgm.best[k] == 0.0f, c.dtgm) << c.name << " " << k;
        }
    }
}

TEST(WindowScan, ScoresPastTheThresholdsAreNeverRecorded) {
    // RMN rises down the well and falls down the window: every coefficient is -1. RLLD lies
    // 1998 from the window on every row: D is over 10^8. MSFL negative keeps the product positive.
    TFixtureWell well(kRows, 1000.0f, [](int k, int r) {
        if (k == 1) return 2.0f + 0.01f * static_cast<float>(r);
        // Each row differs by 999 - (-999) = 1998, whose square is 3,992,004. Over the 111 used
        // rows D comes to 443,112,444, well past the limit.
        if (k == 2) return -999.0f;
        if (k == 5) return -2.0f - 0.01f * static_cast<float>(r % 7);
        return Curve(k, r);
    });
    TFixtureWindow window = TFixtureWindow::Cut(well, kAt, kWindowRows);
    for (int r = 0; r < kWindowRows; ++r) {
        window.SetCurve(1, r, 20.0f - 0.01f * static_cast<float>(r));
        window.SetCurve(2, r, 999.0f);
    }
    const TScanBests b = FastScan(window, kHalf, well, kWhole);
    // A depth of -1 with a best of 0 is the state of a curve for which nothing was recorded. A
    // best of 0 alone would look like a perfect DS score, so the depth has to be read first.
    EXPECT_EQ(b.pearson.depth[1], -1.0f);
    EXPECT_EQ(b.pearson.best[1], 0.0f);
    EXPECT_EQ(b.ds.depth[2], -1.0f);
    EXPECT_EQ(b.ds.best[2], 0.0f);
    // Acceptance is decided curve by curve: DEN still finds the copy although RMN and RLLD were
    // turned down.
    EXPECT_EQ(b.pearson.depth[3], 1012.8f);
}

TEST(WindowScan, UnusableDenominatorsOfferNoCandidate) {
    TFixtureWell well = BaseWell();
    for (int r = kAt; r < kAt + kWindowRows; ++r) well.Set(3, r, 2.5f);  // DEN constant over the copy
    for (int r = 470; r < 590; ++r) well.Set(6, r, 0.0f);                // a zero run of GR
    TFixtureWindow window = TFixtureWindow::Cut(well, kAt, kWindowRows);
    // Only the window loses MSFL. The well keeps it, because a zero there on a presence row would
    // block other curves too and blur what is tested.
    for (int r = 0; r < kWindowRows; ++r) window.SetCurve(5, r, 0.0f);  // MSFL zero: no maximum
    const TScanBests b = FastScan(window, kHalf, well, kWhole);
    EXPECT_EQ(b.pearson.depth[3], -1.0f);  // zero reference variance
    EXPECT_EQ(b.ds.depth[3], 1012.8f);
    EXPECT_EQ(b.sytd.depth[3], 1012.8f);
    EXPECT_EQ(b.dtgm.depth[3], 1012.8f);
    EXPECT_EQ(b.pearson.depth[5], -1.0f);
    EXPECT_EQ(b.sytd.depth[5], -1.0f);
    EXPECT_EQ(b.dtgm.depth[5], -1.0f);
    // DS sums squared differences and divides by nothing, so a zero column still gets a position.
    // It need not be the copy, hence the loose check.
    EXPECT_NE(b.ds.depth[5], -1.0f);
    EXPECT_EQ(b.sytd.depth[6], 1012.8f);
}

TEST(WindowScan, CurveTheWellLacksOffersNoCandidate) {
    TFixtureWell well = BaseWell();
    // Slot 0 of columns belongs to curve 4, not to curve 1. A missing column silences just its own
    // curve here, unlike a zero on a presence row, and RMN still finds the copy.
    well.columns[0] = 0;  // no HAC
    const TFixtureWindow window = TFixtureWindow::Cut(well, kAt, kWindowRows);
    const TScanBests b = FastScan(window, kHalf, well, kWhole);
    for (const TMeasureBests* m : {&b.pearson, &b.ds, &b.sytd, &b.dtgm}) {
        EXPECT_EQ(m->depth[4], -1.0f);
        EXPECT_EQ(m->depth[1], 1012.8f);
    }
}

TEST(WindowScan, WindowTooShortForItsHalfIsNotScannedAndStartsEmpty) {
    const TFixtureWell well = BaseWell();
    const TFixtureWindow window = TFixtureWindow::Cut(well, kAt, kHalf + 1);
    TScanBests b;
    // ScanWindow writes into the caller's results, so a scan that gives up early must still reset
    // them. Otherwise the 1500 m of an earlier scan would pass for a match.
    b.pearson.depth.fill(1500.0f);  // what an earlier scan left
    ScanWindow(window.View(), kHalf, well.Scan(), kWhole, TScanMeasures::All, b);
    for (const TMeasureBests* m : {&b.pearson, &b.ds, &b.sytd, &b.dtgm}) EXPECT_TRUE(SameBits(*m, EmptyBests()));
}

TEST(WindowScan, RangeOfTheWholeWell) {
    EXPECT_EQ(WholeWellRange(1000, 112).first, 5);
    // The end is exclusive, so the last position is 867. Its presence row l + n + 20 is 867 + 112
    // + 20 = 999, the last row of the well; one position more would read beyond it.
    EXPECT_EQ(WholeWellRange(1000, 112).end, 868);
}

}  // namespace
}  // namespace layercorr::testing
