// The curve tracks of both wells on a headless main window 880 pixels wide (U = 80): the paint
// box's place, separators, pens, the x positions of constant curves, scrolling, the rows drawn
// and NaN samples.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/main_window.h"

namespace {

using ui::headless::TCallKind;
using ui::headless::TCanvasCall;
using namespace ui;

// Log-table columns of the curves in the fixture.
enum Column { cRMN = 1, cRML, cRLLD, cRLLS, cMSFL, cGR, cSP, cR25, cAC, cHAC, cDEN };

struct Curve {
    const char* name;
    int column;
    int row, slot;  // place in the track table
    float value;    // constant over the log
    int x;          // where its track's scale puts it at U = 80
    int anchor;     // x of its first point on row 0
    TColor colour;
    TPenStyle oldStyle, newStyle;
};

// Positions from the tracks' scales at U = 80, e.g.
// RML 5 -> floor(5 / 25 × 140) + 24 + 32 = 84; RLLS 30 -> floor(30 / 120 × 228) + 104 + 62 = 223;
// MSFL 90 -> 171 + 166 = 337.
const std::vector<Curve> kCurves = {
    {"RMN", cRMN, 0, 0, 12.5f, 126, 116, clBlack, psSolid, psSolid},
    {"RML", cRML, 1, 0, 5.0f, 84, 116, clBlue, psDash, psDash},
    {"RLLD", cRLLD, 0, 1, 60.0f, 280, 196, clBlue, psDash, psDash},
    {"RLLS", cRLLS, 1, 1, 30.0f, 223, 196, clRed, psDot, psDot},
    {"MSFL", cMSFL, 2, 1, 90.0f, 337, 196, clBlack, psSolid, psSolid},
    {"GR", cGR, 0, 2, 85.0f, 252, 212, clBlack, psSolid, psSolid},
    {"SP", cSP, 1, 2, 0.0f, 282, 182, clRed, psDot, psDot},
    {"R25", cR25, 2, 2, 30.0f, 282, 182, clBlue, psSolid, psSolid},
    {"AC", cAC, 0, 3, 350.0f, 322, 292, clBlue, psDot, psSolid},
    {"HAC", cHAC, 2, 3, 300.0f, 342, 292, clBlack, psSolid, psSolid},
    {"DEN", cDEN, 1, 3, 2.0f, 332, 292, clRed, psDash, psDash},
};

class CurveTracks : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        newWell = GetParam();
        f.OldPaintDisabled = f.NewPaintDisabled = 0;
        Load(2000);
    }

    TForm1Data::LogCopy& Copy() { return newWell ? f.NewLogCopy : f.OldLogCopy; }
    TForm1Data::TTrackTable& Tracks() { return newWell ? f.NewTrackTable : f.OldTrackTable; }
    ui::TScrollBox& Pane() { return newWell ? *f.ScrollBox4 : *f.ScrollBox2; }
    TPaintBox& Box() { return newWell ? *f.PaintBox4 : *f.PaintBox2; }
    ui::headless::HeadlessPaintBox& Recorded() { return window.PaintBox(newWell ? "PaintBox4" : "PaintBox2"); }

    // Every curve of kCurves at its constant value over n rows of 1000 m at 0.05 m.
    void Load(int n) {
        for (auto& row : Tracks()) row.fill(-1);
        for (const Curve& c : kCurves) Tracks()[c.row][c.slot] = c.column;
        for (int r = 0; r < n; ++r) {
            Copy()[r][0] = 1000.0f + r * 0.05f;
            for (const Curve& c : kCurves) Copy()[r][c.column] = c.value;
        }
        (newWell ? f.NewSampleCount : f.OldSampleCount) = n;
        (newWell ? f.NewStartDepth : f.OldStartDepth) = 1000.0f;
        (newWell ? f.NewDepthStep : f.OldDepthStep) = 0.05f;
    }

    const std::vector<TCanvasCall>& Paint() {
        Box().Repaint();
        return Recorded().Recording().Calls();
    }

    // The curve's lines: the first from its anchor on row 0, then one per row at its x.
    std::vector<TCanvasCall> CurveLines(const Curve& c) {
        std::vector<TCanvasCall> out;
        for (const TCanvasCall& call : Recorded().Recording().CallsOf(TCallKind::Line)) {
            if (call.X2 != c.x || call.Pen.Color != c.colour || call.Pen.Style != (newWell ? c.newStyle : c.oldStyle))
                continue;
            const bool first = call.Y1 == 0 && call.X1 == c.anchor;
            const bool row = call.Y1 == call.Y2 - 1 && call.X1 == c.x;
            if (first || row) out.push_back(call);
        }
        return out;
    }

    testapp::MainWindow window;
    TForm1Data& f = *window.form;
    bool newWell = false;
};

