// DrawOldCurves and DrawNewCurves: a well's paint box placed in its curve pane, its tracks and
// its depth ruler over the rows the pane shows; one drawing over a well side.
#include <algorithm>
#include "app/form1_data.h"
#include "wells/drawing.h"
#include "wells/side_drawing.h"

namespace {

// The rows a curve pane's paint box shows at position p: its viewport, and the row past it,
// whose segment reaches the last visible row; within the paint box and the log copy.
wells::TRowSpan VisibleRows(const ui::TScrollBox& pane, int p, int height) {
    wells::TRowSpan span;
    span.First = std::max(p, 0);
    span.Last = std::min({p + pane.ClientHeight(), height, wells::kLogCopyRows - 1});
    return span;
}

}  // namespace

int PlaceCurveBox(TForm1Data& f, const TWellSide& side, const TWellDrawing& drawing, int sampleCount) {
    f.HeaderHeight = 113;
    const int u = wells::ColumnUnitOf(f.Width());
    if (drawing.TracksSetUnitAndStep) {
        side.DepthStep = wells::kRowStep;
        f.ColumnUnit = u;
    }
    const int width = 5 * u + 105;
    ui::TScrollBox& pane = *side.CurvePane;
    side.CurveBox->SetBounds((pane.Width() - width) / 2, -pane.VertScrollBar.Position(), width,
                             std::max(sampleCount, 0) + 50);
    // A shorter log may have pulled the position up; the pane now stands here.
    side.ScrollTop = pane.VertScrollBar.Position();
    return u;
}

namespace {

void DrawWellCurves(TForm1Data& f, const TWellSide& side, const TWellDrawing& drawing,
                    const TForm1Data::TTrackTable& tracks, float step, float startDepth, int sampleCount,
                    const TForm1Data::LogCopy& table) {
    const int u = PlaceCurveBox(f, side, drawing, sampleCount);
    const int p = side.ScrollTop;
    const int height = side.CurveBox->Height();
    const int visibleBottom = p + side.CurvePane->ClientHeight();
    ui::TCanvas& canvas = *side.CurveBox->Canvas();
    wells::DrawCurveTracks(canvas, tracks, u, VisibleRows(*side.CurvePane, p, height), height, table,
                           drawing.NewWellPens);
    wells::DrawDepthRuler(canvas, step, startDepth, height, p, visibleBottom);
}

}  // namespace

void TForm1Data::DrawOldCurves(const TTrackTable& tracks, int, float step, float startDepth, int sampleCount,
                               const LogCopy& table) {
    DrawWellCurves(*this, OldSide(), OldWellDrawing, tracks, step, startDepth, sampleCount, table);
}

// As the old well's with the new well's AC pen; U and the step member are not stored.
void TForm1Data::DrawNewCurves(const TTrackTable& tracks, int, float step, float startDepth, int sampleCount,
                               const LogCopy& table) {
    DrawWellCurves(*this, NewSide(), NewWellDrawing, tracks, step, startDepth, sampleCount, table);
}
