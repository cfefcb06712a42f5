// The raster canvas on a plain QImage: exact colours, GDI line and box rules, pen modes, text.
#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <string>
#include <vector>

#include "platform/vcl/canvas.h"

namespace {

using namespace ui;

QImage White(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    return image;
}

class CanvasTest : public testing::Test {
protected:
    CanvasTest() : image(White(80, 40)), canvas(image) {}

    // Every pixel in a rectangle (right and bottom excluded).
    std::set<TColor> ColoursIn(int x1, int y1, int x2, int y2) const {
        std::set<TColor> out;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) out.insert(canvas.Pixel(x, y));
        return out;
    }

    QImage image;
    vcl::TQImageCanvas canvas;
};

TEST_F(CanvasTest, LineColoursAreExactIncludingTheUnitColours) {
    // The unit colours RGB(210, 20, i) are found again by their exact value.
    const unsigned blues[] = {0, 1, 7, 128, 254, 255};
    int row = 1;
    for (unsigned i : blues) {
        canvas.Pen.Color = RGB(210, 20, i);
        canvas.MoveTo(2, row);
        canvas.LineTo(30, row);
        EXPECT_EQ(canvas.Pixel(2, row), RGB(210, 20, i));
        EXPECT_EQ(canvas.Pixel(29, row), RGB(210, 20, i));
        EXPECT_EQ(canvas.Pixel(10, row), (i & 0xff) * 0x10000 + 5330);
        // R is the low byte of a TColor.
        EXPECT_EQ(image.pixel(10, row), qRgb(210, 20, i));
        row += 2;
    }
}

TEST_F(CanvasTest, LineToLeavesOutTheEndPixelAndMovesThePen) {
    struct Case {
        int x0, y0, x1, y1;
        std::vector<TPoint> drawn;
    };
    const Case cases[] = {
        {2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {6, 5, 2, 5, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        {3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}}},
        {1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
        {4, 1, 1, 4, {{4, 1}, {3, 2}, {2, 3}}},
        {5, 5, 5, 5, {}},
    };
    for (const Case& c : cases) {
        image.fill(0xFFFFFFFFu);
        canvas.Pen.Color = clRed;
        canvas.MoveTo(c.x0, c.y0);
        canvas.LineTo(c.x1, c.y1);
        EXPECT_EQ(canvas.PenPos.X, c.x1);
        EXPECT_EQ(canvas.PenPos.Y, c.y1);
        int red = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) red += canvas.Pixel(x, y) == clRed;
        EXPECT_EQ(red, static_cast<int>(c.drawn.size())) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
        for (const TPoint& p : c.drawn) EXPECT_EQ(canvas.Pixel(p.X, p.Y), clRed) << p.X << "," << p.Y;
        EXPECT_EQ(canvas.Pixel(c.x1, c.y1), clWhite);
    }
}

TEST_F(CanvasTest, ClosedPathInXorTouchesEveryCornerOnce) {
    // With the end pixels left out, a closed outline in xor has no doubly inverted corners.
    canvas.Pen.Mode = pmXor;
    canvas.Pen.Color = clWhite;
    canvas.MoveTo(10, 10);
    canvas.LineTo(20, 10);
    canvas.LineTo(20, 20);
    canvas.LineTo(10, 20);
    canvas.LineTo(10, 10);
    for (TPoint corner : {TPoint{10, 10}, TPoint{20, 10}, TPoint{20, 20}, TPoint{10, 20}})
        EXPECT_EQ(canvas.Pixel(corner.X, corner.Y), clBlack);
    EXPECT_EQ(canvas.Pixel(15, 10), clBlack);
    EXPECT_EQ(canvas.Pixel(15, 15), clWhite);
}

