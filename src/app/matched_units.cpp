// The matched unit tops of the unit correlation as coloured lines on the new-well pane.
#include <algorithm>

#include "app/form1_data.h"
#include "platform/core/rtl/floatfmt.h"
#include "tables/boundary_rows.h"

namespace {
constexpr double kTopTolerance = 0.01;
constexpr int kFirstLineRow = 100;  // rows above carry no line
}  // namespace

// The AcceptedTops lines on PaintBox4, labelled with OldLayerNames, in UnitColour(i). Each top's
// rows are found from its depth directly; the rows drawn are those a walk over
// rows 100 .. NewSampleCount - 1 meets.
void TForm1Data::DrawMatchedUnitBoundaries() {
    MatchedLines.clear();
    ui::TCanvas& c = *PaintBox4->Canvas();
    c.Font.Height = 10;
    c.Pen.Width = 1;
    c.Pen.Style = ui::psSolid;
    const int x0 = Width() * 5 / 11 - 5;
    const tables::TRowFrame frame{NewStartDepth, NewDepthStep, std::min(NewSampleCount, LogTableRows)};
    const int units = std::clamp(OldLayerCount, 0, UnitCapacity);
    for (int i = 0; i < units; ++i) {
        const float top = AcceptedTops[i];
        for (int j = tables::FirstRowMeeting(frame, kFirstLineRow, top, kTopTolerance);
             j >= 0 && j < frame.Rows && tables::RowMeets(frame, j, top, kTopTolerance); ++j) {
            c.Pen.Color = UnitColour(i);
            c.MoveTo(4, j);
            c.LineTo(x0 + 70, j);
            MatchedLines.push_back({i, j, 4, x0 + 70});
            c.TextOut(x0 + 26, j - 14, OldLayerNames[i]);
            c.TextOut(x0 + 26, j + 3, rtl::FormatFloat("0.0", top));
        }
    }
}
