#pragma once
// TForm6Data: the multi-well form (Unit6), without a toolkit. Here are its design and its map
// request; the lists and batches join with the form's own work.

#include "platform/core/ui/controls.h"
#include "platform/core/ui/factory.h"

class TForm6Data : public ui::TCustomForm {
public:
    ui::TLabel* Label1 = nullptr;
    ui::TLabel* Label2 = nullptr;
    ui::TComboBox* ComboBox1 = nullptr;  // the reference well
    ui::TComboBox* ComboBox2 = nullptr;  // the target wells
    ui::TImage* Image1 = nullptr;        // the drawn well list
    ui::TButton* Button3 = nullptr;
    ui::TButton* Button5 = nullptr;
    ui::TButton* Button1 = nullptr;
    ui::TButton* Button4 = nullptr;
    ui::TButton* Button2 = nullptr;
    ui::TGroupBox* GroupBox1 = nullptr;  // fault report naming
    ui::TRadioButton* RadioButton1 = nullptr;
    ui::TRadioButton* RadioButton2 = nullptr;
    ui::TRadioButton* RadioButton3 = nullptr;
    ui::TGroupBox* GroupBox2 = nullptr;  // correlation mode
    ui::TRadioButton* RadioButton4 = nullptr;
    ui::TRadioButton* RadioButton5 = nullptr;

    // MainMenu1
    ui::TMenuItem* N1 = nullptr;  // 文件
    ui::TMenuItem* N2 = nullptr;
    ui::TMenuItem* N3 = nullptr;  // 批处理
    ui::TMenuItem* N4 = nullptr;
    ui::TMenuItem* ltx = nullptr;
    ui::TMenuItem* N5 = nullptr;
    ui::TMenuItem* N6 = nullptr;
    ui::TMenuItem* N7 = nullptr;

    // 1 while the form waits for the well map's picks, 0 otherwise.
    int MapPickMode = 0;

    void BuildComponents(ui::TComponentFactory& factory);
};

extern TForm6Data* Form6;
