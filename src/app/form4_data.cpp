// The insert-unit dialog's design.
#include "app/form4_data.h"

#include "app/form1_data.h"

// Null until the dialog's window wrapper has built its components, and null again once that window
// is destroyed.
TForm4Data* Form4 = nullptr;

void TForm4Data::BuildComponents(ui::TComponentFactory& f) {
    SetCaption("插入沉积单元");
    SetBounds(228, 220, 1088, 563);

    Label1 = f.NewLabel("Label1");
    Label1->SetCaption("油层组名称");
    // The width and height are read back after the caption is set, so the label keeps its own size
    // and only its position changes.
    Label1->SetBounds(48, 16, Label1->Width(), Label1->Height());
    Label2 = f.NewLabel("Label2");
    Label2->SetCaption("单元名称");
    Label2->SetBounds(152, 16, Label2->Width(), Label2->Height());
    Label3 = f.NewLabel("Label3");
    Label3->SetCaption("单元深度");
    Label3->SetBounds(248, 16, Label3->Width(), Label3->Height());

    // Edit boxes have the platform's default height of 21 pixels.
    Edit1 = f.NewEdit("Edit1");
    Edit1->SetBounds(48, 40, 73, 21);
    Edit1->SetText("Edit1");
    Edit2 = f.NewEdit("Edit2");
    Edit2->SetBounds(144, 40, 57, 21);
    Edit2->SetText("Edit2");
    Edit3 = f.NewEdit("Edit3");
    Edit3->SetBounds(240, 40, 65, 21);
    Edit3->SetText("Edit3");

    Button1 = f.NewButton("Button1");
    Button1->SetCaption("插入");
    Button1->SetBounds(104, 80, 73, 25);
    // The lambda holds this form by pointer, so the button must not fire after the form is gone.
    Button1->OnClick = [this] { Button1Click(); };
}

void TForm4Data::Button1Click() {
    // Form1 is cleared when the main window goes, so a click without one does nothing.
    if (Form1) Form1->InsertUnitBoundary();
}
