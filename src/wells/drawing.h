#pragma once
// The pieces of the main window's well drawing that work on a canvas alone: the legend header,
// the curve tracks and the depth ruler, in paint-box pixels with the column unit U. The
// methods of TForm1Data set the members, place the paint boxes and call these.
//
// The real expressions are evaluated in double from the single-precision values, one rounding
// per operation (no contraction), so that e.g. trunc(4.3 × 80 + 44) is 388.

#include <array>
#include <optional>

#include "platform/core/ui/graphics.h"
#include "wells/log_tables.h"

namespace wells {

using TTrackSlots = std::array<std::array<int, 4>, 3>;  // display slot -> column, -1 empty

// The column unit of a window width: width / 11, truncated.
int ColumnUnitOf(int windowWidth);

// Legend header of a well in a header paint box of height h; the separators run down to
// separatorLength. newWell selects the new well's line ends and pens.
void DrawLegendHeader(ui::TCanvas& canvas, int u, int h, int separatorLength, bool newWell);

// x of a sample on track 0 (RMN, RML; 0 to 25) or track 1 (RLLD, RLLS, MSFL; 0 to 120); none
// for a NaN sample, which breaks the curve.
std::optional<int> InnerTrackX(float value, int track, int u);

// The six curves of tracks 2 and 3.
enum TOuterCurve { ocGR, ocSP, ocR25, ocAC, ocHAC, ocDEN };
std::optional<int> OuterTrackX(float value, TOuterCurve curve, int u);

// Rows of the paint box the tracks are drawn for: from the pane's position to the row just
// past its viewport (the segment into it reaches the last visible row).
struct TRowSpan {
    int First = 0;
    int Last = -1;  // inclusive
};

// Tracks 0 to 3 with their separators for the rows of span: each curve's first segment runs
// from its anchor on row 0 to row span.First. height is the paint box's height (sample count
// + 50). newWell selects the new well's AC pen.
void DrawCurveTracks(ui::TCanvas& canvas, const TTrackSlots& tracks, int u, TRowSpan span, int height,
                     const TLogCopyTable& samples, bool newWell);

// First tick row of the ruler: 0 when trunc(10 d) is even, else 2 when trunc(10 (d + s)) is
// odd, else 1.
int RulerFirstTickRow(float step, float start);

// The depth ruler: axis at x = 20 down to height, a tick every 4 rows from the first tick row,
// long and labelled where the depth reaches the next even metre. Only the ticks and labels
// that reach rows visibleTop to visibleBottom - 1 are drawn; the labels are counted from the
// first tick all the same.
void DrawDepthRuler(ui::TCanvas& canvas, float step, float start, int height, int visibleTop, int visibleBottom);

}  // namespace wells
