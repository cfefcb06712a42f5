#pragma once
// TForm4Data: the insert-unit dialog (Unit4), without a toolkit. Its button's handler joins
// with the insert command of the main window.

#include "platform/core/ui/controls.h"
#include "platform/core/ui/factory.h"

class TForm4Data : public ui::TCustomForm {
public:
    ui::TLabel* Label1 = nullptr;
    ui::TLabel* Label2 = nullptr;
    ui::TLabel* Label3 = nullptr;
    ui::TEdit* Edit1 = nullptr;  // oil-layer-group name
    ui::TEdit* Edit2 = nullptr;  // unit name
    ui::TEdit* Edit3 = nullptr;  // unit depth
    ui::TButton* Button1 = nullptr;

    // The design, with Button1 bound to Button1Click.
    void BuildComponents(ui::TComponentFactory& factory);
    // 插入: the main window's InsertUnitBoundary.
    void Button1Click();
};

extern TForm4Data* Form4;