TEST_F(CanvasTest, XorAndNotXorAreRasterOpsAndUndoThemselves) {
    // A background with many different colours.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 3, y * 6, (x * y) & 0xFF));
    const QImage before = image.copy();
    const TColor bg = canvas.Pixel(50, 5);  // on the first line only
    const TColor pen = RGB(200, 100, 50);

    const struct {
        TPenMode mode;
        TColor expected;
    } cases[] = {
        {pmXor, (bg ^ pen) & 0xFFFFFF},
        {pmNotXor, ~(bg ^ pen) & 0xFFFFFF},
    };
    for (const auto& c : cases) {
        canvas.Pen.Mode = c.mode;
        canvas.Pen.Color = pen;
        for (int pass = 0; pass < 2; ++pass) {
            canvas.MoveTo(0, 5);
            canvas.LineTo(70, 5);
            canvas.MoveTo(3, 0);
            canvas.LineTo(60, 38);
            canvas.Rectangle(20, 20, 40, 30);
            if (pass == 0) {
                EXPECT_EQ(canvas.Pixel(50, 5), c.expected);
            }
        }
        EXPECT_EQ(image, before) << "mode " << c.mode;
    }
}

TEST_F(CanvasTest, StyledThinPenHasGapsAndAWideOneIsSolid) {
    canvas.Pen.Color = clBlue;
    canvas.Brush.Style = bsClear;
    for (TPenStyle style : {psDash, psDot, psDashDot, psDashDotDot}) {
        image.fill(0xFFFFFFFFu);
        canvas.Pen.Style = style;
        canvas.Pen.Width = 1;
        canvas.MoveTo(0, 2);
        canvas.LineTo(79, 2);
        EXPECT_EQ(ColoursIn(0, 2, 79, 3), (std::set<TColor>{clBlue, clWhite})) << "style " << style;

        // Wider than one pixel: drawn solid whatever the style.
        canvas.Pen.Width = 2;
        canvas.MoveTo(0, 10);
        canvas.LineTo(79, 10);
        EXPECT_EQ(ColoursIn(1, 10, 78, 11), std::set<TColor>{clBlue}) << "style " << style;
    }
    // An opaque background fills the gaps with the brush colour.
    image.fill(0xFFFFFFFFu);
    canvas.Pen.Style = psDot;
    canvas.Pen.Width = 1;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clYellow;
    canvas.MoveTo(0, 2);
    canvas.LineTo(79, 2);
    EXPECT_EQ(ColoursIn(0, 2, 79, 3), (std::set<TColor>{clBlue, clYellow}));
}

TEST_F(CanvasTest, DashPatternContinuesAcrossJoinedSegments) {
    // A curve drawn as many one-pixel steps still shows its pattern.
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = psDash;
    canvas.Brush.Style = bsClear;
    canvas.MoveTo(0, 0);
    for (int x = 1; x < 80; ++x) canvas.LineTo(x, 0);
    EXPECT_EQ(ColoursIn(0, 0, 79, 1), (std::set<TColor>{clBlack, clWhite}));
}

TEST_F(CanvasTest, RectangleExcludesRightAndBottomEdges) {
    canvas.Pen.Color = clRed;
    canvas.Brush.Color = clBlue;
    canvas.Rectangle(2, 3, 12, 9);
    EXPECT_EQ(ColoursIn(2, 3, 12, 4), std::set<TColor>{clRed});    // top edge
    EXPECT_EQ(ColoursIn(2, 8, 12, 9), std::set<TColor>{clRed});    // bottom edge, row y2 − 1
    EXPECT_EQ(ColoursIn(11, 3, 12, 9), std::set<TColor>{clRed});   // right edge, column x2 − 1
    EXPECT_EQ(ColoursIn(3, 4, 11, 8), std::set<TColor>{clBlue});   // inside
    EXPECT_EQ(ColoursIn(12, 0, 14, 12), std::set<TColor>{clWhite});
    EXPECT_EQ(ColoursIn(0, 9, 14, 11), std::set<TColor>{clWhite});

    image.fill(0xFFFFFFFFu);
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(2, 3, 12, 9);
    EXPECT_EQ(ColoursIn(3, 4, 11, 8), std::set<TColor>{clWhite});
    EXPECT_EQ(canvas.Pixel(11, 8), clRed);
}

