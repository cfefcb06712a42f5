// Boundary drawing and pay marks on a headless main window 880 pixels wide: w = 400 for the
// old pane, 395 for the new one, pay marks at x = 880 / 19 = 46. The logs start at 1400.0 m
// with 0.05 m rows, so depth 1500.0 is row 2000.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "platform/core/rtl/floatfmt.h"
#include "tables/boundary_rows.h"

namespace {

using ui::headless::TCallKind;
using ui::headless::TCanvasCall;
using namespace ui;

constexpr float kStart = 1400.0f;
// At 0.05 m a row, these rows run from 1400.0 to 1549.95 m, and 20 rows make one metre.
constexpr int kRows = 3000;

struct Line {
    int x1, y1, x2, y2;
    bool operator==(const Line&) const = default;
};

// Lets a failed comparison print coordinates. It has to stay in the namespace of Line for
// GoogleTest to find it.
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")";
}

class BoundaryDrawing : public testing::Test {
protected:
    void SetUp() override {
        // The expected x positions all follow from this width. A fatal failure in SetUp also keeps
        // the test body from running.
        ASSERT_EQ(f.Width(), 880);
        f.OldPaintDisabled = f.NewPaintDisabled = 0;
        f.OldStartDepth = f.NewStartDepth = kStart;
        f.OldDepthStep = f.NewDepthStep = 0.05f;
        f.OldSampleCount = f.NewSampleCount = kRows;
        // Curve slot 0 points to table column 11 and slot 1 to column 1. Pay writes the same two
        // columns, so these numbers must change together.
        f.OldCurveColumns[0] = 11;  // HAC
        f.OldCurveColumns[1] = 1;   // RMN
        // This background lies below both pay limits, so a test has no pay until it adds some.
        Pay(0, kRows, 1.0f, 100.0f);
    }

    // RMN and HAC of rows [from, to).
    void Pay(int from, int to, float rmn, float hac) {
        for (int r = from; r < to; ++r) {
            f.OldLogTable[r][1] = rmn;
            f.OldLogTable[r][11] = hac;
        }
    }

    // Entries left from a longer earlier list stay in the arrays; only the counts are shortened.
    void OldList(const std::vector<float>& tops) {
        for (std::size_t i = 0; i < tops.size(); ++i) {
            f.OldLayerTops[i][0] = tops[i];
            f.OldLayerNames[i] = "S" + std::to_string(i + 1);
        }
        f.OldBoundaryCount = f.OldLayerCount = static_cast<int>(tops.size());
    }

    void NewList(const std::vector<float>& tops) {
        for (std::size_t i = 0; i < tops.size(); ++i) {
            f.NewLayerTops[i][0] = tops[i];
            f.NewLayerNames[i] = "N" + std::to_string(i + 1);
        }
        // The two counts are equal here, so a test that needs to tell them apart sets one of them
        // afterwards.
        f.NewUnitCount = f.NewLayerCount = static_cast<int>(tops.size());
    }

    headless::RecordingCanvas& Old() { return w.PaintBox("PaintBox2").Recording(); }
    headless::RecordingCanvas& New() { return w.PaintBox("PaintBox4").Recording(); }

    // Lines drawn with a pen of this colour and width, in order.
    static std::vector<Line> Lines(const headless::RecordingCanvas& c, TColor colour, int width) {
        // Colour and width separate the kinds of line: black of width 1 for boundaries, red of
        // width 2 for pay intervals, and black of width 2 for the kept ones.
        std::vector<Line> out;
        for (const TCanvasCall& call : c.CallsOf(TCallKind::Line))
            if (call.Pen.Color == colour && call.Pen.Width == width && call.Pen.Style == psSolid)
                out.push_back({call.X1, call.Y1, call.X2, call.Y2});
        return out;
    }

    static std::vector<std::pair<int, int>> TextPlaces(const headless::RecordingCanvas& c) {
        std::vector<std::pair<int, int>> out;
        for (const TCanvasCall& call : c.CallsOf(TCallKind::Text)) out.emplace_back(call.X1, call.Y1);
        return out;
    }

    // The window must be declared before f, since members are initialised in this order and f
    // refers to the form inside it.
    testapp::MainWindow w;
    TForm1Data& f = *w.form;
};

// ---- Rows met by a depth ----

