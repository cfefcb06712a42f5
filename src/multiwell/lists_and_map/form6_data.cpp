// The multi-well form's design and its event bindings.
#include "multiwell/lists_and_map/form6_data.h"

// Lays out the multi-well form and connects its controls to the form's methods. Controls are
// created and placed first, and the handlers are bound last. The handlers capture only the form's
// pointer, so the form must stay at one address while its controls can raise events.
TForm6Data* Form6 = nullptr;

void TForm6Data::BuildComponents(ui::TComponentFactory& f) {
    SetCaption("多井联动");
    SetBounds(120, 80, 1300, 600);

    Label1 = f.NewLabel("Label1");
    // This caption and Label2's last only until FormCreate writes both again, so a lasting change
    // of wording belongs there.
    Label1->SetCaption("   参 考 井");
    Label1->SetBounds(24, 28, Label1->Width(), Label1->Height());
    Label2 = f.NewLabel("Label2");
    Label2->SetCaption("目标井");
    Label2->SetBounds(24, 68, Label2->Width(), Label2->Height());
    ComboBox1 = f.NewComboBox("ComboBox1");
    ComboBox2 = f.NewComboBox("ComboBox2");
    ComboBox1->SetBounds(120, 24, 220, 24);
    ComboBox2->SetBounds(120, 64, 220, 24);
    Image1 = f.NewImage("Image1");
    // Spans x from 679 to 1291, inside the form's width of 1300.
    Image1->SetBounds(679, 0, 612, 562);

    auto button = [&f](const char* name, const char* caption, int left, int top, int width) {
        ui::TButton* b = f.NewButton(name);
        b->SetCaption(caption);
        b->SetBounds(left, top, width, 30);
        return b;
    };
    // The two columns start at 24 and 190, so buttons 150 wide leave a gap of 16 and end at 340,
    // the right edge that Button2 and the group boxes reach with a width of 316.
    Button3 = button("Button3", "井位选取井", 24, 112, 150);
    Button5 = button("Button5", "Excel/.txt 选取井", 190, 112, 150);
    Button1 = button("Button1", "确定", 24, 152, 150);
    Button4 = button("Button4", "删除所选井", 190, 152, 150);
    Button2 = button("Button2", "多井联动处理", 24, 192, 316);

    // The factory groups radio buttons by their group box.
    // Radio buttons sit one under the other inside their group box.
    auto radio = [&f](const char* name, const char* caption, ui::TGroupBox* parent, int row) {
        ui::TRadioButton* r = f.NewRadioButton(name, parent);
        r->SetCaption(caption);
        // Row 2 starts at 24 + 26 * 2 = 76 and ends at 96, inside GroupBox1's height of 108; a
        // fourth row would end at 122 and need a taller box.
        r->SetBounds(16, 24 + 26 * row, 260, 20);
        return r;
    };
    GroupBox1 = f.NewGroupBox("GroupBox1");
    GroupBox1->SetCaption("断层文件名称格式");
    GroupBox1->SetBounds(24, 248, 316, 108);
    RadioButton1 = radio("RadioButton1", "断层井号(默认)", GroupBox1, 0);
    RadioButton2 = radio("RadioButton2", "断层井号-参考井号", GroupBox1, 1);
    RadioButton3 = radio("RadioButton3", "断层井号-生成时间", GroupBox1, 2);
    // Checked before its OnClick is bound, so setting the default here cannot run
    // RadioButton1Click; the same holds for RadioButton4 below.
    RadioButton1->SetChecked(true);
    GroupBox2 = f.NewGroupBox("GroupBox2");
    GroupBox2->SetCaption("统层对比模式");
    GroupBox2->SetBounds(24, 372, 316, 82);
    RadioButton4 = radio("RadioButton4", "顺序识别(默认)", GroupBox2, 0);
    RadioButton5 = radio("RadioButton5", "标准层优先识别", GroupBox2, 1);
    RadioButton4->SetChecked(true);

    N1 = f.NewMenuItem("N1", "文件", nullptr);
    N2 = f.NewMenuItem("N2", "加载井位", N1);
    N3 = f.NewMenuItem("N3", "批处理", nullptr);
    N4 = f.NewMenuItem("N4", "统层对比", N3);
    ltx = f.NewMenuItem("ltx", "连通性", N3);
    // Starts disabled; Button5Click enables it once the list holds at least one well.
    ltx->SetEnabled(false);
    N5 = f.NewMenuItem("N5", "连通性(批量)", N3);
    N6 = f.NewMenuItem("N6", "断层识别(批量)", N3);
    N7 = f.NewMenuItem("N7", "断层识别(自动选井)", N3);

    OnCreate = [this] { FormCreate(); };
    Button3->OnClick = [this] { Button3Click(); };
    Button5->OnClick = [this] { Button5Click(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button4->OnClick = [this] { Button4Click(); };
    N2->OnClick = [this] { N2Click(); };
    // Fault reports
    RadioButton1->OnClick = [this] { RadioButton1Click(); };
    RadioButton2->OnClick = [this] { RadioButton2Click(); };
    RadioButton3->OnClick = [this] { RadioButton3Click(); };
    N6->OnClick = [this] { N6Click(); };
    N7->OnClick = [this] { N7Click(); };
    // Connectivity
    ltx->OnClick = [this] { ltxClick(); };
    N5->OnClick = [this] { N5Click(); };
    // Batch unit correlation
    Button2->OnClick = [this] { Button2Click(); };
    N4->OnClick = [this] { N4Click(); };
    RadioButton4->OnClick = [this] { RadioButton4Click(); };
    RadioButton5->OnClick = [this] { RadioButton5Click(); };
}
