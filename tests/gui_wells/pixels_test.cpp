// The well drawing on the Qt raster canvas, read back pixel by pixel, in a main window 880
// pixels wide (U = 80): header and track separators, the paint box's place, constant curves,
// the depth ruler, and a viewport paint against the whole drawing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/form1_data.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/form.h"
#include "platform/vcl/panes.h"
#include "support/qt_main_window.h"
#include "wells/drawing.h"

namespace {

using namespace ui;

using MainWindow = testsupport::QtMainWindow;
using testsupport::Settle;

class WellPixels : public testing::Test {
protected:
    void SetUp() override {
        w = testsupport::ShowQtMainWindow(880, 609);
        ASSERT_EQ(w->Width(), 880);
        w->OldPaintDisabled = w->NewPaintDisabled = 0;
        ClearTracks();
    }

    void ClearTracks() {
        for (auto& row : w->OldTrackTable) row.fill(-1);
        for (auto& row : w->NewTrackTable) row.fill(-1);
    }

    // n rows from start at 0.05 m, column c holding value.
    void Fill(bool newWell, int n, float start, int column, float value) {
        auto& copy = newWell ? w->NewLogCopy : w->OldLogCopy;
        for (int r = 0; r < n; ++r) {
            copy[r][0] = start + r * 0.05f;
            copy[r][column] = value;
        }
        (newWell ? w->NewSampleCount : w->OldSampleCount) = n;
        (newWell ? w->NewStartDepth : w->OldStartDepth) = start;
        (newWell ? w->NewDepthStep : w->OldDepthStep) = 0.05f;
    }

    // A repaint, and the one its new bounds ask for when the drawing moved the box.
    static void Paint(TPaintBox& box) {
        box.Repaint();
        Settle();
    }

    TPaintBox& Curves(bool newWell) { return newWell ? *w->PaintBox4 : *w->PaintBox2; }
    TColor At(TPaintBox& box, int x, int y) { return box.Canvas()->Pixel(x, y); }
    static TColor SurfaceAt(TScrollBox* pane, int x, int y) {
        return vcl::FromRgb32(dynamic_cast<vcl::TQtScrollBox&>(*pane).Surface().pixel(x, y));
    }

