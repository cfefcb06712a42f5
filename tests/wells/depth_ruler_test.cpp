// The depth ruler: first tick row, ticks every 4 rows, the even-metre labels, and the viewport
// cut that draws the same ticks and labels as the whole ruler would there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/main_window.h"
#include "platform/core/ui/headless.h"
#include "wells/drawing.h"

namespace {

using ui::headless::RecordingCanvas;
using ui::headless::TCallKind;
using ui::headless::TCanvasCall;

// What a ruler drew: its ticks (row, length 5 or 10) and labels (row of their tick, text).
struct Drawn {
    std::vector<std::pair<int, int>> ticks;
    std::vector<std::pair<int, std::string>> labels;
};

Drawn DrawnOf(const std::vector<TCanvasCall>& calls) {
    Drawn out;
    for (const TCanvasCall& c : calls) {
        if (c.Kind == TCallKind::Line && c.X1 == 20) {
            EXPECT_EQ(c.Pen.Color, ui::clBlack);
            EXPECT_EQ(c.Pen.Style, ui::psSolid);
        }
        if (c.Kind == TCallKind::Line && c.X1 == 20 && c.Y1 == c.Y2) out.ticks.emplace_back(c.Y1, c.X2 - 20);
        if (c.Kind == TCallKind::Text) {
            EXPECT_EQ(c.X1, 34);
            out.labels.emplace_back(c.Y1 + 5, c.Text);
        }
    }
    return out;
}

Drawn Ruler(float step, float start, int height, int top, int bottom) {
    RecordingCanvas canvas;
    canvas.Pen.Color = ui::clRed;  // as the tracks leave it
    canvas.Pen.Style = ui::psDash;
    wells::DrawDepthRuler(canvas, step, start, height, top, bottom);
    return DrawnOf(canvas.Calls());
}

// The ticks of a ruler: row 0, then every 4 rows from first, long on the rows given.
std::vector<std::pair<int, int>> Ticks(int first, int height, const std::vector<int>& longRows) {
    std::vector<std::pair<int, int>> out = {{0, 5}};
    for (int r = first; r < height; r += 4)
        out.emplace_back(r, std::find(longRows.begin(), longRows.end(), r) != longRows.end() ? 10 : 5);
    return out;
}

TEST(DepthRuler, FirstTickRow) {
    const std::vector<std::tuple<float, float, int>> cases = {
        {1000.0f, 0.05f, 0},    // trunc(10000) even
        {1000.125f, 0.05f, 2},  // trunc(10001.25), trunc(10001.75) both odd
        {1000.15f, 0.05f, 1},   // trunc(10001.5) odd, trunc(10002.0) even
        {1000.25f, 0.05f, 0},   // trunc(10002.5) even
        {2000.3f, 0.1f, 1},     // trunc(20003.0) odd, trunc(20004.0) even
    };
    for (const auto& [start, step, row] : cases) EXPECT_EQ(wells::RulerFirstTickRow(step, start), row) << start;
}

TEST(DepthRuler, StartAtWholeMetre) {
    const Drawn d = Ruler(0.05f, 1000.0f, 130, 0, 130);
    EXPECT_EQ(d.ticks, Ticks(0, 130, {40, 80, 120}));
    EXPECT_EQ(d.labels, (std::vector<std::pair<int, std::string>>{{40, "1002"}, {80, "1004"}, {120, "1006"}}));
}

TEST(DepthRuler, StartBetweenTicks) {
    const Drawn d = Ruler(0.05f, 1000.125f, 80, 0, 80);
    EXPECT_EQ(d.ticks, Ticks(2, 80, {38, 78}));
    EXPECT_EQ(d.labels, (std::vector<std::pair<int, std::string>>{{38, "1002"}, {78, "1004"}}));
}

// At an odd metre the label is the next even one, a metre down.
TEST(DepthRuler, OddMetreStart) {
    const Drawn d = Ruler(0.05f, 1001.0f, 60, 0, 60);
    EXPECT_EQ(d.labels, (std::vector<std::pair<int, std::string>>{{20, "1002"}}));
}

// Cut to a viewport, the ruler draws exactly the ticks of the whole ruler inside it and every
// label whose text reaches into it, with the numbers counted from the top.
TEST(DepthRuler, ViewportDrawsTheWholeRulersMarksThere) {
    const int height = 30050;
    const Drawn whole = Ruler(0.05f, 1000.125f, height, 0, height);
    const int textHeight = 14;  // the recording canvas's, for the 14-pixel font
    for (const auto& [top, bottom] : std::vector<std::pair<int, int>>{{0, 429}, {4003, 4432}, {29800, 30050}, {44, 46}}) {
        SCOPED_TRACE(top);
        Drawn expected;
        for (const auto& t : whole.ticks)
            if (t.first >= top && t.first < bottom) expected.ticks.push_back(t);
        for (const auto& l : whole.labels)
            if (l.first - 5 < bottom && l.first - 5 + textHeight > top) expected.labels.push_back(l);
        const Drawn cut = Ruler(0.05f, 1000.125f, height, top, bottom);
        EXPECT_EQ(cut.ticks, expected.ticks);
        EXPECT_EQ(cut.labels, expected.labels);
        EXPECT_FALSE(cut.labels.empty());
    }
}

// Drawn through the pane, the ruler uses the step and the start passed in: the loader's first
// drawing with the file's step, later ones with the 0.05 the drawing leaves in the member.
TEST(DepthRuler, PaneRulerLabelsFromTheStepPassedIn) {
    testapp::MainWindow window;
    TForm1Data& f = *window.form;
    for (auto& row : f.OldTrackTable) row.fill(-1);
    f.DrawOldCurves(f.OldTrackTable, 2, 0.1f, 1000.0f, 500, f.OldLogCopy);
    std::vector<std::string> labels = window.PaintBox("PaintBox2").Recording().Texts();
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels[0], "1002");  // 20 rows of 0.1 m
    const auto lines = window.PaintBox("PaintBox2").Recording().CallsOf(TCallKind::Line);
    bool longAt20 = false;
    for (const TCanvasCall& c : lines) longAt20 = longAt20 || (c.X1 == 20 && c.Y1 == 20 && c.X2 == 30 && c.Y2 == 20);
    EXPECT_TRUE(longAt20);
    EXPECT_EQ(f.OldDepthStep, 0.05f);
    // The axis runs the paint box's height.
    bool axis = false;
    for (const TCanvasCall& c : lines) axis = axis || (c.X1 == 20 && c.Y1 == 0 && c.X2 == 20 && c.Y2 == 550);
    EXPECT_TRUE(axis);
}

}  // namespace