TEST(BoundaryRows, RowDepthIsFormedInSinglePrecision) {
    const tables::TRowFrame frame{kStart, 0.05f, kRows};
    EXPECT_EQ(tables::RowDepth(frame, 0), 1400.0f);
    EXPECT_EQ(tables::RowDepth(frame, 2000), 1500.0f);
    // 1400 + 1201 × 0.05f is 1460.0500009; the nearest single is 1460.05004882813.
    EXPECT_EQ(tables::RowDepth(frame, 1201), 1460.050048828125f);
}

// The direct search finds the row a walk over every row finds, for any start row.
TEST(BoundaryRows, DirectSearchAgreesWithTheWalk) {
    // The step of 0.0004 is finer than both tolerances, so several neighbouring rows can meet one
    // depth and the first has to win. The zero and negative steps cover frames whose depth does
    // not increase with the row.
    const std::vector<tables::TRowFrame> frames = {
        {kStart, 0.05f, kRows}, {1000.125f, 0.05f, 500}, {1400.0f, 0.125f, 800}, {1400.0f, 0.0004f, 3000},
        {1400.0f, 0.0f, 50},    {1400.0f, -0.05f, 100}};
    // In the first frame, 1500.005 is 0.005 from row 2000 and so separates the two tolerances,
    // 1549.95 is the last row and 1550.0 is one row beyond the end. No frame reaches 1300.0.
    const std::vector<float> depths = {1400.0f, 1400.04f, 1500.0f,  1500.005f, 1500.0008f, 1510.02f,
                                       1499.99f, 1549.95f, 1550.0f,  1300.0f,   1000.2f,    1400.5f};
    for (const tables::TRowFrame& frame : frames)
        for (const float depth : depths)
            for (const double tolerance : {0.001, 0.01})
                for (const int from : {0, 1, 7, 499, 2000, 2001}) {
                    // The plain walk gives the reference answer. It stays -1 when nothing matches,
                    // and also when from lies beyond the last row, such as 2000 in the frame of
                    // 500 rows.
                    int walked = -1;
                    for (int r = std::max(from, 0); r < frame.Rows && walked < 0; ++r)
                        if (tables::RowMeets(frame, r, depth, tolerance)) walked = r;
                    EXPECT_EQ(tables::FirstRowMeeting(frame, from, depth, tolerance), walked)
                        << frame.Start << " " << frame.Step << " " << depth << " " << tolerance << " " << from;
                }
}

// ---- The walk over a boundary list ----

struct WalkCase {
    const char* name;
    bool newWell;
    std::vector<float> tops;
    // Boundaries expected on the canvas; the index counts in tops, so it skips the numbers of tops
    // passed over.
    std::vector<std::pair<int, int>> drawn;  // (index, row)
};

// A top that is met moves the search below its row, and one that is not met ends the walk, even if
// later tops lie on the grid. So 1520.02, which is 0.02 from row 2400 and 0.03 from the next, also
// keeps 1530.0 from being drawn. Shallow tops are the exception: the walk goes on past them, and
// the limit is lower on the new pane, where 0.05 already ends it.
const std::vector<WalkCase> kWalks = {
    {"on the grid", false, {1500.0f, 1510.0f, 1520.0f, 1530.0f}, {{0, 2000}, {1, 2200}, {2, 2400}, {3, 2600}}},
    {"third off the grid holds the walk", false, {1500.0f, 1510.0f, 1520.02f, 1530.0f}, {{0, 2000}, {1, 2200}}},
    {"outside the logged interval", false, {1500.0f, 1600.0f, 1510.0f}, {{0, 2000}}},
    {"above the one before", false, {1510.0f, 1500.0f, 1520.0f}, {{0, 2200}}},
    {"the same top twice", false, {1500.0f, 1500.0f, 1510.0f}, {{0, 2000}}},
    {"shallow tops passed over", false, {1500.0f, 0.0f, 0.05f, 1510.0f}, {{0, 2000}, {3, 2200}}},
    // 0.1 as a single is 0.10000000149, not below 0.1: it is not passed over and no row meets it.
    {"a top of 0.1 is not shallow", false, {1500.0f, 0.1f, 1510.0f}, {{0, 2000}}},
    {"the first is never passed over", false, {0.0f, 1500.0f}, {}},
    // 1500.0008 is the single 1500.000854, within 0.001 of row 2000; 1500.0012 is not.
    {"old tolerance inside", false, {1500.0008f}, {{0, 2000}}},
    {"old tolerance outside", false, {1500.0012f, 1510.0f}, {}},
    {"new tolerance", true, {1500.005f, 1510.0f}, {{0, 2000}, {1, 2200}}},
    {"new shallow tops", true, {1500.0f, 0.005f, 0.0f, 1510.0f}, {{0, 2000}, {3, 2200}}},
    {"0.05 is not shallow on the new pane", true, {1500.0f, 0.05f, 1510.0f}, {{0, 2000}}},
};

