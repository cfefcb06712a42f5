// Boundaries and pay marks on the Qt raster canvas, read back pixel by pixel, in a main window
// 1920 pixels wide: w = 1920 × 5/11 = 872, pay marks at x = 1920 / 19 = 101 (red) and 96
// (black). The old log starts at 1497.5 m with 0.05 m rows, so 1500, 1510, 1520 and 1530 m are
// rows 50, 250, 450 and 650, all inside the 900-row viewport. The tracks are left empty.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

#include "app/form1_data.h"
#include "platform/vcl/form.h"
#include "support/qt_main_window.h"

namespace {

using namespace ui;

using MainWindow = testsupport::QtMainWindow;
using testsupport::Settle;

constexpr int kRows = 1000;
constexpr int kRed = 101, kBlack = 96;  // the marks' columns (a 2-pixel pen covers x - 1 and x)

class BoundaryPixels : public testing::Test {
protected:
    void SetUp() override {
        w = testsupport::ShowQtMainWindow(1920, 1080);
        ASSERT_EQ(w->Width(), 1920);
        w->OldPaintDisabled = 0;
        for (auto& row : w->OldTrackTable) row.fill(-1);
        w->OldSampleCount = kRows;
        w->OldStartDepth = 1497.5f;
        w->OldDepthStep = 0.05f;
        w->OldCurveColumns[0] = 11;  // HAC
        w->OldCurveColumns[1] = 1;   // RMN
        for (int r = 0; r < kRows; ++r) w->OldLogCopy[r][0] = w->OldLogTable[r][0] = 1497.5f + r * 0.05f;
        Pay(0, kRows, 1.0f, 100.0f);
    }

    void Pay(int from, int to, float rmn, float hac) {
        for (int r = from; r < to; ++r) {
            w->OldLogTable[r][1] = rmn;
            w->OldLogTable[r][11] = hac;
        }
    }

    void Boundaries(const std::vector<float>& tops) {
        for (std::size_t i = 0; i < tops.size(); ++i) {
            w->OldLayerTops[i][0] = tops[i];
            w->OldLayerNames[i] = "S1" + std::to_string(i + 1);
        }
        w->OldBoundaryCount = w->OldLayerCount = static_cast<int>(tops.size());
    }

    void Paint() {
        w->PaintBox2->Repaint();
        Settle();
        ASSERT_EQ(w->PaintBox2->Left(), -10);
    }

    TColor At(int x, int y) { return w->PaintBox2->Canvas()->Pixel(x, y); }
    bool Red(int x, int y) { return At(x, y) == clRed; }
    // Rows of [from, to) where column x is red (or black).
    int Count(int x, int from, int to, TColor colour) {
        int n = 0;
        for (int y = from; y < to; ++y) n += At(x, y) == colour;
        return n;
    }
    // Ink of the text cell with its top-left at (x, y).
    int Ink(int x, int y, const std::string& text) {
        TCanvas& c = *w->PaintBox2->Canvas();
        int n = 0;
        for (int i = x; i < x + c.TextWidth(text); ++i)
            for (int j = y; j < y + c.TextHeight(text); ++j) n += c.Pixel(i, j) == clBlack;
        return n;
    }