TEST_F(CanvasTest, EllipseStaysInsideItsBox) {
    canvas.Pen.Color = clRed;
    canvas.Brush.Color = clGreen;
    canvas.Ellipse(10, 5, 31, 26);
    EXPECT_EQ(canvas.Pixel(20, 15), clGreen);
    EXPECT_EQ(canvas.Pixel(20, 5), clRed);   // top of the outline
    EXPECT_EQ(canvas.Pixel(10, 15), clRed);  // left
    EXPECT_EQ(ColoursIn(31, 0, 40, 30), std::set<TColor>{clWhite});
    EXPECT_EQ(ColoursIn(0, 26, 40, 30), std::set<TColor>{clWhite});
    EXPECT_EQ(canvas.Pixel(10, 5), clWhite);  // the box's corner is outside the ellipse
}

TEST_F(CanvasTest, WidePenAcrossTheEdgeDrawsOnlyWhatIsInside) {
    // A 2-px line in the bottom rows that runs out past the right edge.
    canvas.Pen.Width = 2;
    canvas.Pen.Color = clRed;
    canvas.MoveTo(70, 39);
    canvas.LineTo(95, 39);
    EXPECT_EQ(canvas.Pixel(79, 39), clRed);
    EXPECT_EQ(canvas.Pixel(79, 38), clRed);
    EXPECT_EQ(canvas.Pixel(68, 39), clWhite);
    EXPECT_EQ(ColoursIn(0, 0, 80, 37), std::set<TColor>{clWhite});
}

TEST_F(CanvasTest, PixelOutsideTheImageIsNone) {
    for (TPoint p : {TPoint{-1, 0}, TPoint{0, -1}, TPoint{80, 0}, TPoint{0, 40}})
        EXPECT_EQ(canvas.Pixel(p.X, p.Y), clNone);
    EXPECT_EQ(canvas.Pixel(79, 39), clWhite);
}

TEST_F(CanvasTest, OpaqueTextFillsItsCellFromTheTopLeft) {
    canvas.Font.Color = clBlack;
    canvas.Brush.Color = clAqua;
    const int x = 5, y = 7;
    canvas.TextOut(x, y, "Ab中");
    const int w = canvas.TextWidth("Ab中"), h = canvas.TextHeight("Ab中");
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // No antialiasing: the cell holds the brush and the font colour only.
    EXPECT_EQ(ColoursIn(x, y, x + w, y + h), (std::set<TColor>{clAqua, clBlack}));
    EXPECT_EQ(canvas.Pixel(x, y), clAqua);
    EXPECT_EQ(ColoursIn(x - 1, y - 1, x + w + 1, y), std::set<TColor>{clWhite});
    EXPECT_EQ(ColoursIn(x - 1, y, x, y + h), std::set<TColor>{clWhite});
    EXPECT_EQ(ColoursIn(x + w, y, x + w + 1, y + h), std::set<TColor>{clWhite});
    EXPECT_EQ(ColoursIn(x, y + h, x + w, y + h + 1), std::set<TColor>{clWhite});
    // The pen goes on to the end of the text.
    EXPECT_EQ(canvas.PenPos.X, x + w);
    EXPECT_EQ(canvas.PenPos.Y, y);
}

TEST_F(CanvasTest, OpaqueTextErasesEarlierTextAndClearTextDoesNot) {
    canvas.Font.Color = clRed;
    canvas.Brush.Style = bsClear;
    canvas.TextOut(2, 2, "8888");
    ASSERT_TRUE(ColoursIn(0, 0, 80, 40).count(clRed));

    // Blanks over it with a solid brush leave no trace of it.
    const int blanks = (canvas.TextWidth("8888") + canvas.TextWidth(" ") - 1) / canvas.TextWidth(" ");
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clWhite;
    canvas.TextOut(2, 2, std::string(blanks, ' '));
    EXPECT_EQ(ColoursIn(0, 0, 80, 40), std::set<TColor>{clWhite});

    // With a clear brush the background under the text stays.
    image.fill(qRgb(0, 0, 255));
    canvas.Brush.Style = bsClear;
    canvas.Font.Color = clYellow;
    canvas.TextOut(2, 2, "Ab");
    EXPECT_EQ(ColoursIn(0, 0, 80, 40), (std::set<TColor>{clBlue, clYellow}));
}

}  // namespace