    std::unique_ptr<MainWindow> w;
};

TEST_F(WellPixels, HeaderSeparators) {
    for (TPaintBox* box : {w->PaintBox1, w->PaintBox3}) {
        SCOPED_TRACE(box->Name);
        Paint(*box);
        EXPECT_EQ(box->Width(), 505);
        for (const int x : {148, 228, 308, 388})
            for (int y = 4; y < 10; ++y) {
                // A 2-pixel pen covers x - 1 and x.
                EXPECT_EQ(At(*box, x - 2, y), clBtnFace) << x;
                EXPECT_EQ(At(*box, x - 1, y), clBlack) << x;
                EXPECT_EQ(At(*box, x, y), clBlack) << x;
                EXPECT_EQ(At(*box, x + 1, y), clBtnFace) << x;
            }
    }
}

TEST_F(WellPixels, TrackSeparatorsAndThePaintBoxPlace) {
    for (const bool newWell : {false, true}) {
        SCOPED_TRACE(newWell ? "new" : "old");
        Fill(newWell, 1000, 1000.0f, 1, 1.0f);
        TPaintBox& box = Curves(newWell);
        Paint(box);
        EXPECT_EQ(box.Width(), 505);
        EXPECT_EQ(box.Left(), -35);
        EXPECT_EQ(box.Height(), 1050);
        TScrollBox* pane = newWell ? w->ScrollBox4 : w->ScrollBox2;
        for (const int x : {72, 166, 246, 326, 406})
            for (const int y : {60, 200, 380}) {
                // In the pane's surface the box's x lies 35 pixels to the left.
                const int sx = x - 35;
                EXPECT_EQ(SurfaceAt(pane, sx - 2, y), clBtnFace) << x;
                EXPECT_EQ(SurfaceAt(pane, sx - 1, y), clBlack) << x;
                EXPECT_EQ(SurfaceAt(pane, sx, y), clBlack) << x;
                EXPECT_EQ(SurfaceAt(pane, sx + 1, y), clBtnFace) << x;
            }
        // The box's left 35 columns lie outside the pane.
        EXPECT_EQ(At(box, 34, 100), clNone);
        EXPECT_NE(At(box, 35, 100), clNone);
    }
}

struct ConstantCurve {
    const char* name;
    int row, slot;
    float value;
    int x;
    TColor colour;
    TPenStyle oldStyle, newStyle;
};

// Positions from the tracks' scales at U = 80.
const std::vector<ConstantCurve> kScalePositions = {
    {"RMN", 0, 0, 12.5f, 126, clBlack, psSolid, psSolid}, {"RLLD", 0, 1, 60.0f, 280, clBlue, psDash, psDash},
    {"GR", 0, 2, 85.0f, 252, clBlack, psSolid, psSolid},  {"SP", 1, 2, 0.0f, 282, clRed, psDot, psDot},
    {"R25", 2, 2, 30.0f, 282, clBlue, psSolid, psSolid},  {"AC", 0, 3, 350.0f, 322, clBlue, psDot, psSolid},
    {"HAC", 2, 3, 300.0f, 342, clBlack, psSolid, psSolid}, {"DEN", 1, 3, 2.0f, 332, clRed, psDash, psDash},
};

// Each curve alone: a vertical line at its x in its colour, solid, dashed (18 on, 6 off) or
// dotted (3 on, 3 off) down the rows, nothing of it beside.
TEST_F(WellPixels, ConstantCurvesAtTheirScalePositions) {
    for (const bool newWell : {false, true}) {
        for (const ConstantCurve& c : kScalePositions) {
            SCOPED_TRACE(std::string(c.name) + (newWell ? " new" : " old"));
            ClearTracks();
            (newWell ? w->NewTrackTable : w->OldTrackTable)[c.row][c.slot] = 7;
            // GR keeps the pens at width 1; without it the others draw 2 wide.
            if (c.slot >= 2 && !(c.row == 0 && c.slot == 2))
                (newWell ? w->NewTrackTable : w->OldTrackTable)[0][2] = 8;
            Fill(newWell, 1000, 1000.0f, 7, c.value);
            Fill(newWell, 1000, 1000.0f, 8, 20.0f);  // GR at the track's left edge, x = 212
            TPaintBox& box = Curves(newWell);
            Paint(box);
            int on = 0;
            const int rows = 360;
            for (int y = 20; y < 20 + rows; ++y) {
                const TColor p = At(box, c.x, y);
                EXPECT_TRUE(p == c.colour || p == clBtnFace) << y;
                on += p == c.colour;
                EXPECT_NE(At(box, c.x - 1, y), c.colour) << y;
                EXPECT_NE(At(box, c.x + 1, y), c.colour) << y;
            }
            switch (newWell ? c.newStyle : c.oldStyle) {
                case psSolid: EXPECT_EQ(on, rows); break;
                case psDash: EXPECT_NEAR(on, rows * 18 / 24, 18); break;
                case psDot: EXPECT_NEAR(on, rows / 2, 3); break;
                default: FAIL();
            }
        }
    }
}

// Ticks are black from x = 20: short ones 5 pixels, long ones 10 with the label from x = 34.
struct RulerCase {
    float start;
    std::vector<int> shortTicks, noTicks;
    int longTick;
};
const std::vector<RulerCase> kRulerCases = {
    {1000.0f, {0, 4, 8, 36, 44}, {2, 6, 38}, 40},
    {1000.125f, {0, 2, 6, 34, 42}, {4, 8, 40}, 38},
};

// Black pixels of the label cell from (34, tick - 5), and above it, from column `from` on.
std::pair<int, int> LabelInk(TPaintBox& box, int tick, int from) {
    const int width = box.Canvas()->TextWidth("1002"), height = box.Canvas()->TextHeight("1002");
    int black = 0, above = 0;
    for (int x = from; x < 34 + width + 4; ++x) {
        for (int y = tick - 5; y < tick - 5 + height; ++y) black += box.Canvas()->Pixel(x, y) == clBlack;
        for (int y = 0; y < tick - 5 - 4; ++y) above += box.Canvas()->Pixel(x, y) == clBlack;
    }
    return {black, above};
}

// At W = 1920 the paint box starts 10 pixels left of its pane and the whole ruler shows.
TEST_F(WellPixels, RulerTicksAndLabels) {
    w->SetBounds(0, 0, 1920, 1080);
    for (const RulerCase& rc : kRulerCases) {
        SCOPED_TRACE(rc.start);
        w->OldTrackTable[0][2] = 6;  // GR at 20 keeps the pens 1 wide, far from the ruler
        Fill(false, 1000, rc.start, 6, 20.0f);
        TPaintBox& box = Curves(false);
        Paint(box);
        ASSERT_EQ(box.Left(), -10);
        for (int y = 0; y < 400; ++y) EXPECT_EQ(At(box, 20, y), clBlack) << "axis " << y;
        for (const int r : rc.shortTicks) {
            for (int x = 21; x < 25; ++x) EXPECT_EQ(At(box, x, r), clBlack) << r;
            EXPECT_EQ(At(box, 25, r), clBtnFace) << r;
        }
        for (const int r : rc.noTicks) EXPECT_EQ(At(box, 21, r), clBtnFace) << r;
        for (int x = 21; x < 30; ++x) EXPECT_EQ(At(box, x, rc.longTick), clBlack);
        EXPECT_EQ(At(box, 30, rc.longTick), clBtnFace);
        // "1002" in black, nothing written above it, nothing left of x = 34.
        const auto [black, above] = LabelInk(box, rc.longTick, 30);
        EXPECT_GT(black, 10);
        EXPECT_EQ(above, 0);
        const int textHeight = box.Canvas()->TextHeight("1002");
        for (int y = rc.longTick - 5; y < rc.longTick - 5 + textHeight; ++y) EXPECT_NE(At(box, 33, y), clBlack);
    }
}

// At W = 880 the box starts 35 pixels left of its pane: the axis and ticks lie outside it and
// the labels show from their second column.
TEST_F(WellPixels, RulerAt880ShowsTheLabelsOnly) {
    for (const RulerCase& rc : kRulerCases) {
        SCOPED_TRACE(rc.start);
        w->OldTrackTable[0][2] = 6;
        Fill(false, 1000, rc.start, 6, 20.0f);
        TPaintBox& box = Curves(false);
        Paint(box);
        EXPECT_EQ(At(box, 20, rc.longTick), clNone);
        const auto [black, above] = LabelInk(box, rc.longTick, 35);
        EXPECT_GT(black, 10);
        EXPECT_EQ(above, 0);
    }
}

// A scrolled paint that draws only its viewport shows what a whole drawing (1,000 rows from the
// position, every tick of the ruler) shows there.
TEST_F(WellPixels, ViewportPaintMatchesTheWholeDrawing) {
    const int n = 3000, p = 1234;
    for (int h = 0; h < 3; ++h)
        for (int i = 0; i < 4; ++i) w->OldTrackTable[h][i] = h == 2 && i == 0 ? -1 : 1 + h * 4 + i;
    for (int r = 0; r < n; ++r) {
        w->OldLogCopy[r][0] = 1000.125f + r * 0.05f;
        for (int c = 1; c <= 12; ++c)
            w->OldLogCopy[r][c] = static_cast<float>(60 + 55 * std::sin(r * 0.013 * c) + 40 * std::sin(r * 0.31));
    }
    w->OldLogCopy[1500][5] = std::nanf("");
    w->OldSampleCount = n;
    w->OldStartDepth = 1000.125f;
    w->OldDepthStep = 0.05f;
    Paint(*w->PaintBox2);
    w->ScrollBox2->VertScrollBar.SetPosition(p);
    ASSERT_EQ(w->ScrollBox2->VertScrollBar.Position(), p);
    Paint(*w->PaintBox2);

    QImage whole(505, n + 50, QImage::Format_RGB32);
    whole.fill(vcl::ToRgb32(clBtnFace));
    vcl::TQImageCanvas canvas(whole);
    canvas.Brush.Color = clBtnFace;
    wells::DrawCurveTracks(canvas, w->OldTrackTable, 80, {p, p + 999}, n + 50, w->OldLogCopy, false);
    wells::DrawDepthRuler(canvas, 0.05f, 1000.125f, n + 50, 0, n + 50);

    const QImage& surface = dynamic_cast<vcl::TQtScrollBox&>(*w->ScrollBox2).Surface();
    int differing = 0, curvePixels = 0;
    for (int sy = 0; sy < surface.height(); ++sy)
        for (int sx = 0; sx < surface.width(); ++sx) {
            const QRgb expected = whole.pixel(sx + 35, sy + p);
            differing += surface.pixel(sx, sy) != expected;
            curvePixels += expected != vcl::ToRgb32(clBtnFace);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(curvePixels, 5000);
}

}  // namespace
