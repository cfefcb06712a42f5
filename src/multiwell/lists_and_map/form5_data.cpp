// The well map's design and its event bindings.
#include "multiwell/lists_and_map/form5_data.h"

// Creates the map window's controls through the factory and binds their events to the form's
// methods. PaintBox1 draws the map, while PaintBox2, its sibling in the same scroll box, receives
// the mouse for the rubber band and the right-click picks.
TForm5Data* Form5 = nullptr;

void TForm5Data::BuildComponents(ui::TComponentFactory& f) {
    SetCaption("井位坐标图");
    ScrollBox1 = f.NewScrollBox("ScrollBox1");
    ScrollBox1->HorzScrollBar.Smooth = ScrollBox1->VertScrollBar.Smooth = true;
    ScrollBox1->HorzScrollBar.Tracking = ScrollBox1->VertScrollBar.Tracking = true;
    PaintBox1 = f.NewPaintBox("PaintBox1", ScrollBox1);
    PaintBox2 = f.NewPaintBox("PaintBox2", ScrollBox1);

    N1 = f.NewMenuItem("N1", "文件", nullptr);
    N2 = f.NewMenuItem("N2", "读取井位", N1);
    N3 = f.NewMenuItem("N3", "", N1);
    N4 = f.NewMenuItem("N4", "确定井位", N1);

    OnCreate = [this] { FormCreate(); };
    // Passes on the new size from the event, since FitScrollBox must not depend on the window
    // already having it.
    OnCanResize = [this](int& width, int& height, bool&) { FitScrollBox(width, height); };
    PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
    PaintBox2->OnMouseDown = [this](ui::TMouseButton b, ui::TShiftState, int x, int y) { Pb2_down(b, x, y); };
    PaintBox2->OnMouseMove = [this](ui::TShiftState, int x, int y) { Pb2_move(x, y); };
    PaintBox2->OnMouseUp = [this](ui::TMouseButton b, ui::TShiftState, int x, int y) { Pb2_up(b, x, y); };
    N2->OnClick = [this] { N2Click(); };
    N4->OnClick = [this] { N4Click(); };
}