TEST_F(BoundaryDrawing, WalkDrawsLinesNamesAndTops) {
    for (const WalkCase& c : kWalks) {
        SCOPED_TRACE(c.name);
        // One window serves all the cases, so calls recorded by the case before have to go first.
        Old().Clear();
        New().Clear();
        std::vector<Line> lines;
        std::vector<std::pair<int, int>> places;
        std::vector<std::string> texts;
        // This w is the pane width and hides the window of the fixture inside the loop.
        const int w = c.newWell ? 395 : 400;
        // Old labels start right of the pane width, at 404, and new ones left of it, at 381.
        const int textX = c.newWell ? w - 14 : w + 4;
        for (const auto& [i, r] : c.drawn) {
            lines.push_back({4, r, w + 30, r});
            // The name stands above the line and the top below it. Places and texts are filled in
            // the same order, because they are compared as whole lists.
            places.emplace_back(textX, r - 14);
            places.emplace_back(textX, r + 3);
            texts.push_back((c.newWell ? "N" : "S") + std::to_string(i + 1));
            texts.push_back(rtl::FormatFloat("0.0", c.tops[i]));
        }
        if (c.newWell) {
            NewList(c.tops);
            f.DrawNewBoundaries();
            // Drawing one well must leave the other pane untouched.
            EXPECT_TRUE(Old().Calls().empty());
        } else {
            OldList(c.tops);
            f.DrawOldBoundaries();
            EXPECT_TRUE(New().Calls().empty());
            // The count is asserted before the loop because the loop reads that many recorded
            // labels and depths.
            ASSERT_EQ(f.DrawnOldBoundaryCount, static_cast<int>(c.drawn.size()));
            for (std::size_t e = 0; e < c.drawn.size(); ++e) {
                EXPECT_EQ(f.DrawnOldBoundaryLabels[e], f.OldLayerNames[c.drawn[e].first]);
                EXPECT_EQ(f.DrawnOldBoundaryDepths[e], c.tops[c.drawn[e].first]);
            }
        }
        headless::RecordingCanvas& canvas = c.newWell ? New() : Old();
        EXPECT_EQ(Lines(canvas, clBlack, 1), lines);
        EXPECT_EQ(TextPlaces(canvas), places);
        EXPECT_EQ(canvas.Texts(), texts);
    }
}

// The top is written "0.0" from its single-precision value: 1500.25 is an exact tie and
// rounds away from zero, 1512.45 is 1512.44995 and rounds down.
TEST_F(BoundaryDrawing, TopsAreWrittenWithOneDecimal) {
    OldList({1500.25f, 1512.45f});
    f.DrawOldBoundaries();
    EXPECT_EQ(Old().Texts(), (std::vector<std::string>{"S1", "1500.3", "S2", "1512.4"}));
}

TEST_F(BoundaryDrawing, RecordIsRebuiltAtEachDrawing) {
    OldList({1500.0f, 1510.0f, 1520.0f});
    f.DrawOldBoundaries();
    ASSERT_EQ(f.DrawnOldBoundaryCount, 3);
    // Changes the depth, the name and the count together, so anything kept from the first drawing
    // would show. The new top 1505.0 is on the grid, at row 2100.
    f.OldLayerTops[0][0] = 1505.0f;
    f.OldLayerNames[0] = "K1";
    f.OldBoundaryCount = 1;
    f.DrawOldBoundaries();
    EXPECT_EQ(f.DrawnOldBoundaryCount, 1);
    EXPECT_EQ(f.DrawnOldBoundaryLabels[0], "K1");
    EXPECT_EQ(f.DrawnOldBoundaryDepths[0], 1505.0f);
}

