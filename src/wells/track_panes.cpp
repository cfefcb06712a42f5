// DrawOldCurves and DrawNewCurves: a well's paint box placed in its curve pane, its tracks and
// its depth ruler over the rows the pane shows.
#include <algorithm>
#include "app/form1_data.h"
#include "wells/drawing.h"

namespace {

// The rows a curve pane's paint box shows at position p: its viewport, and the row past it,
// whose segment reaches the last visible row; within the paint box and the log copy.
wells::TRowSpan VisibleRows(const ui::TScrollBox& pane, int p, int height) {
    wells::TRowSpan span;
    span.First = std::max(p, 0);
    span.Last = std::min({p + pane.ClientHeight(), height, static_cast<int>(TForm1Data::LogCopyRows) - 1});
    return span;
}

}  // namespace

void TForm1Data::DrawOldCurves(const TTrackTable& tracks, int, float step, float startDepth, int sampleCount,
                               const LogCopy& table) {
    HeaderHeight = 113;
    OldDepthStep = 0.05f;
    const int u = wells::ColumnUnitOf(Width());
    ColumnUnit = u;
    const int width = 5 * u + 105;
    PaintBox2->SetBounds((ScrollBox2->Width() - width) / 2, -ScrollBox2->VertScrollBar.Position(), width,
                        std::max(sampleCount, 0) + 50);
    // A shorter log may have pulled the position up; draw where the pane now stands.
    const int p = ScrollBox2->VertScrollBar.Position();
    OldScrollTop = p;

    const int height = PaintBox2->Height();
    const wells::TRowSpan span = VisibleRows(*ScrollBox2, p, height);
    ui::TCanvas& canvas = *PaintBox2->Canvas();
    wells::DrawCurveTracks(canvas, tracks, u, span, height, table, false);
    wells::DrawDepthRuler(canvas, step, startDepth, height, p, p + ScrollBox2->ClientHeight());
}

// As the old well's with the new well's AC pen; U and the step member are not stored.
void TForm1Data::DrawNewCurves(const TTrackTable& tracks, int, float step, float startDepth, int sampleCount,
                               const LogCopy& table) {
    HeaderHeight = 113;
    const int u = wells::ColumnUnitOf(Width());
    const int width = 5 * u + 105;
    PaintBox4->SetBounds((ScrollBox4->Width() - width) / 2, -ScrollBox4->VertScrollBar.Position(), width,
                        std::max(sampleCount, 0) + 50);
    // A shorter log may have pulled the position up; draw where the pane now stands.
    const int p = ScrollBox4->VertScrollBar.Position();
    NewScrollTop = p;

    const int height = PaintBox4->Height();
    const wells::TRowSpan span = VisibleRows(*ScrollBox4, p, height);
    ui::TCanvas& canvas = *PaintBox4->Canvas();
    wells::DrawCurveTracks(canvas, tracks, u, span, height, table, true);
    wells::DrawDepthRuler(canvas, step, startDepth, height, p, p + ScrollBox4->ClientHeight());
}
