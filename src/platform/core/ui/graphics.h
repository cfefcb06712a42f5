#pragma once
// Colours, pens, brushes, fonts and the canvas the system draws with. TColor is 0x00BBGGRR.
// Pen, brush and font belong to the canvas and keep their values between calls.

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

using TColor = std::uint32_t;

constexpr TColor RGB(unsigned r, unsigned g, unsigned b) { return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16; }
constexpr unsigned GetRValue(TColor c) { return c & 0xFF; }
constexpr unsigned GetGValue(TColor c) { return c >> 8 & 0xFF; }
constexpr unsigned GetBValue(TColor c) { return c >> 16 & 0xFF; }

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clOlive = RGB(128, 128, 0);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clPurple = RGB(128, 0, 128);
constexpr TColor clTeal = RGB(0, 128, 128);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clFuchsia = RGB(255, 0, 255);
constexpr TColor clAqua = RGB(0, 255, 255);
constexpr TColor clWhite = RGB(255, 255, 255);
// The system colour of control faces, fixed here: the panes' background and the eraser.
constexpr TColor clBtnFace = RGB(240, 240, 240);
// What Pixel() returns outside the surface: a value no drawing can produce (bit 24 set).
constexpr TColor clNone = 0x1FFFFFFF;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TPenMode { pmCopy, pmXor, pmNotXor };
enum TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    int Width = 1;
    TPenMode Mode = pmCopy;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

struct TFont {
    TColor Color = clBlack;
    // Pixels, with the original's sign rule: positive is the cell height (ascent + descent),
    // negative the character height without internal leading.
    int Height = -14;
    std::string Name = "MS Sans Serif";
    bool Bold = false;

    // Points at 96 dots per inch.
    int Size() const;
    void SetSize(int points);
};

struct TPoint {
    int X = 0;
    int Y = 0;
};

class TCanvas {
public:
    virtual ~TCanvas() = default;

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void MoveTo(int x, int y) { PenPos = {x, y}; }
    // A line from PenPos to (x, y), the end pixel left out; PenPos moves to (x, y).
    virtual void LineTo(int x, int y) = 0;
    // The text cell's top-left at (x, y); its background filled with Brush while Brush is solid.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Outline in Pen, inside filled with Brush (unless clear); right and bottom edges excluded.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // Exact colour at (x, y) of the canvas, clNone outside what it can show.
    virtual TColor Pixel(int x, int y) const = 0;
    virtual int TextWidth(std::string_view text) const = 0;
    virtual int TextHeight(std::string_view text) const = 0;

    TPoint PenPos;
};

}  // namespace ui
