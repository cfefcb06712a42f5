// The main window's frame: start-up layout, re-layout on resize, scroll linking of the panes,
// the link-mode commands and the paint dispatch.
#include "app/form1_data.h"

void TForm1Data::FormCreate() {
    ColumnCount = 2;
    HeaderHeight = 113;
    RowsPerPaint = 1000;
    OldDepthStep = 0.05f;
    OldPaintDisabled = 1;
    NewPaintDisabled = 1;
    LinkMode = 1;

    // Lay out for the size the window really has once maximised.
    SetWindowState(ui::wsMaximized);
    SetVertScrollBarVisible(false);
    const int w = Width();
    const int h = Height();
    ColumnUnit = w / 11;

    PlaceHalfPanes(w, h, w / ColumnCount - 5);
    const int half = w / ColumnCount - 5;
    PaintBox1->SetBounds(0, 0, half, HeaderHeight);
    PaintBox3->SetBounds(0, 0, ScrollBox3->Width(), HeaderHeight);
    PaintBox2->SetBounds(0, 0, ScrollBox2->Width(), h - 180);
    PaintBox4->SetBounds(0, 0, ScrollBox4->Width(), h - 180);
    PaintBox5->SetBounds(0, 0, ScrollBox4->Width(), h - 180);
}

// Re-lays the panes out for the size the window is about to take; the new-well curve pane
// starts at W/n there. Paint boxes and ColumnUnit stay as they are.
void TForm1Data::FormCanResize(int& NewWidth, int& NewHeight, bool& Resize) {
    Resize = true;
    if (ColumnCount <= 0 || !ScrollBox1) return;  // before FormCreate
    SetVertScrollBarVisible(false);
    PlaceHalfPanes(NewWidth, NewHeight, NewWidth / ColumnCount);
}

void TForm1Data::PlaceHalfPanes(int w, int h, int newCurveLeft) {
    const int half = w / ColumnCount - 5;
    ScrollBox1->SetBounds(0, 0, half, HeaderHeight);
    ScrollBox3->SetBounds(half, 0, half, HeaderHeight);
    ScrollBox2->SetBounds(0, HeaderHeight + 1, half, h - 180);
    ScrollBox4->SetBounds(newCurveLeft, HeaderHeight + 1, half, h - 180);
}

// ---- Scroll linking (vertical positions) ----

void TForm1Data::LinkNewToOld() {
    if (linking_ || LinkMode == 0) return;
    linking_ = true;
    const int old = ScrollBox2->VertScrollBar.Position();
    ScrollBox4->VertScrollBar.SetPosition(LinkMode == 2 ? old - LinkRowOffset : old);
    linking_ = false;
}

// In mode 2 the offset holds this way too, so a re-layout keeps the chosen shift.
void TForm1Data::LinkOldToNew() {
    if (linking_ || LinkMode == 0) return;
    linking_ = true;
    const int pos = ScrollBox4->VertScrollBar.Position();
    ScrollBox2->VertScrollBar.SetPosition(LinkMode == 2 ? pos + LinkRowOffset : pos);
    linking_ = false;
}

void TForm1Data::ScrollBox1CanResize(int&, int&, bool&) {
    ScrollBox3->VertScrollBar.SetPosition(ScrollBox1->VertScrollBar.Position());
}

void TForm1Data::ScrollBox3CanResize(int&, int&, bool&) {
    ScrollBox1->VertScrollBar.SetPosition(ScrollBox3->VertScrollBar.Position());
}

void TForm1Data::js(int&, int&, bool&) {
    LinkNewToOld();
    PaintBox2->Repaint();
}

void TForm1Data::ScrollBox4CanResize(int&, int&, bool&) {
    LinkOldToNew();
    PaintBox4->Repaint();
}

// A user scroll of a curve pane moves the other one as the link mode says.
void TForm1Data::ScrollBox2Scroll() { LinkNewToOld(); }

void TForm1Data::ScrollBox4Scroll() { LinkOldToNew(); }

void TForm1Data::N4Click() { LinkMode = 0; }

void TForm1Data::N5Click() {
    LinkRowOffset = ScrollBox2->VertScrollBar.Position() - ScrollBox4->VertScrollBar.Position();
    LinkMode = 2;
}

// ---- Paint dispatch: a pane paints once its well has been loaded ----

void TForm1Data::PaintBox1Paint() {
    if (!OldWellLoaded()) return;
    DrawOldHeader();
}

void TForm1Data::PaintBox2Paint() {
    if (!OldWellLoaded()) return;
    DrawOldCurves(OldTrackTable, ColumnCount, OldDepthStep, OldStartDepth, OldSampleCount, OldLogCopy);
    DrawOldBoundaries();
}

void TForm1Data::PaintBox3Paint() {
    if (!NewWellLoaded()) return;
    DrawNewHeader();
}

void TForm1Data::PaintBox4Paint() {
    if (!NewWellLoaded()) return;
    DrawNewCurves(NewTrackTable, ColumnCount, NewDepthStep, NewStartDepth, NewSampleCount, NewLogCopy);
    DrawNewBoundaries();
    DrawMatchedUnitBoundaries();
}

void TForm1Data::PaintBox2MouseMove(ui::TShiftState, int, int) {}