    std::unique_ptr<MainWindow> w;
};

TEST_F(BoundaryPixels, OffGridThirdBoundaryDrawsTwo) {
    Pay(0, kRows, 5.0f, 300.0f);
    Boundaries({1500.0f, 1510.0f, 1520.02f, 1530.0f});
    Paint();
    for (const int r : {50, 250}) {
        for (const int x : {150, 400, 700, 860}) EXPECT_EQ(At(x, r), clBlack) << x << " " << r;
        EXPECT_EQ(At(200, r - 1), clBtnFace) << r;
        EXPECT_EQ(At(200, r + 1), clBtnFace) << r;
        EXPECT_GT(Ink(876, r - 14, "S1" + std::to_string(r == 50 ? 1 : 2)), 5) << r;
        EXPECT_GT(Ink(876, r + 3, r == 50 ? "1500.0" : "1510.0"), 10) << r;
    }
    for (const int r : {450, 451, 650}) EXPECT_EQ(At(200, r), clBtnFace) << r;
    EXPECT_EQ(Ink(876, 450 - 14, "S13"), 0);
    // Two drawn boundaries open no pay scan.
    EXPECT_EQ(Count(kRed, 0, kRows, clRed), 0);
}

// Pay everywhere: red and black marks between 1500 and 1520 m, nothing from 1520 to 1530 m.
TEST_F(BoundaryPixels, FourBoundariesScanTheFirstTwoUnits) {
    Pay(0, kRows, 5.0f, 300.0f);
    Boundaries({1500.0f, 1510.0f, 1520.0f, 1530.0f});
    Paint();
    for (int y = 55; y < 445; ++y) {
        if (y >= 245 && y <= 255) continue;  // the second boundary's line and ticks
        EXPECT_TRUE(Red(kRed, y)) << y;
        EXPECT_TRUE(Red(kRed - 1, y)) << y;
        EXPECT_EQ(At(kBlack, y), clBlack) << y;
    }
    EXPECT_EQ(Count(kRed, 455, kRows, clRed), 0);
    EXPECT_EQ(Count(kBlack, 455, 645, clBlack), 0);
    // The red ticks run 7 pixels right of the bar, past the black ones (to x + 2).
    for (const int r : {50, 249, 250, 449}) EXPECT_TRUE(Red(kRed + 5, r) || Red(kRed + 5, r - 1)) << r;
    EXPECT_FALSE(Red(kRed + 5, 150));
}

// An interval opened at row 100 runs through rows whose RMN (or HAC) is exactly 4 (290) and
// closes where it drops below; later rows at exactly 4 or 290 with the other value high open
// nothing.
struct ThresholdCase {
    const char* name;
    float rmn, hac;  // of rows 120 to 139 and 160 to 199
};

TEST_F(BoundaryPixels, ExactThresholdsNeitherOpenNorClose) {
    for (const ThresholdCase& c : {ThresholdCase{"RMN 4", 4.0f, 300.0f}, ThresholdCase{"HAC 290", 5.0f, 290.0f}}) {
        SCOPED_TRACE(c.name);
        Pay(0, kRows, 1.0f, 100.0f);
        Pay(100, 120, 5.0f, 300.0f);
        Pay(120, 140, c.rmn, c.hac);
        Pay(160, 200, c.rmn, c.hac);
        Boundaries({1500.0f, 1510.0f, 1520.0f});
        Paint();
        // Red down to row 138; the black closing tick covers x = 101 on row 139.
        EXPECT_EQ(Count(kRed, 101, 139, clRed), 38);
        EXPECT_EQ(Count(kBlack, 101, 140, clBlack), 39);
        // No tick where the exact values begin, one where the interval closes.
        for (const int y : {118, 119, 120, 121}) EXPECT_FALSE(Red(kRed + 5, y)) << y;
        EXPECT_TRUE(Red(kRed + 5, 140) || Red(kRed + 5, 139));
        EXPECT_EQ(Count(kRed, 142, 250, clRed), 0);
        EXPECT_EQ(Count(kRed + 5, 142, 250, clRed), 0);
    }
}

// RMN 5 and HAC 300 from 1502.0 to 1502.1 m (rows 90 to 92): a red mark to row 93, no black.
TEST_F(BoundaryPixels, ShortIntervalIsRedOnly) {
    Pay(90, 93, 5.0f, 300.0f);
    Boundaries({1500.0f, 1510.0f, 1520.0f});
    Paint();
    EXPECT_EQ(Count(kRed, 91, 93, clRed), 2);
    EXPECT_EQ(Count(kBlack, 80, 110, clBlack), 0);
    EXPECT_EQ(w->PayIntervals.size(), 1u);
    EXPECT_TRUE(w->KeptPayIntervals.empty());
}

}  // namespace
