// The fault-correlation view's drawing: every well's header and tracks over the part of the
// surface the scroll box shows, and the repaint.
#include <algorithm>

#include "multiwell/fault_view/form3_data.h"
#include "multiwell/fault_view/view_drawing.h"
#include "multiwell/fault_view/view_layout.h"

using multiwell::kViewTrackTop;

TForm3Data::TShown TForm3Data::Shown() const {
    const int left = -PaintBox2->Left(), top = -PaintBox2->Top();
    return {left, top, left + ScrollBox1->ClientWidth(), top + ScrollBox1->ClientHeight()};
}

// A column shows when its own area and the mark texts beside it, its note or its curves (which
// may run past the column's edges) reach into what the scroll box shows.
bool TForm3Data::ColumnShown(int w, const TShown& shown) {
    const TViewWell& well = Wells[w];
    const int x0 = ColumnLeft(w);
    int right = x0 + WellPitch + ViewColumnUnit + 60;
    if (!well.WellLog.Note.empty()) right = std::max(right, x0 + 6 + PaintBox2->Canvas()->TextWidth(well.WellLog.Note));
    if (x0 < shown.Right && right > shown.Left) return true;
    const multiwell::TViewRows rows = multiwell::ViewRowsIn(shown.Top, shown.Bottom, DisplayLength);
    const multiwell::TViewTrackFrame frame{&well.WellLog, well.WellDisplayOffset, DisplayLength, well.WellStartDepth};
    int reachLeft = 0, reachRight = 0;
    return multiwell::ViewCurveReach(frame, x0, ViewColumnUnit, rows, reachLeft, reachRight) &&
           reachLeft < shown.Right && reachRight >= shown.Left;
}

void TForm3Data::DrawWellHeaders() {
    int longest = 0;
    for (int w = 1; w <= ViewWellCount; ++w) {
        const TViewWell& well = Wells[w];
        longest = std::max(longest, multiwell::FrameRowCount(well.WellStartDepth, well.WellEndDepth, well.WellDepthStep));
    }
    DisplayLength = 200 + longest;
    const TShown shown = Shown();
    ui::TCanvas& canvas = *PaintBox2->Canvas();
    for (int w = 1; w <= ViewWellCount; ++w) {
        const int x0 = ColumnLeft(w);
        if (shown.Top < kViewTrackTop && x0 < shown.Right && x0 + WellPitch + ViewColumnUnit > shown.Left) {
            multiwell::DrawViewWellHeader(canvas, x0, ViewColumnUnit, Wells[w].WellFileName);
        } else {
            // The font as the legends leave it, for the ruler.
            canvas.Font.SetSize(12);
            canvas.Font.Color = ui::clRed;
        }
        DrawWellTracks(w);
    }
}

void TForm3Data::DrawWellTracks(int w) {
    TViewWell& well = Wells[w];
    well.WellDepthStep = multiwell::kViewRowStep;
    well.WellRowCount = DisplayLength;
    const float firstRowDepth = well.WellLog.Rows.empty() ? 0.0f : well.WellLog.Rows[0][0];
    well.WellDisplayOffset = multiwell::DisplayOffsetOf(well.WellStartDepth, firstRowDepth);
    RefreshUnitMarks(w);
    const TShown shown = Shown();
    if (!ColumnShown(w, shown)) return;
    const multiwell::TViewTrackFrame frame{&well.WellLog, well.WellDisplayOffset, DisplayLength, well.WellStartDepth};
    multiwell::DrawViewWellTracks(*PaintBox2->Canvas(), ColumnLeft(w), ViewColumnUnit, frame,
                                  multiwell::ViewRowsIn(shown.Top, shown.Bottom, DisplayLength), PaintBox2->Height());
}

// The relayout for the window's current width, then what shows of the view.
void TForm3Data::PaintBox2Paint() {
    N4Click();
    DrawAllMarks(true);
    IdentifyViewFaults();
    DrawReportNotes();
}

// Every well's marks: small-layer marks, or with `asLoaded` the unit marks of the wells whose
// unit marks were computed (the map's wells that replace unit wells keep the small-layer marks
// of their load). The links and labels that each well's mark drawing would draw again are left
// to the one redraw after them, which covers the same pixels last; the font colour the labels
// leave for the next well's mark texts is set all the same.
void TForm3Data::DrawAllMarks(bool asLoaded) {
    DeferLinkRedraw = true;
    for (int w = 1; w <= ViewWellCount; ++w) {
        CurrentMarkWell = w;
        DrawMarksOf(asLoaded && UnitMarksOf[w] ? TMarks::Units : TMarks::Layers);
    }
    DeferLinkRedraw = false;
}

void TForm3Data::DrawMarksOf(TMarks marks) {
    if (marks == TMarks::Units)
        DrawUnitMarks();
    else
        DrawLayerMarks();
}
