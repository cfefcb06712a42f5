// The fault-correlation view's design and its event bindings.
#include "multiwell/fault_view/form3_data.h"

// Builds the view's scroll box, drawing surface and two menus, then ties their events to the
// form's methods. Parents are created before the children that name them. Form3 starts null and
// BuildComponents leaves it so.
TForm3Data* Form3 = nullptr;

void TForm3Data::BuildComponents(ui::TComponentFactory& f) {
    SetCaption("断层对比");
    ScrollBox1 = f.NewScrollBox("ScrollBox1");
    ScrollBox1->HorzScrollBar.Tracking = ScrollBox1->VertScrollBar.Tracking = true;
    ScrollBox1->HorzScrollBar.ButtonSize = 50;
    PaintBox2 = f.NewPaintBox("PaintBox2", ScrollBox1);

    N1 = f.NewMenuItem("N1", "文件", nullptr);
    N2 = f.NewMenuItem("N2", "打开LA文件(小层)", N1);
    d1 = f.NewMenuItem("d1", "打开LA文件(自动打开daa073)", N1);
    N3 = f.NewMenuItem("N3", "对比", nullptr);
    N4 = f.NewMenuItem("N4", "小层对比", N3);
    N5 = f.NewMenuItem("N5", "深度对齐", N3);
    N6 = f.NewMenuItem("N6", "层位对齐", N3);
    N7 = f.NewMenuItem("N7", "拉平对齐", N3);
    N8 = f.NewMenuItem("N8", "沉积单元对比", N3);

    // The handlers capture this, so the form must outlive its controls and stay at one address.
    OnCreate = [this] { FormCreate(); };
    // The bool is ignored and the sizes go on by value, so this handler neither refuses nor alters
    // a resize.
    OnCanResize = [this](int& width, int& height, bool&) { FitScrollBox(width, height); };
    PaintBox2->OnPaint = [this] { PaintBox2Paint(); };
    PaintBox2->OnMouseDown = [this](ui::TMouseButton b, ui::TShiftState, int x, int y) { PaintBox2MouseDown(b, x, y); };
    PaintBox2->OnMouseUp = [this](ui::TMouseButton b, ui::TShiftState, int x, int y) { PaintBox2MouseUp(b, x, y); };
    N2->OnClick = [this] { N2Click(); };
    // d1 runs N22Click; no method bears the item's own name.
    d1->OnClick = [this] { N22Click(); };
    N4->OnClick = [this] { N4Click(); };
    N5->OnClick = [this] { N5Click(); };
    N6->OnClick = [this] { N6Click(); };
    N7->OnClick = [this] { N7Click(); };
    N8->OnClick = [this] { N8Click(); };
}
