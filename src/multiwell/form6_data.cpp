// The multi-well form's design.
#include "multiwell/form6_data.h"

// Creates the controls of the multi-well form and sets their captions and starting states.
// BuildComponents fills the form's pointer members from the factory, so code that uses them must
// run after it. It assigns no click handlers.
TForm6Data* Form6 = nullptr;

void TForm6Data::BuildComponents(ui::TComponentFactory& f) {
    SetCaption("多井联动");

    Label1 = f.NewLabel("Label1");
    Label1->SetCaption("   参 考 井");
    Label2 = f.NewLabel("Label2");
    Label2->SetCaption("目标井");
    ComboBox1 = f.NewComboBox("ComboBox1");
    ComboBox2 = f.NewComboBox("ComboBox2");
    Image1 = f.NewImage("Image1");
    // Fixes the drawing area at 612 by 562 and keeps the position the factory gave it.
    Image1->SetBounds(Image1->Left(), Image1->Top(), 612, 562);

    auto button = [&f](const char* name, const char* caption) {
        ui::TButton* b = f.NewButton(name);
        b->SetCaption(caption);
        return b;
    };
    Button3 = button("Button3", "井位选取井");
    Button5 = button("Button5", "Excel/.txt 选取井");
    Button1 = button("Button1", "确定");
    Button4 = button("Button4", "删除所选井");
    Button2 = button("Button2", "多井联动处理");

    // The factory groups radio buttons by their group box.
    auto radio = [&f](const char* name, const char* caption, ui::TGroupBox* parent) {
        ui::TRadioButton* r = f.NewRadioButton(name, parent);
        r->SetCaption(caption);
        return r;
    };
    // The group box must be created before its radio buttons, which take it as their parent.
    GroupBox1 = f.NewGroupBox("GroupBox1");
    GroupBox1->SetCaption("断层文件名称格式");
    RadioButton1 = radio("RadioButton1", "断层井号(默认)", GroupBox1);
    RadioButton2 = radio("RadioButton2", "断层井号-参考井号", GroupBox1);
    RadioButton3 = radio("RadioButton3", "断层井号-生成时间", GroupBox1);
    // Each group has its own default: this check covers the report naming, the one on RadioButton4
    // the correlation mode.
    RadioButton1->SetChecked(true);
    GroupBox2 = f.NewGroupBox("GroupBox2");
    GroupBox2->SetCaption("统层对比模式");
    RadioButton4 = radio("RadioButton4", "顺序识别(默认)", GroupBox2);
    RadioButton5 = radio("RadioButton5", "标准层优先识别", GroupBox2);
    RadioButton4->SetChecked(true);

    // A null parent makes a top-level menu; N1 and N3 must exist before the items placed under
    // them.
    N1 = f.NewMenuItem("N1", "文件", nullptr);
    N2 = f.NewMenuItem("N2", "加载井位", N1);
    N3 = f.NewMenuItem("N3", "批处理", nullptr);
    N4 = f.NewMenuItem("N4", "统层对比", N3);
    ltx = f.NewMenuItem("ltx", "连通性", N3);
    // This item starts disabled, while the batch item N5 next to it stays available.
    ltx->SetEnabled(false);
    N5 = f.NewMenuItem("N5", "连通性(批量)", N3);
    N6 = f.NewMenuItem("N6", "断层识别(批量)", N3);
    N7 = f.NewMenuItem("N7", "断层识别(自动选井)", N3);
}
