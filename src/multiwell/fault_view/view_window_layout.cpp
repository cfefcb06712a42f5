// The fault-correlation view's start-up, relayout and alignments.
#include <algorithm>

#include "multiwell/fault_view/form3_data.h"
#include "multiwell/fault_view/view_layout.h"

using multiwell::kViewHeaderHeight;

// Maximised, the surface's pen and font set, an empty view laid out.
void TForm3Data::FormCreate() {
    SetWindowState(ui::wsMaximized);
    ui::TCanvas& canvas = *PaintBox2->Canvas();
    canvas.Pen.Style = ui::psSolid;
    canvas.Pen.Color = ui::clGreen;
    canvas.Pen.Width = 4;
    canvas.Font.Name = "MS Sans Serif";
    canvas.Font.Bold = true;
    canvas.Font.Height = -16;
    ViewWellCount = 0;
    UnitLinkMode = 0;
    FlattenArmed = 0;
    for (TViewWell& well : Wells) well.WellLayerCount = 0;
    DisplayLength = 0;
    LayOut();
}

// The drawing surface and the horizontal range cover every column and the marks beside the
// last one; the vertical range is the largest row count + 1200.
void TForm3Data::LayOut() {
    const int n = ViewWellCount;
    ViewColumnUnit = multiwell::ViewColumnUnitOf(Width());
    WellPitch = multiwell::WellPitchOf(ViewColumnUnit);
    ViewHeaderHeight = kViewHeaderHeight;
    FitScrollBox(Width(), Height());
    const int surfaceWidth = multiwell::ViewSurfaceWidth(n, ViewColumnUnit, WellPitch);
    ScrollBox1->HorzScrollBar.SetRange(std::max(ScrollBox1->Width() * n / 3 + 200, surfaceWidth));
    ScrollBox1->VertScrollBar.SetRange(SortedRowCounts[n] + 1200);
    ScrollBox1->VertScrollBar.Visible = true;
    SetVertScrollBarVisible(false);
    PaintBox2->SetBounds(-ScrollBox1->HorzScrollBar.Position(), -ScrollBox1->VertScrollBar.Position(), surfaceWidth,
                         multiwell::ViewSurfaceHeight(SortedRowCounts[n]));
}

void TForm3Data::FitScrollBox(int width, int height) {
    ScrollBox1->SetBounds(0, 0, std::max(0, width - 25), std::max(0, height - 80));
}

void TForm3Data::N4Click() {
    LayOut();
    DrawWellHeaders();
}

void TForm3Data::N5Click() {
    float deepest = 0;
    for (int w = 1; w <= ViewWellCount; ++w) deepest = std::max(deepest, Wells[w].WellStartDepth);
    for (int w = 1; w <= ViewWellCount; ++w) Wells[w].WellStartDepth = deepest;
    AlignmentTail();
}

// Each well starts 300 rows above its first entry; a well without a first entry below 0.1 m
// stays where it is.
void TForm3Data::N6Click() {
    for (int w = 1; w <= ViewWellCount; ++w) {
        TViewWell& well = Wells[w];
        if (well.WellLayerCount < 0 || well.MarkSourceDepths.empty() || !(well.MarkSourceDepths[0] > 0.1f)) continue;
        well.WellStartDepth =
            static_cast<float>(static_cast<double>(well.MarkSourceDepths[0]) - 300.0 * well.WellDepthStep);
    }
    AlignmentTail();
}

void TForm3Data::N7Click() { FlattenArmed = 1; }

// The horizon under the press: the last whose colour is at the point or up to 2 pixels above
// or below it.
void TForm3Data::PaintBox2MouseDown(ui::TMouseButton, int X, int Y) {
    if (FlattenArmed != 1) return;
    PickedHorizon = -2;
    const ui::TCanvas& canvas = *PaintBox2->Canvas();
    for (int w = 1; w <= ViewWellCount; ++w) {
        for (int j = 0; j < Wells[w].HorizonCount; ++j) {
            const ui::TColor colour = ui::RGB(0, 0, (255 - j) % 256);
            for (const int dy : {0, -1, 1, 2, -2})
                if (canvas.Pixel(X, Y + dy) == colour) PickedHorizon = j;
        }
    }
}

// Every well with the picked horizon starts 300 rows above it.
void TForm3Data::PaintBox2MouseUp(ui::TMouseButton, int, int) {
    if (PickedHorizon < 0 || FlattenArmed != 1) return;
    for (int w = 1; w <= ViewWellCount; ++w) {
        TViewWell& well = Wells[w];
        if (PickedHorizon >= well.HorizonCount) continue;
        well.WellStartDepth = static_cast<float>(static_cast<double>(well.HorizonTable[PickedHorizon][0]) -
                                                 300.0 * well.WellDepthStep);
    }
    N4Click();
    DrawAllMarks(true);
    Redraw();
}

void TForm3Data::AlignmentTail() {
    N4Click();
    DrawAllMarks(false);
    Redraw();
}

void TForm3Data::Redraw() { PaintBox2->Repaint(); }