// The new list is bounded by the count of the last new-well load, not by NewLayerCount.
TEST_F(BoundaryDrawing, NewListIsBoundedByTheLoadCount) {
    NewList({1500.0f, 1510.0f, 1520.0f, 1530.0f});
    // Four tops are on the grid, so only this count can stop the walk after rows 2000 and 2200.
    f.NewUnitCount = 2;
    f.DrawNewBoundaries();
    EXPECT_EQ(Lines(New(), clBlack, 1), (std::vector<Line>{{4, 2000, 425, 2000}, {4, 2200, 425, 2200}}));
    // Entries 2 and 3 still hold 1520.0 and 1530.0 from the first list. If the drawing went by
    // NewLayerCount, which is 4 next, four lines would appear instead of two.
    NewList({1500.0f, 1510.0f});
    f.NewLayerCount = 4;
    New().Clear();
    f.DrawNewBoundaries();
    EXPECT_EQ(Lines(New(), clBlack, 1).size(), 2u);
}

// A list longer than a boundary list can hold is read up to the capacity.
TEST_F(BoundaryDrawing, OldListIsReadUpToItsCapacity) {
    std::vector<float> tops;
    // The tops are 4 rows apart and the last falls on row 100 + 4 × 599 = 2496, inside the log.
    // All 600 could be met, so only the capacity can end the walk.
    for (int i = 0; i < 600; ++i) tops.push_back(kStart + 0.05f * (100 + 4 * i));
    OldList(tops);
    f.DrawOldBoundaries();
    EXPECT_EQ(f.DrawnOldBoundaryCount, TForm1Data::BoundaryCapacity);
    EXPECT_EQ(f.DrawnOldBoundaryLabels[499], "S500");
}

// ---- Pay marks ----

// Boundaries 1500/1510/1520/1530 with pay everywhere: scans for k = 0 and 1 only, each closed
// on the row above the next boundary; both intervals kept and marked in black 5 px to the left.
TEST_F(BoundaryDrawing, ScansRunBetweenTheFirstThreeOfFourBoundaries) {
    // With pay on every row, an interval can close only where its scan ends.
    Pay(0, kRows, 5.0f, 300.0f);
    OldList({1500.0f, 1510.0f, 1520.0f, 1530.0f});
    f.DrawOldBoundaries();
    ASSERT_EQ(f.PayIntervals.size(), 2u);
    EXPECT_EQ(f.PayIntervals[0].Start, 1500.0f);
    // The start of an interval is compared exactly and the end with FLOAT_EQ, since 1509.95 has no
    // exact single-precision value.
    EXPECT_FLOAT_EQ(f.PayIntervals[0].End, 1509.95f);
    EXPECT_EQ(f.PayIntervals[1].Start, 1510.0f);
    EXPECT_FLOAT_EQ(f.PayIntervals[1].End, 1519.95f);
    EXPECT_EQ(f.KeptPayIntervals.size(), 2u);
    // An interval is drawn as three lines in a fixed order: the tick at its top, the vertical, and
    // the tick at its bottom. Row 2199 is the one above the boundary at 2200.
    EXPECT_EQ(Lines(Old(), clRed, 2), (std::vector<Line>{{46, 2000, 53, 2000},
                                                          {46, 2000, 46, 2199},
                                                          {46, 2199, 53, 2199},
                                                          {46, 2200, 53, 2200},
                                                          {46, 2200, 46, 2399},
                                                          {46, 2399, 53, 2399}}));
    EXPECT_EQ(Lines(Old(), clBlack, 2), (std::vector<Line>{{41, 2000, 48, 2000},
                                                            {41, 2000, 41, 2199},
                                                            {41, 2199, 48, 2199},
                                                            {41, 2200, 48, 2200},
                                                            {41, 2200, 41, 2399},
                                                            {41, 2399, 48, 2399}}));
}

TEST_F(BoundaryDrawing, TwoDrawnBoundariesOpenNoScan) {
    Pay(0, kRows, 5.0f, 300.0f);
    // The walk stops at 1520.02 and leaves two boundaries. The number of scans is two less than
    // the number drawn: four give two, three give one and two give none.
    OldList({1500.0f, 1510.0f, 1520.02f, 1530.0f});
    f.DrawOldBoundaries();
    EXPECT_EQ(f.DrawnOldBoundaryCount, 2);
    EXPECT_TRUE(f.PayIntervals.empty());
    EXPECT_TRUE(Lines(Old(), clRed, 2).empty());
}

// One scan from row 2000 (1500 m) to 2199, over runs of (RMN, HAC) on a background of (1, 100).
struct PayRun {
    // The row to is the first one without the run's values, and it is also the row where the
    // interval closes: a run {2010, 2020} gives the interval {2010, 2020}.
    int from, to;  // rows [from, to)
    float rmn, hac;
};
struct PayCase {
    const char* name;
    std::vector<PayRun> runs;
    std::vector<std::pair<int, int>> intervals;  // open and close rows
    // One flag for each interval, true when it is long enough for a black mark as well.
    std::vector<bool> kept;
};