TEST_P(CurveTracks, PaintBoxPlacedInItsPane) {
    Paint();
    EXPECT_EQ(Pane().Width(), 435);
    EXPECT_EQ(Box().Width(), 505);
    EXPECT_EQ(Box().Left(), -35);
    EXPECT_EQ(Box().Top(), 0);
    EXPECT_EQ(Box().Height(), 2050);
    Pane().VertScrollBar.SetPosition(300);
    Paint();
    EXPECT_EQ(Box().Top(), -300);
    EXPECT_EQ(newWell ? f.NewScrollTop : f.OldScrollTop, 300);
}

TEST_P(CurveTracks, MembersSet) {
    f.HeaderHeight = f.ColumnUnit = 0;
    f.OldDepthStep = f.NewDepthStep = 0.1f;
    Paint();
    EXPECT_EQ(f.HeaderHeight, 113);
    // Only the old well's drawing stores U and the step.
    EXPECT_EQ(f.ColumnUnit, newWell ? 0 : 80);
    EXPECT_EQ(f.OldDepthStep, newWell ? 0.1f : 0.05f);
    EXPECT_EQ(f.NewDepthStep, 0.1f);
}

TEST_P(CurveTracks, SeparatorsAndAxes) {
    std::vector<int> xs;
    for (const TCanvasCall& c : Paint())
        if (c.Kind == TCallKind::Line && c.Pen.Width == 2 && c.Y1 == 0 && c.Y2 == 2050 && c.X1 == c.X2) {
            EXPECT_EQ(c.Pen.Color, clBlack);
            xs.push_back(c.X1);
        }
    EXPECT_EQ(xs, (std::vector<int>{2, 166, 246, 326, 406, 72}));
}

// Each constant curve is one vertical run at its x, from its anchor on row 0, over the rows of
// the pane's viewport and the one just below it.
TEST_P(CurveTracks, ConstantCurvesAtTheirScalePositions) {
    Paint();
    const int visible = Pane().ClientHeight();
    ASSERT_GT(visible, 300);
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        const std::vector<TCanvasCall> lines = CurveLines(c);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(visible + 1));
        EXPECT_EQ(std::make_pair(lines[0].X1, lines[0].Y1), std::make_pair(c.anchor, 0));
        EXPECT_EQ(lines[0].Y2, 0);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].X1, c.x);
            EXPECT_EQ(lines[i].Y2, static_cast<int>(i));
        }
        EXPECT_EQ(lines.back().Pen.Width, 1);
    }
}

TEST_P(CurveTracks, ScrolledCurvesStartFromTheirAnchorsOnRowZero) {
    Paint();
    Pane().VertScrollBar.SetPosition(500);
    Paint();
    const int visible = Pane().ClientHeight();
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        const std::vector<TCanvasCall> lines = CurveLines(c);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ((std::array<int, 4>{lines[0].X1, lines[0].Y1, lines[0].X2, lines[0].Y2}),
                  (std::array<int, 4>{c.anchor, 0, c.x, 500}));
        EXPECT_EQ(lines.back().Y2, 500 + visible);
    }
}

// A window taller than 1,000 rows shows its curves down to the viewport's bottom.
TEST_P(CurveTracks, TallWindowDrawsEveryVisibleRow) {
    f.SetBounds(0, 0, 880, 1400);
    Paint();
    const int visible = Pane().ClientHeight();
    ASSERT_GT(visible, 1000);
    const std::vector<TCanvasCall> lines = CurveLines(kCurves[0]);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().Y2, visible);
}

// Rows past the paint box's bottom (sample count + 50) are not drawn.
TEST_P(CurveTracks, ShortLogStopsAtThePaintBoxBottom) {
    Load(100);
    Paint();
    const std::vector<TCanvasCall> lines = CurveLines(kCurves[5]);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().Y2, 150);
}

