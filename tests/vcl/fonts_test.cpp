// Canvas fonts: "MS Sans Serif" at the original's 8-point size and widths, the sign rule of
// TFont::Height for other heights and faces, CJK text through the fallback face.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>

#include <cstdlib>
#include <string>

#include "platform/vcl/canvas.h"

namespace {

using namespace ui;

class FontTest : public testing::Test {
protected:
    FontTest() : image(120, 40, QImage::Format_RGB32), canvas(image) { image.fill(0xFFFFFFFFu); }

    int InkIn(int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += canvas.Pixel(x, y) == clBlack;
        return n;
    }

    QImage image;
    vcl::TQImageCanvas canvas;
};

// Advance widths of the original's 8-point "MS Sans Serif" (a 13-pixel cell).
struct TWidth {
    char c;
    int width;
};
constexpr TWidth kEightPoint[] = {
    {'0', 6}, {'1', 6}, {'2', 6}, {'3', 6}, {'4', 6}, {'5', 6}, {'6', 6}, {'7', 6}, {'8', 6}, {'9', 6},
    {' ', 3}, {'.', 3}, {':', 3}, {'-', 4}, {'_', 6},
    {'a', 6}, {'b', 6}, {'c', 5}, {'d', 6}, {'e', 6}, {'f', 3}, {'g', 6}, {'h', 6}, {'i', 2}, {'j', 2},
    {'k', 5}, {'l', 2}, {'m', 9}, {'n', 6}, {'o', 6}, {'p', 6}, {'q', 6}, {'r', 3}, {'s', 5}, {'t', 3},
    {'u', 6}, {'v', 5}, {'w', 8}, {'x', 5}, {'y', 5}, {'z', 5},
    {'A', 7}, {'B', 7}, {'C', 8}, {'D', 8}, {'E', 7}, {'F', 6}, {'G', 8}, {'H', 8}, {'I', 2}, {'J', 5},
    {'K', 7}, {'L', 6}, {'M', 9}, {'N', 8}, {'O', 8}, {'P', 7}, {'Q', 8}, {'R', 7}, {'S', 7}, {'T', 6},
    {'U', 8}, {'V', 7}, {'W', 11}, {'X', 7}, {'Y', 8}, {'Z', 7},
};
// The ones every readout, ruler and depth text is made of match exactly.
const std::string kExact = "0123456789 .:ilm";

TEST_F(FontTest, MsSansSerifUpToFourteenPixelsIsTheEightPointSize) {
    for (const int h : {-14, -11, -8, 0, 10, 13, 14}) {
        SCOPED_TRACE(h);
        canvas.Font.Height = h;
        EXPECT_EQ(canvas.TextHeight("Ag"), 13);
        EXPECT_EQ(QFontInfo(vcl::FontFor(canvas.Font).Font).family(), "FreeSans");
        EXPECT_EQ(canvas.TextWidth("1034.4"), 5 * 6 + 3);
    }
}

TEST_F(FontTest, MsSansSerifWidthsComeWithinAPixelOfTheOriginal) {
    for (const int h : {-14, 10}) {
        canvas.Font.Height = h;
        for (const TWidth& w : kEightPoint) {
            const int got = canvas.TextWidth(std::string(1, w.c));
            SCOPED_TRACE(std::string(1, w.c) + " at height " + std::to_string(h));
            EXPECT_LE(std::abs(got - w.width), 1);
            if (kExact.find(w.c) != std::string::npos) EXPECT_EQ(got, w.width);
        }
    }
}

// The text's cell starts at its top-left; the ink stays inside it, below a line drawn just above.
TEST_F(FontTest, EightPointTextStaysInItsCell) {
    canvas.Font.Color = clBlack;
    canvas.Brush.Color = clAqua;
    canvas.TextOut(4, 10, "S110bgjy");
    const int w = canvas.TextWidth("S110bgjy");
    EXPECT_GT(InkIn(4, 10, 4 + w, 23), 20);
    EXPECT_EQ(InkIn(0, 0, 120, 10), 0);
    EXPECT_EQ(InkIn(0, 23, 120, 40), 0);
    EXPECT_EQ(canvas.Pixel(4, 22), clAqua);  // the cell's last row is background
}

TEST_F(FontTest, TallerMsSansSerifAndOtherFacesFollowTheSignRule) {
    for (const char* face : {"MS Sans Serif", "No Such Face At All"}) {
        SCOPED_TRACE(face);
        canvas.Font.Name = face;
        // Negative: the character height, so the cell is no lower; positive: the cell itself.
        canvas.Font.Height = -16;
        const int cell = canvas.TextHeight("Ag");
        const int width = canvas.TextWidth("Ag中文");
        EXPECT_GE(cell, 16);
        canvas.Font.Height = cell;
        EXPECT_EQ(canvas.TextHeight("Ag"), cell);
        EXPECT_EQ(canvas.TextWidth("Ag中文"), width);
        for (const int h : {16, 19, 60}) {
            canvas.Font.Height = h;
            EXPECT_LE(canvas.TextHeight("A"), h);
            EXPECT_GE(canvas.TextHeight("A"), h - 2);
        }
    }
    canvas.Font.Name = "No Such Face At All";
    canvas.Font.Height = 10;
    EXPECT_LE(canvas.TextHeight("A"), 10);
    EXPECT_EQ(QFontInfo(vcl::FontFor(canvas.Font).Font).family(), "WenQuanYi Micro Hei");
}

TEST_F(FontTest, ChineseTextComesFromTheFallbackFace) {
    canvas.Font.Color = clBlack;
    const int one = canvas.TextWidth("中");
    EXPECT_GE(one, 10);
    EXPECT_EQ(canvas.TextWidth("统层"), 2 * one);
    EXPECT_TRUE(vcl::FontFor(canvas.Font).Font.families().contains("WenQuanYi Micro Hei"));
    canvas.TextOut(2, 2, "统层");
    EXPECT_GT(InkIn(2, 2, 2 + 2 * one, 15), 30);
    TFont bold;
    bold.Bold = true;
    EXPECT_TRUE(vcl::FontFor(bold).Font.bold());
}

}  // namespace
