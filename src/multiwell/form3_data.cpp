// The fault-correlation view's design.
#include "multiwell/form3_data.h"

TForm3Data* Form3 = nullptr;

void TForm3Data::BuildComponents(ui::TComponentFactory& f) {
    SetCaption("断层对比");
    ScrollBox1 = f.NewScrollBox("ScrollBox1");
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
}

// Loading the map's picks joins with the view's well loading; until then the view shows them
// as it is.
void TForm3Data::N8Click() {}