// A short log after a long one scrolled deep: the pane's position follows the shorter box and
// the curves are drawn at the rows it now shows.
TEST_P(CurveTracks, ShortLogAfterADeepScrollDrawsWhereThePaneStands) {
    Paint();
    Pane().VertScrollBar.SetPosition(1500);
    Load(400);
    Paint();
    const int p = Pane().VertScrollBar.Position();
    EXPECT_EQ(p, 450 - Pane().ClientHeight());
    EXPECT_EQ(Box().Top(), -p);
    EXPECT_EQ(newWell ? f.NewScrollTop : f.OldScrollTop, p);
    const std::vector<TCanvasCall> lines = CurveLines(kCurves[0]);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].Y2, p);
    EXPECT_EQ(lines.back().Y2, 450);
}

TEST_P(CurveTracks, WithoutGrTheOtherOuterCurvesKeepTheSeparatorsWidth) {
    Tracks()[0][2] = -1;
    Paint();
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        const std::vector<TCanvasCall> lines = CurveLines(c);
        if (c.column == cGR) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_FALSE(lines.empty());
        const bool outer = c.slot >= 2;
        EXPECT_EQ(lines.back().Pen.Width, outer ? 2 : 1);
    }
    // The ruler too.
    for (const TCanvasCall& c : Recorded().Recording().CallsOf(TCallKind::Line))
        if (c.X1 == 20 && c.Y1 == c.Y2) {
            EXPECT_EQ(c.Pen.Width, 2);
        }
}

TEST_P(CurveTracks, EmptySlotsDrawNothing) {
    for (auto& row : Tracks()) row.fill(-1);
    Tracks()[1][1] = cRLLS;
    Tracks()[2][3] = cHAC;
    Paint();
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        const bool drawn = c.column == cRLLS || c.column == cHAC;
        EXPECT_EQ(CurveLines(c).empty(), !drawn);
    }
}

// A NaN sample lifts the pen: no line reaches its row, and the curve goes on from the next
// sample without a line into it.
TEST_P(CurveTracks, NanSamplesBreakTheCurve) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int r = 10; r <= 12; ++r) Copy()[r][cRLLD] = nan;
    Copy()[40][cDEN] = nan;
    Copy()[0][cGR] = nan;
    Paint();
    auto ends = [&](const Curve& c) {
        std::map<int, TCanvasCall> byRow;
        for (const TCanvasCall& call : CurveLines(c)) byRow[call.Y2] = call;
        return byRow;
    };
    const auto rlld = ends(kCurves[2]);
    for (int r = 10; r <= 13; ++r) EXPECT_FALSE(rlld.count(r)) << r;
    ASSERT_TRUE(rlld.count(14));
    EXPECT_EQ(rlld.at(14).Y1, 13);
    EXPECT_TRUE(rlld.count(9));
    const auto den = ends(kCurves[10]);
    EXPECT_FALSE(den.count(40));
    EXPECT_FALSE(den.count(41));
    EXPECT_TRUE(den.count(42));
    // A NaN on the first row: no segment from the anchor.
    const auto gr = ends(kCurves[5]);
    EXPECT_FALSE(gr.count(0));
    EXPECT_FALSE(gr.count(1));
    EXPECT_TRUE(gr.count(2));
}

// Values far off a scale are drawn where the scale puts them, outside the track.
TEST_P(CurveTracks, ValuesOffTheScaleAreNotClipped) {
    Copy()[5][cRMN] = -25.0f;  // floor(-140) + 56 = -84
    Copy()[6][cDEN] = 999.0f;  // floor(998 × 0.5 × 80) + 292 = 40212
    Paint();
    bool rmn = false, den = false;
    for (const TCanvasCall& c : Recorded().Recording().CallsOf(TCallKind::Line)) {
        rmn = rmn || (c.X2 == -84 && c.Y2 == 5);
        den = den || (c.X2 == 40212 && c.Y2 == 6);
    }
    EXPECT_TRUE(rmn);
    EXPECT_TRUE(den);
}

INSTANTIATE_TEST_SUITE_P(BothWells, CurveTracks, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "New" : "Old"; });

}  // namespace
