#pragma once
// TForm8Data: the neighbour-selection dialog (Unit8), without a toolkit. Here is its design;
// its members and commands join with the automatic fault identification.

#include "platform/core/ui/controls.h"
#include "platform/core/ui/factory.h"

class TForm8Data : public ui::TCustomForm {
public:
    ui::TBitBtn* BitBtn1 = nullptr;
    ui::TBitBtn* BitBtn2 = nullptr;
    ui::TBitBtn* BitBtn3 = nullptr;
    ui::TBitBtn* BitBtn4 = nullptr;
    ui::TLabel* Label1 = nullptr;
    ui::TLabel* Label2 = nullptr;
    ui::TLabel* Label3 = nullptr;
    ui::TGroupBox* GroupBox1 = nullptr;
    ui::TRadioButton* RadioButton1 = nullptr;
    ui::TRadioButton* RadioButton2 = nullptr;

    void BuildComponents(ui::TComponentFactory& factory);
};

extern TForm8Data* Form8;
