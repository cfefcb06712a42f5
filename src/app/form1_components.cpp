// The main window's design: caption, size, panes and menu tree, and the binding of its events.
#include <string>

#include "app/form1_data.h"

// Creates the main window's controls through a factory, keeps their pointers in the form's
// members, then hangs the event handlers on those same pointers. BuildComponents must run before
// BindEvents, which dereferences them without a null check. Each handler captures the form, so the
// form must outlive any control that can still raise an event.
std::string TForm1Data::StartCaption() {
    // Strings, not chars, since each of these characters takes several bytes in UTF-8. The six get
    // five gaps of 12 spaces, none before the first or after the last.
    static const char* const title[] = {"统", "层", "智", "能", "对", "比"};
    std::string caption = "Varnholt" + std::string(44, ' ');
    for (int i = 0; i < 6; ++i) {
        if (i > 0) caption += std::string(12, ' ');
        caption += title[i];
    }
    return caption;
}

// The design: caption, size, panes, paint boxes and the menu tree of MainMenu1.
void TForm1Data::BuildComponents(ui::TComponentFactory& f) {
    SetCaption(StartCaption());
    // Keeps the position but sets only a provisional size: FormCreate maximises the window and
    // lays the panes out again.
    SetBounds(Left(), Top(), 880, 609);

    ScrollBox1 = f.NewScrollBox("ScrollBox1");
    ScrollBox2 = f.NewScrollBox("ScrollBox2");
    ScrollBox3 = f.NewScrollBox("ScrollBox3");
    ScrollBox4 = f.NewScrollBox("ScrollBox4");
    for (ui::TScrollBox* box : {ScrollBox1, ScrollBox2, ScrollBox3, ScrollBox4})
        for (ui::TScrollBar* bar : {&box->VertScrollBar, &box->HorzScrollBar}) {
            bar->Smooth = true;
            bar->Tracking = true;
        }
    ScrollBox4->VertScrollBar.ButtonSize = 10;

    PaintBox1 = f.NewPaintBox("PaintBox1", ScrollBox1);
    PaintBox2 = f.NewPaintBox("PaintBox2", ScrollBox2);
    PaintBox3 = f.NewPaintBox("PaintBox3", ScrollBox3);
    // PaintBox5 lies over PaintBox4 in z-order: its texts are painted after the tracks. It gets
    // no mouse handlers, so presses, moves and releases reach PaintBox4 over the whole pane,
    // while a click still reaches PaintBox5's OnClick.
    PaintBox4 = f.NewPaintBox("PaintBox4", ScrollBox4);
    PaintBox5 = f.NewPaintBox("PaintBox5", ScrollBox4);

    // A null parent makes a top-level menu, so a menu must be created before its items. Hidden
    // items are created all the same, which lets BindEvents bind N7, N8, N9 and N16 without
    // meeting a null pointer.
    auto item = [&f](const char* name, const char* caption, ui::TMenuItem* parent, bool visible = true) {
        ui::TMenuItem* m = f.NewMenuItem(name, caption, parent);
        if (!visible) m->SetVisible(false);
        return m;
    };
    N1 = item("N1", "文件", nullptr);
    LA1 = item("LA1", "打开老井LA文件", N1);
    LA2 = item("LA2", "打开新井LA文件", N1);
    N24 = item("N24", "多井联动", N1);
    LA3 = item("LA3", "打开老井LA文件（自动）", N1, false);
    LA4 = item("LA4", "打开新井LA文件（自动）", N1, false);
    N2 = item("N2", "编辑", nullptr);
    N3 = item("N3", "储层对比", N2, false);
    N4 = item("N4", "井间校深对比", N2);
    N5 = item("N5", "井间校深取消", N2);
    N10 = item("N10", "特征值特征向量", N2, false);
    N11 = item("N11", "概率密度函数法", N2, false);
    N12 = item("N12", "像素特征向量分解", N2, false);
    N13 = item("N13", "任意步长像素维数", N2, false);
    N14 = item("N14", "小层智能对比算法", N2, false);
    N16 = item("N16", "保存分层数据", N2, false);
    N25 = item("N25", "统层智能对比（标准层版）", N2, false);
    N26 = item("N26", "沉积单元智能对比（新）", N2);
    N6 = item("N6", "界限", nullptr);
    N7 = item("N7", "加载老井小层层位(055)", N6, false);
    N8 = item("N8", "加载新井小层层位(055)", N6, false);
    N9 = item("N9", "保存小层数据", N6, false);
    N15 = item("N15", "加载老井沉积单元(073)", N6);
    N21 = item("N21", "加载新井沉积单元(073)", N6);
    N22 = item("N22", "保存沉积单元", N6);
}

