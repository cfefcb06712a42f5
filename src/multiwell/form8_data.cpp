// The neighbour-selection dialog's design.
#include "multiwell/form8_data.h"

// Builds the neighbour-selection dialog at fixed positions: a column of buttons, labels beside the
// first three, and a group box with two range choices. BuildComponents sets the starting state
// only and assigns no click handlers.
TForm8Data* Form8 = nullptr;

void TForm8Data::BuildComponents(ui::TComponentFactory& f) {
    SetCaption("断层识别(自动选井)");
    SetBounds(424, 168, 463, 328);

    auto button = [&f](const char* name, const char* caption, int left, int top, int width, int height,
                       bool enabled) {
        ui::TBitBtn* b = f.NewButton(name);
        b->SetCaption(caption);
        b->SetBounds(left, top, width, height);
        b->SetEnabled(enabled);
        return b;
    };
    // Only the first button starts enabled; the other three need a later SetEnabled call.
    BitBtn1 = button("BitBtn1", "井号文件", 50, 33, 89, 29, true);
    BitBtn2 = button("BitBtn2", "新井数据库", 50, 84, 89, 30, false);
    BitBtn3 = button("BitBtn3", "老井数据库", 50, 136, 89, 30, false);
    BitBtn4 = button("BitBtn4", "运行", 50, 188, 89, 29, false);

    Label1 = f.NewLabel("Label1");
    // Places the label beside its button: top 42 lies within the button's span of 33 to 62. Width
    // and height stay as the factory set them.
    Label1->SetBounds(176, 42, Label1->Width(), Label1->Height());
    Label2 = f.NewLabel("Label2");
    Label2->SetBounds(175, 94, Label2->Width(), Label2->Height());
    Label3 = f.NewLabel("Label3");
    Label3->SetBounds(175, 145, Label3->Width(), Label3->Height());

    GroupBox1 = f.NewGroupBox("GroupBox1");
    GroupBox1->SetCaption("邻井自动选取范围");
    GroupBox1->SetBounds(48, 232, 353, 41);
    // Reads GroupBox1 when called, so the group box has to be created first.
    auto radio = [&](const char* name, const char* caption, int left, int width) {
        ui::TRadioButton* r = f.NewRadioButton(name, GroupBox1);
        r->SetCaption(caption);
        r->SetBounds(left, 18, width, 17);
        return r;
    };
    RadioButton1 = radio("RadioButton1", "小范围选井(默认)", 24, 129);
    RadioButton2 = radio("RadioButton2", "大范围选井", 208, 89);
    RadioButton1->SetChecked(true);
}
