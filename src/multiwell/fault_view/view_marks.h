#pragma once
// The marks of a fault-correlation view well: which of its layers lie on display rows, and the
// drawing of a mark, a link line and a "层位断失" label where the shown part of the surface needs
// them. Pixels are those of the view's paint box.

#include <string>
#include <vector>

#include "platform/core/ui/graphics.h"

namespace multiwell {

// Marks of one well (and the unit marks of a well): at most 500.
inline constexpr int kViewMarkCapacity = 500;

// A layer on a display row: its index in the well's lists and the row j.
struct TViewMarkHit {
    int Layer = 0;
    int Row = 0;
};

// The mark walk over rows 0..rowCount − 1 of a well starting at startDepth (row j at the single
// value startDepth + j·step): a row carries layer i when the two depths differ by less than
// 0.001 m, the deepest of the layers that do so when several share the row (those above it,
// of no thickness, get no mark); after a mark, layers above 0.1 m are skipped. A layer the rows
// pass by more than 0.001 m without a hit is passed over; a layer above 0.1 m holds the walk.
// layerCount is the index of the last layer (−1 for none).
std::vector<TViewMarkHit> ViewMarkWalk(const std::vector<float>& depths, int layerCount, float startDepth, float step,
                                       int rowCount);

// Tick start, tick end E and text column T of well w's marks.
struct TViewMarkColumns {
    int TickStart = 0, TickEnd = 0, TextX = 0;
};
TViewMarkColumns ViewMarkColumnsOf(int w, int a, int pitch);

// The part of the paint box a repaint draws into.
struct TViewClip {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Meets(int left, int top, int right, int bottom) const {
        return left <= Right && right >= Left && top <= Bottom && bottom >= Top;
    }
};

// The pen the marks and links are drawn with: black, 1, solid.
void SetViewMarkPen(ui::TCanvas& canvas);
// A tick from (x1, y) to (x2, y), the name at (textX, y + nameDy) and the depth text at
// (textX, y + depthDy), each only when it reaches into the clip.
struct TViewMarkText {
    int TickStart = 0, Y = 0, TickEnd = 0, TextX = 0;
    std::string Name, Depth;
};
void DrawViewMark(ui::TCanvas& canvas, const TViewMarkText& mark, int nameDy, int depthDy, const TViewClip& clip);
// A line with the current pen, when its box reaches into the clip.
void DrawViewLink(ui::TCanvas& canvas, int x1, int y1, int x2, int y2, const TViewClip& clip);
// The text at (x, y) in the given colour; the colour stays set, drawn or not.
void DrawViewLabel(ui::TCanvas& canvas, int x, int y, const std::string& text, ui::TColor colour,
                   const TViewClip& clip);

}  // namespace multiwell