// Binds the form's, panes' and menu items' events to their handlers.
void TForm1Data::BindEvents() {
    OnCreate = [this] { FormCreate(); };
    // A resize that arrives before OnCreate has run changes nothing: ColumnCount is still 0, and
    // FormCanResize returns before dividing by it.
    OnCanResize = [this](int& w, int& h, bool& r) { FormCanResize(w, h, r); };

    ScrollBox1->OnCanResize = [this](int& w, int& h, bool& r) { ScrollBox1CanResize(w, h, r); };
    ScrollBox2->OnCanResize = [this](int& w, int& h, bool& r) { js(w, h, r); };
    ScrollBox3->OnCanResize = [this](int& w, int& h, bool& r) { ScrollBox3CanResize(w, h, r); };
    ScrollBox4->OnCanResize = [this](int& w, int& h, bool& r) { ScrollBox4CanResize(w, h, r); };
    // Each handler moves the other curve pane; linking_ keeps the two from calling each other
    // without end if setting a position raises a scroll event.
    ScrollBox2->OnScroll = [this] { ScrollBox2Scroll(); };
    ScrollBox4->OnScroll = [this] { ScrollBox4Scroll(); };

    // FormCreate sets both paint-disabled flags to 1, so these handlers return at once until the
    // pane's well is loaded.
    PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
    PaintBox2->OnPaint = [this] { PaintBox2Paint(); };
    PaintBox3->OnPaint = [this] { PaintBox3Paint(); };
    PaintBox4->OnPaint = [this] { PaintBox4Paint(); };
    PaintBox2->OnMouseMove = [this](ui::TShiftState s, int x, int y) { PaintBox2MouseMove(s, x, y); };
    PaintBox2->OnMouseDown = [this](ui::TMouseButton b, ui::TShiftState s, int x, int y) { PaintBox2MouseDown(b, s, x, y); };
    PaintBox2->OnMouseUp = [this](ui::TMouseButton b, ui::TShiftState s, int x, int y) { PaintBox2MouseUp(b, s, x, y); };
    PaintBox4->OnMouseDown = [this](ui::TMouseButton b, ui::TShiftState s, int x, int y) { PaintBox4MouseDown(b, s, x, y); };
    PaintBox4->OnMouseMove = [this](ui::TShiftState s, int x, int y) { PaintBox4MouseMove(s, x, y); };
    PaintBox4->OnMouseUp = [this](ui::TMouseButton b, ui::TShiftState s, int x, int y) { PaintBox4MouseUp(b, s, x, y); };

    // The bool that LA1Click returns is dropped here, so the menu does not learn of a cancelled
    // dialog.
    LA1->OnClick = [this] { LA1Click(); };
    LA2->OnClick = [this] { LA2Click(); };
    N9->OnClick = [this] { N9Click(); };
    N15->OnClick = [this] { N15Click(); };
    N21->OnClick = [this] { N21Click(); };
    N22->OnClick = [this] { N22Click(); };
    N7->OnClick = [this] { N7Click(); };
    N8->OnClick = [this] { N8Click(); };
    N16->OnClick = [this] { N16Click(); };
    // N4 lets the panes scroll apart and N5 locks the shift reached: old pane at 500 and new at
    // 380 give an offset of 120, so scrolling the old one to 600 sets the new one to 480.
    N4->OnClick = [this] { N4Click(); };
    N5->OnClick = [this] { N5Click(); };
    // N24 is bound by the multi-well subsystem, which defines its handler.
}