// Both limits are strict in both directions. Opening needs RMN above 4 and HAC above 290, while a
// value equal to its limit leaves an open interval open. HAC falling to 289 closes it although RMN
// is still 5. Runs that reach row 2300 go beyond the scan, so their intervals end on row 2199.
const std::vector<PayCase> kPayCases = {
    {"RMN exactly 4 opens nothing", {{2010, 2050, 4.0f, 300.0f}}, {}, {}},
    {"HAC exactly 290 opens nothing", {{2010, 2050, 5.0f, 290.0f}}, {}, {}},
    {"RMN exactly 4 closes nothing",
     {{2010, 2020, 5.0f, 300.0f}, {2020, 2030, 4.0f, 300.0f}},
     {{2010, 2030}},
     {true}},
    {"HAC exactly 290 closes nothing",
     {{2010, 2020, 5.0f, 300.0f}, {2020, 2030, 5.0f, 290.0f}},
     {{2010, 2030}},
     {true}},
    {"a low HAC closes", {{2010, 2020, 5.0f, 300.0f}, {2020, 2030, 5.0f, 289.0f}}, {{2010, 2020}}, {true}},
    // 1502.0 to 1502.1 m: red, shorter than 0.2 m, so no black mark.
    {"1502.0 to 1502.1 m", {{2040, 2043, 5.0f, 300.0f}}, {{2040, 2043}}, {false}},
    // Closed at 1502.2 m, which as a single is 1502.19995: still short of 0.2 m.
    {"four rows", {{2040, 2044, 5.0f, 300.0f}}, {{2040, 2044}}, {false}},
    {"five rows", {{2040, 2045, 5.0f, 300.0f}}, {{2040, 2045}}, {true}},
    {"two in one scan",
     {{2010, 2020, 5.0f, 300.0f}, {2100, 2110, 5.0f, 300.0f}},
     {{2010, 2020}, {2100, 2110}},
     {true, true}},
    {"open at the end closes above the next boundary", {{2150, 2300, 5.0f, 300.0f}}, {{2150, 2199}}, {true}},
    {"opened on the last row closes on it", {{2199, 2300, 5.0f, 300.0f}}, {{2199, 2199}}, {false}},
};

TEST_F(BoundaryDrawing, PayThresholdsAndLengths) {
    // Three boundaries give exactly one scan, from row 2000 to 2199.
    OldList({1500.0f, 1510.0f, 1520.0f});
    // The same start and step as in SetUp, so that RowDepth gives the very values the form should
    // have stored and they can be compared exactly.
    const tables::TRowFrame frame{kStart, 0.05f, kRows};
    for (const PayCase& c : kPayCases) {
        SCOPED_TRACE(c.name);
        // Wipes the runs of the case before, which would otherwise open intervals of their own.
        Pay(0, kRows, 1.0f, 100.0f);
        for (const PayRun& run : c.runs) Pay(run.from, run.to, run.rmn, run.hac);
        Old().Clear();
        f.DrawOldBoundaries();
        std::vector<Line> red, black;
        for (std::size_t i = 0; i < c.intervals.size(); ++i) {
            const auto [open, close] = c.intervals[i];
            red.push_back({46, open, 53, open});
            red.push_back({46, open, 46, close});
            red.push_back({46, close, 53, close});
        }
        for (std::size_t i = 0; i < c.intervals.size(); ++i) {
            // A short interval keeps its red mark and loses only the black one.
            if (!c.kept[i]) continue;
            const auto [open, close] = c.intervals[i];
            black.push_back({41, open, 48, open});
            black.push_back({41, open, 41, close});
            black.push_back({41, close, 48, close});
        }
        EXPECT_EQ(Lines(Old(), clRed, 2), red);
        EXPECT_EQ(Lines(Old(), clBlack, 2), black);
        // The sizes must match before the loop below indexes both lists.
        ASSERT_EQ(f.PayIntervals.size(), c.intervals.size());
        std::size_t kept = 0;
        for (std::size_t i = 0; i < c.intervals.size(); ++i) {
            EXPECT_EQ(f.PayIntervals[i].Start, tables::RowDepth(frame, c.intervals[i].first));
            EXPECT_EQ(f.PayIntervals[i].End, tables::RowDepth(frame, c.intervals[i].second));
            kept += c.kept[i];
        }
        EXPECT_EQ(f.KeptPayIntervals.size(), kept);
    }
}

