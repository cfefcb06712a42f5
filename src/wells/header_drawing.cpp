// The legend headers of the two wells: frame, titles, column separators and the eleven legend
// entries with their scales and sample lines.
#include <cmath>

#include "wells/drawing.h"

namespace wells {

namespace {

// Cuts toward zero, so a fractional pixel position is dropped, not rounded: 260.8 becomes 260.
int Trunc(double x) { return static_cast<int>(std::trunc(x)); }

// One legend entry: three texts on the row TextRow at XL, XN and XR, and a sample line on LineRow
// from X0 to X1. TextColor is separate from PenColor because AC has a blue line under black text.
struct TLegendEntry {
    const char* Left;
    const char* Name;
    const char* Right;
    int XL, XN, XR;
    int TextRow;
    int X0, X1;
    int LineRow;
    ui::TColor PenColor;
    ui::TPenStyle PenStyle;
    ui::TColor TextColor;
};

}  // namespace

// Whole pixels, remainder dropped: a width of 1920 gives 174. The header's frame then ends at 5 *
// 174 + 102 = 972, inside the box width of 975 that SetHeaderMembers sets.
int ColumnUnitOf(int windowWidth) { return windowWidth / 11; }

// Draws with the canvas's shared pen and font and does not restore them, so they are left as the
// last entry, DEN, set them. newWell changes only the right end of the GR, SP and R25 lines and
// the pen styles of R25 and AC.
void DrawLegendHeader(ui::TCanvas& c, int u, int h, int separatorLength, bool newWell) {
    const double U = u;
    // Divided before multiplying, so the line rows are exact multiples: h = 113 gives thirds at
    // 37, 74 and 111, and quarters at 28, 56 and 84.
    const int third = h / 3, quarter = h / 4;

    c.Pen.Color = ui::clGreen;
    c.Pen.Width = 2;
    c.MoveTo(2, 2);
    c.LineTo(2, h);
    c.LineTo(5 * u + 102, h);
    c.LineTo(5 * u + 102, 2);
    c.LineTo(2, 2);
    // The depth column keeps its width of 50 pixels whatever u is; the curve columns scale with u.
    c.MoveTo(52, 2);
    c.LineTo(52, h);

    // The paint box's font colour: black.
    c.Font.Color = ui::clBlack;
    c.TextOut(12, h / 2 - 20, "Depth");
    c.TextOut(4 * u + 132, h / 2 - 20, "Inter_Result");

    c.Pen.Color = ui::clBlack;
    c.Pen.Style = ui::psSolid;
    c.Pen.Width = 2;
    // With u = 174 the first separator is at 260, and the RMN and RML lines run from 60 to 251,
    // between it and the depth column.
    for (const int x : {Trunc(1.2 * U + 52), Trunc(2.2 * U + 52), Trunc(3.2 * U + 52), Trunc(4.3 * U + 44)}) {
        c.MoveTo(x, 0);
        c.LineTo(x, separatorLength);
    }

    const int r0L = Trunc(0.4 * U + 2), r0N = Trunc(0.4 * U + 2 + u / 2), r0R = Trunc(1.4 * U + 2);
    const int r0X0 = u / 3 + 2, r0X1 = Trunc(1.1 * U + u / 3 + 2);
    const int r1L = Trunc(1.6 * U + 2), r1N = Trunc(1.4 * U + 2 + u / 2), r1R = 2 * u + u / 3 + 2;
    const int r1X0 = Trunc(1.2 * U + u / 3 + 2), r1X1 = Trunc(2.1 * U + u / 3 + 2);
    const int r2L = Trunc(2.6 * U + 2), r2N = 3 * u + 2, r2R = Trunc(3.35 * U + 2);
    const int r2X0 = Trunc(2.2 * U + u / 3 + 2);
    // With u = 174 this is 599 for the new well and 582 for the old.
    const int r2X1 = newWell ? Trunc(3.1 * U + u / 3 + 2) : Trunc(3 * U + u / 3 + 2);
    const int r3L = Trunc(3.6 * U + 2), r3N = 4 * u + 2, r3R = Trunc(4.35 * U + 2);
    const int r3X0 = Trunc(3.2 * U + u / 3 + 2), r3X1 = Trunc(4.125 * U + u / 3 + 2);

    using namespace ui;
    const TLegendEntry entries[] = {
        {"0", "RMN", "25", r0L, r0N, r0R, third - 15, r0X0, r0X1, third, clBlack, psSolid, clBlack},
        {"0", "RML", "25", r0L, r0N, r0R, third * 2 - 15, r0X0, r0X1, third * 2, clBlue, psDash, clBlue},
        {"0", "RLLD", "120", r1L, r1N, r1R, quarter - 15, r1X0, r1X1, quarter, clBlue, psDash, clBlue},
        {"0", "RLLS", "120", r1L, r1N, r1R, quarter * 2 - 15, r1X0, r1X1, quarter * 2, clRed, psDot, clRed},
        {"0", "MSFL", "120", r1L, r1N, r1R, quarter * 3 - 15, r1X0, r1X1, quarter * 3, clBlack, psSolid, clBlack},
        {"20", "GR", "150", r2L, r2N, r2R, third - 15, r2X0, r2X1, third, clBlack, psSolid, clBlack},
        {"-50", "SP", "50", r2L, r2N, r2R, third * 2 - 15, r2X0, r2X1, third * 2, clRed, psDot, clRed},
        {"10", "R25", "50", r2L, r2N, r2R, third * 3 - 15, r2X0, r2X1, third * 3, clBlue, newWell ? psDash : psSolid,
         clBlue},
        {"200", "AC", "500", r3L, r3N, r3R, third - 15, r3X0, r3X1, third, clBlue, newWell ? psDot : psSolid,
         clBlack},
        {"200", "HAC", "500", r3L, r3N, r3R, third + 40, r3X0, r3X1, Trunc(2.6 * third), clBlack, psSolid, clBlack},
        {"1.0", "DEN", "3.0", r3L, r3N, r3R, third * 2 - 20, r3X0, r3X1, third * 2 - 5, clRed, psDash, clRed},
    };

    // Entries carry no width, so it is set once for all; GDI shows dashes and dots only with a pen
    // of width 1.
    c.Pen.Width = 1;
    for (const TLegendEntry& e : entries) {
        c.Pen.Color = e.PenColor;
        c.Pen.Style = e.PenStyle;
        c.Font.Color = e.TextColor;
        c.TextOut(e.XL, e.TextRow, e.Left);
        c.TextOut(e.XN, e.TextRow, e.Name);
        c.TextOut(e.XR, e.TextRow, e.Right);
        c.MoveTo(e.X0, e.LineRow);
        c.LineTo(e.X1, e.LineRow);
    }
}

}  // namespace wells
