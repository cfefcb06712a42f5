// The well map's design.
#include "multiwell/form5_data.h"

// Builds the map window: both paint boxes share one scroll box, and the menu N1 is created first
// because the other items name it as parent.
TForm5Data* Form5 = nullptr;

void TForm5Data::BuildComponents(ui::TComponentFactory& f) {
    SetCaption("井位坐标图");
    ScrollBox1 = f.NewScrollBox("ScrollBox1");
    PaintBox1 = f.NewPaintBox("PaintBox1", ScrollBox1);
    PaintBox2 = f.NewPaintBox("PaintBox2", ScrollBox1);

    N1 = f.NewMenuItem("N1", "文件", nullptr);
    N2 = f.NewMenuItem("N2", "读取井位", N1);
    N3 = f.NewMenuItem("N3", "", N1);
    N4 = f.NewMenuItem("N4", "确定井位", N1);
}