// d(1) = 1505.02 is met by no row: the first scan ends at row 2100 with its interval open, no
// scan starts at d(1), and the scan from d(2) = 1510 carries the interval on to row 2399.
TEST_F(BoundaryDrawing, AnOpenIntervalCarriesIntoTheNextScan) {
    Pay(0, kRows, 5.0f, 300.0f);
    const std::vector<float> depths = {1500.0f, 1505.02f, 1510.0f, 1520.0f, 1530.0f};
    // The depths are written straight into the record because DrawOldBoundaries would stop at
    // 1505.02 and never store it. Marking is then called on its own.
    for (std::size_t k = 0; k < depths.size(); ++k) f.DrawnOldBoundaryDepths[k] = depths[k];
    f.DrawnOldBoundaryCount = 5;
    f.MarkPayIntervals();
    // The interval opened in the first scan is not closed and opened again, so one entry spans
    // both, from row 2000 to 2399.
    ASSERT_EQ(f.PayIntervals.size(), 1u);
    EXPECT_EQ(f.PayIntervals[0].Start, 1500.0f);
    EXPECT_FLOAT_EQ(f.PayIntervals[0].End, 1519.95f);
    EXPECT_EQ(Lines(Old(), clRed, 2),
              (std::vector<Line>{{46, 2000, 53, 2000}, {46, 2000, 46, 2399}, {46, 2399, 53, 2399}}));
}

TEST_F(BoundaryDrawing, IntervalsStartEmptyAtEachMarking) {
    Pay(0, kRows, 5.0f, 300.0f);
    OldList({1500.0f, 1510.0f, 1520.0f});
    f.DrawOldBoundaries();
    ASSERT_EQ(f.KeptPayIntervals.size(), 1u);
    // The boundaries stay and only the pay goes, so the second drawing scans the same rows and
    // finds nothing. An interval seen now could only come from the first drawing.
    Pay(0, kRows, 1.0f, 100.0f);
    f.DrawOldBoundaries();
    EXPECT_TRUE(f.PayIntervals.empty());
    EXPECT_TRUE(f.KeptPayIntervals.empty());
}

// ---- Paint dispatch ----

TEST_F(BoundaryDrawing, PanesDrawTheirBoundariesAfterTheTracks) {
    OldList({1500.0f, 1510.0f});
    NewList({1500.0f});
    for (const bool newWell : {false, true}) {
        SCOPED_TRACE(newWell ? "new" : "old");
        headless::HeadlessPaintBox& box = w.PaintBox(newWell ? "PaintBox4" : "PaintBox2");
        // Goes through the paint event instead of calling a drawing method, so the order of tracks
        // and boundaries is tested as well.
        box.Repaint();
        const std::vector<TCanvasCall>& calls = box.Recording().Calls();
        ASSERT_FALSE(calls.empty());
        // The tracks come first (the left border from row 0), the boundary texts last.
        EXPECT_EQ(calls.front().Kind, TCallKind::Line);
        EXPECT_EQ(calls.back().Kind, TCallKind::Text);
        // A top is written after its name, so the last text is the top of the deepest boundary
        // drawn.
        EXPECT_EQ(calls.back().Text, newWell ? "1500.0" : "1510.0");
        // The tracks may use the same pen, so only the last black line is compared: row 2200 up to
        // x = 430 on the old pane, row 2000 up to 425 on the new one.
        EXPECT_EQ(Lines(box.Recording(), clBlack, 1).back(),
                  newWell ? (Line{4, 2000, 425, 2000}) : (Line{4, 2200, 430, 2200}));
    }
    // Painting the new pane, which comes second, leaves the old record as it was.
    EXPECT_EQ(f.DrawnOldBoundaryCount, 2);
}

TEST_F(BoundaryDrawing, NothingBeforeTheWellIsLoaded) {
    OldList({1500.0f});
    // SetUp cleared this flag. The top lies on row 2000 and would be drawn without it, so the
    // empty canvas is due to the flag alone.
    f.OldPaintDisabled = 1;
    w.PaintBox("PaintBox2").Repaint();
    EXPECT_TRUE(Old().Calls().empty());
    EXPECT_EQ(f.DrawnOldBoundaryCount, 0);
}

}  // namespace
