#pragma once
// TForm3Data: the fault-correlation view (Unit3), without a toolkit. Its data model and
// commands join with the view's own work; here are its design and caption.

#include "platform/core/ui/controls.h"
#include "platform/core/ui/factory.h"

class TForm3Data : public ui::TCustomForm {
public:
    ui::TScrollBox* ScrollBox1 = nullptr;
    ui::TPaintBox* PaintBox2 = nullptr;  // the drawing surface

    // MainMenu1
    ui::TMenuItem* N1 = nullptr;  // 文件
    ui::TMenuItem* N2 = nullptr;
    ui::TMenuItem* d1 = nullptr;
    ui::TMenuItem* N3 = nullptr;  // 对比
    ui::TMenuItem* N4 = nullptr;
    ui::TMenuItem* N5 = nullptr;
    ui::TMenuItem* N6 = nullptr;
    ui::TMenuItem* N7 = nullptr;
    ui::TMenuItem* N8 = nullptr;

    void BuildComponents(ui::TComponentFactory& factory);

    // 沉积单元对比: loads the wells the map's confirm command hands over.
    void N8Click();
};

extern TForm3Data* Form3;
