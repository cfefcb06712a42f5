#pragma once
// A well column of the fault-correlation view on a canvas: its header (title and legends) and
// its tracks (GR and SP, the depth ruler, RMN and RML). Only the display rows asked for are
// drawn, with the pixels a drawing of all rows gives them.

#include <string>

#include "multiwell/fault_view/view_la_reading.h"
#include "platform/core/ui/graphics.h"

namespace multiwell {

// Display rows to draw, inclusive; Last < First draws no row.
struct TViewRows {
    int First = 0;
    int Last = -1;
};

// The display rows whose pixels lie in paint-box rows top to bottom − 1 of a column of
// displayLength rows, with the row past them whose segment reaches the last one.
TViewRows ViewRowsIn(int top, int bottom, int displayLength);

// Title box, title, legend box and the four legends of the column at x0; leaves the font at
// size 12 and red, as the last legend set it.
void DrawViewWellHeader(ui::TCanvas& canvas, int x0, int a, const std::string& title);

// What the tracks of a column draw: the log, the first log row shown, the display length and
// the depth at the top of the column.
struct TViewTrackFrame {
    const TViewLog* Log = nullptr;
    int Offset = 0;
    int DisplayLength = 0;
    float StartDepth = 0;
};

// The x range the column's curves reach over rows (with the row above them); false when no
// curve has a point there.
bool ViewCurveReach(const TViewTrackFrame& frame, int x0, int a, TViewRows rows, int& left, int& right);

// The column edge, the curves, the depth column's lines down to boxHeight and the ruler, over
// rows, and the log's note under the legends. A row outside the well's table, or a value that
// cannot be drawn, breaks the curve.
void DrawViewWellTracks(ui::TCanvas& canvas, int x0, int a, const TViewTrackFrame& frame, TViewRows rows,
                        int boxHeight);

}  // namespace multiwell
